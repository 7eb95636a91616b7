#pragma once
// Audio that is both heard and recorded: every call is recorded (so play scripts can expect
// sounds and music in the window too) and passed on to the real engine when there is one.
#include <map>

#include "engine/Audio.h"

class TeeAudio : public engine::RecordingAudio {
  public:
    /// `out` may be nullptr (recording only); it is not owned.
    explicit TeeAudio(engine::AudioEngine* out) : out_(out) {}

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float v) override;
    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

  private:
    engine::AudioEngine* out_;
    std::map<int, int> realIds_;  // recorded effect id -> the real engine's id
};
