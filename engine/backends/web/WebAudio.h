#pragma once
// Sound through Web Audio: every file is decoded once (decodeAudioData) from the resource tree
// in the browser's file system; one music source (looping or not) on its own gain, effects as
// one-shot sources. Paused music and effects restart where they stopped. Browsers start audio
// only after a user gesture: the context is resumed on the first touch or key, and while the
// page is hidden it is suspended (suspend()/resume(), called by the front end).
// A file missing or undecodable is logged once and otherwise ignored.
#include <string>

#include "engine/Audio.h"

namespace backends {

class WebAudio : public engine::AudioEngine {
  public:
    WebAudio();
    ~WebAudio() override;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override { return playing_ && !paused_; }
    void setMusicVolume(float v) override;
    float musicVolume() const override { return volume_; }

    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

    /// The page went out of sight / came back: the whole context stops / goes on.
    static void suspend();
    static void resume();

  private:
    std::string resolve(const std::string& path) const;
    bool playing_ = false, paused_ = false;
    float volume_ = 1;
    int nextId_ = 1;
};

}  // namespace backends
