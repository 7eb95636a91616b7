/*
 * Forwards each request to the process's one audio engine and keeps nothing itself. Music and
 * effects use separate engine calls, so stopBgm leaves effects alone and stopSe leaves the music
 * alone.
 */
#include "Sounds.h"

#include "engine/Audio.h"

namespace common {

namespace {
engine::AudioEngine& audio() {
    return engine::AudioEngine::instance();
}

// Effects used across many screens, loaded before the first scene.
constexpr const char* kCommonEffects[] = {
    "sounds/clearDoor.mp3", "sounds/hintSe.mp3",     "sounds/ItemGetSe.mp3",  "sounds/lightSe.mp3",
    "sounds/resultSe.mp3",  "sounds/roomChange.mp3", "sounds/rackOpenSe.mp3", "sounds/startSe.mp3",
    "sounds/commBtnSe.mp3", "sounds/useKeySe.mp3",
};
}  // namespace

// Runs before the splash scene is built. A sound missing from this list needs its own preloadBgm
// or preloadSe call if it is to be loaded ahead of its first play.
void Sounds::preload() {
    preloadBgm(TITLE_BGM);
    preloadBgm(ANIME_BGM);
    for (const char* se : kCommonEffects) preloadSe(se);
}

void Sounds::preloadBgm(const std::string& path) {
    audio().preloadMusic(path);
}

void Sounds::preloadSe(const std::string& path) {
    audio().preloadEffect(path);
}

void Sounds::playBgm() {
    playBgm(TITLE_BGM, true);
}

void Sounds::playBgm(const std::string& path, bool loop) {
    audio().playMusic(path, loop);
}

void Sounds::stopBgm() {
    audio().stopMusic();
}

void Sounds::playSE(const std::string& path) {
    audio().playEffect(path);
}

void Sounds::stopSe(int effectId) {
    audio().stopEffect(effectId);
}

bool Sounds::isPlayBgm() {
    return audio().isMusicPlaying();
}

// The value is passed on unclamped, so keeping it in range is the caller's job; start-up sets 0.3.
void Sounds::setBgmVolume(float volume) {
    audio().setMusicVolume(volume);
}

}  // namespace common
