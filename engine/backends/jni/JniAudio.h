#pragma once
// Sound on Android: the engine's audio interface over static methods of one Java class
// (jp/tolv/escape/purrel/PurrelAudio), which plays effects with a SoundPool and the music
// channel with a MediaPlayer.
//
// Paths are resource paths; the Java side is handed the absolute file in the unpacked resource
// tree. A file that does not exist is logged once and not handed on (playing it as music still
// stops the channel, as any new track would). Without the Java class, or with a method missing,
// every call is a no-op: nothing plays, "is playing" is false and effects get the identifier 0.
// A Java exception is cleared and logged; the game carries on. Called on the engine's thread.
#include <jni.h>

#include <set>
#include <string>

#include "engine/Audio.h"

namespace engine {

class JniBridge;

class JniAudio : public AudioEngine {
  public:
    static constexpr const char* kJavaClass = "jp/tolv/escape/purrel/PurrelAudio";

    explicit JniAudio(JniBridge& bridge) : bridge_(bridge) {}
    JniAudio(const JniAudio&) = delete;
    JniAudio& operator=(const JniAudio&) = delete;

    /// Looks the Java class and its methods up now. Best called from JNI_OnLoad, where the class
    /// loader of the application is at hand; otherwise the first call does it. False when the
    /// class or a method is missing (logged once).
    bool bind(JNIEnv* env);

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    bool isMusicPlaying() const override;
    /// Clamped to 0..1.
    void setMusicVolume(float v) override;
    float musicVolume() const override { return volume_; }

    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path) override;
    void stopEffect(int id) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;

  private:
    struct Methods {
        jmethodID preloadMusic, playMusic, stopMusic, pauseMusic, resumeMusic, isMusicPlaying,
            setMusicVolume, preloadEffect, playEffect, stopEffect, pauseAllEffects,
            resumeAllEffects;
    };
    /// The environment when the Java side is usable, else nullptr.
    JNIEnv* ready() const;
    /// Absolute file of a resource path, "" (logged once) when there is none.
    std::string locate(const std::string& path) const;
    /// A Java string of the path, nullptr on failure (nothing pending afterwards).
    jstring javaPath(JNIEnv* env, const std::string& file) const;
    /// Clears and logs a pending Java exception; true when there was one.
    bool failed(JNIEnv* env, const char* method) const;
    void callVoid(jmethodID m, const char* name) const;
    void callWithPath(jmethodID m, const char* name, const std::string& path) const;

    JniBridge& bridge_;
    jclass class_ = nullptr;  // global reference
    Methods m_{};
    mutable bool triedBind_ = false;
    float volume_ = 1;
    mutable std::set<std::string> reported_;  // missing files already logged
};

}  // namespace engine
