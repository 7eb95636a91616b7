#pragma once
// Audio: one music channel and one-shot sound effects, behind an interface that backends
// implement (SDL_mixer on desktop, a recording one in tests and headless runs).
// Paths are resource paths ("sounds/commBtnSe.mp3").
#include <string>
#include <vector>

namespace engine {

class AudioEngine {
  public:
    virtual ~AudioEngine() = default;
    /// The engine in use (a recording engine until a front end sets another).
    static AudioEngine& instance();
    static void setInstance(AudioEngine* e);

    virtual void preloadMusic(const std::string& path) = 0;
    /// Replaces what the channel plays.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    /// Stops the channel (loaded data is kept).
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual bool isMusicPlaying() const = 0;
    virtual void setMusicVolume(float v) = 0;
    virtual float musicVolume() const = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    /// Plays once; returns an identifier (> 0), 0 when it could not be played.
    virtual int playEffect(const std::string& path) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
};

/// Records every call; "music is playing" after playMusic until stopMusic (a one-shot track
/// also stops when its length is known and has passed: not modelled, it plays until stopped).
/// Paused music is not "playing".
class RecordingAudio : public AudioEngine {
  public:
    struct Event {
        enum Kind {
            PreloadMusic,
            PlayMusic,
            StopMusic,
            PauseMusic,
            ResumeMusic,
            Volume,
            PreloadEffect,
            PlayEffect,
            StopEffect,
            PauseEffects,
            ResumeEffects
        } kind;
        std::string path;
        bool loop = false;
        float value = 0;
    };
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

    const std::vector<Event>& events() const { return events_; }
    /// The track on the channel ("" when stopped).
    const std::string& currentMusic() const { return music_; }
    bool musicLoops() const { return loop_; }
    void clear() { events_.clear(); }

  private:
    std::vector<Event> events_;
    std::string music_;
    bool playing_ = false, paused_ = false, loop_ = false;
    float volume_ = 1;
    int nextId_ = 1;
};

}  // namespace engine
