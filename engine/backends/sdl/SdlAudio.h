#pragma once
// Sound through SDL2_mixer: one music channel and one-shot effects on mixer channels.
// Paths are resource paths, looked up through engine::Resources. A missing or unreadable file is
// logged once and otherwise ignored. When no audio device opens, every call is recorded
// silently instead (as RecordingAudio does), so the game runs the same without sound.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Audio.h"

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace backends {

class SdlAudio : public engine::AudioEngine {
  public:
    SdlAudio();
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    /// True when sound is heard; false when calls are only recorded.
    bool hasDevice() const { return open_; }
    /// The silent stand-in used without a device (its events tell what would have played).
    engine::RecordingAudio& recording() { return silent_; }
    /// Whether the effect with this id is still sounding (not paused-and-forgotten, not done).
    bool isEffectPlaying(int id) const;

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    void setMusicVolume(float v) override;
    float musicVolume() const override;

    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

  private:
    Mix_Music* music(const std::string& path);
    Mix_Chunk* chunk(const std::string& path);
    std::string locate(const std::string& path);

    bool open_ = false;
    engine::RecordingAudio silent_;
    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> chunks_;
    std::map<std::string, bool> missing_;  // paths already reported
    std::vector<int> channelOwner_;        // effect id playing on each mixer channel
    int nextId_ = 1;
    float volume_ = 1;
    bool musicPaused_ = false;
};

}  // namespace backends
