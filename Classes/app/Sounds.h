#pragma once
// Every sound of the game goes through here. Stateless: whether music is playing is always asked
// of the audio engine.
//
// The music channel also carries the continuous sounds of a few puzzles (a sliding door, a
// humming device, a rolling rock). The pattern: when the motion starts and isPlayBgm() is false,
// playBgm(sound, true); when it ends, stopBgm().
#include <string>

namespace common {

class Sounds {
  public:
    static constexpr const char* TITLE_BGM = "sounds/game_lanternhum_5_town22.mp3";
    static constexpr const char* ANIME_BGM = "sounds/animeBgm.mp3";

    /// Loads the two music tracks and the common effects (once, at start-up).
    static void preload();
    static void preloadBgm(const std::string& path);
    static void preloadSe(const std::string& path);
    /// The title music, looping.
    static void playBgm();
    /// Replaces whatever the music channel plays.
    static void playBgm(const std::string& path, bool loop);
    /// Stops the music channel (loaded data is kept).
    static void stopBgm();
    /// Plays once as an effect.
    static void playSE(const std::string& path);
    static void stopSe(int effectId);
    static bool isPlayBgm();
    /// 0 to 1.
    static void setBgmVolume(float volume);
};

}  // namespace common
