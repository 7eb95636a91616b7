/*
 * Plays one music channel and a limited number of effects at once through SDL2_mixer. The
 * constructor sets open_ only when the device opens; otherwise the audio calls go to silent_.
 * music() and chunk() load a file on first use and keep it by resource path until the destructor,
 * so nothing is freed while it may be playing. Each started effect gets an ID, and channelOwner_
 * notes which ID last started on each mixer channel, so an old ID cannot reach a later effect
 * there.
 */
#include "sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace backends {

namespace {
// How many effects can sound at once; music does not use up one of these channels.
constexpr int kChannels = 16;
}

SdlAudio::SdlAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ENGINE_WARN("audio: no sound (%s); sounds are recorded, not heard", SDL_GetError());
        return;
    }
    // Mix_Init returns the decoders it has ready. Without MP3 the device is still opened, since
    // other formats may play.
    if (!(Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3))
        ENGINE_WARN("audio: this mixer cannot decode MP3 (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        ENGINE_WARN("audio: no sound device (%s); sounds are recorded, not heard", Mix_GetError());
        // Undone here because the destructor does nothing while open_ is false.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    int n = Mix_AllocateChannels(kChannels);
    // Sized by what the mixer granted rather than by what was asked for. 0 marks a channel that no
    // effect owns.
    channelOwner_.assign(std::max(0, n), 0);
    Mix_VolumeMusic(MIX_MAX_VOLUME);
}

SdlAudio::~SdlAudio() {
    if (!open_) return;
    // The order matters: playback stops before the sounds are freed, and they are freed before the
    // mixer closes.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [p, m] : music_) Mix_FreeMusic(m);
    for (auto& [p, c] : chunks_) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::locate(const std::string& path) {
    std::string full = engine::Resources::instance().fullPath(path);
    // Looking up a new path adds it as false, so the first failure is logged. music() and chunk()
    // set the same flag for unreadable files, which keeps it to one warning per path.
    if (full.empty() && !missing_[path]) {
        missing_[path] = true;
        ENGINE_WARN("audio: missing sound file %s", path.c_str());
    }
    return full;
}

Mix_Music* SdlAudio::music(const std::string& path) {
    if (auto it = music_.find(path); it != music_.end()) return it->second;
    std::string full = locate(path);
    if (full.empty()) return nullptr;
    Mix_Music* m = Mix_LoadMUS(full.c_str());
    if (!m) {
        if (!missing_[path]) ENGINE_WARN("audio: cannot read %s: %s", path.c_str(), Mix_GetError());
        missing_[path] = true;
        return nullptr;
    }
    // Only successes are kept: a file that failed is tried again at the next call, but without a
    // second warning.
    music_[path] = m;
    return m;
}

Mix_Chunk* SdlAudio::chunk(const std::string& path) {
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    std::string full = locate(path);
    if (full.empty()) return nullptr;
    // Read through our own stream, closed here whatever happens: the mixer does not always
    // close the one it opens when a file turns out not to be a sound.
    SDL_RWops* rw = SDL_RWFromFile(full.c_str(), "rb");
    Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
    // The chunk is decoded into memory in full, so it no longer needs the stream.
    if (rw) SDL_RWclose(rw);
    if (!c) {
        if (!missing_[path]) ENGINE_WARN("audio: cannot read %s: %s", path.c_str(), Mix_GetError());
        missing_[path] = true;
        return nullptr;
    }
    chunks_[path] = c;
    return c;
}

void SdlAudio::preloadMusic(const std::string& path) {
    if (!open_) return silent_.preloadMusic(path);
    music(path);
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    if (!open_) return silent_.playMusic(path, loop);
    Mix_Music* m = music(path);
    // A new track starts unpaused, even if the old one was paused.
    musicPaused_ = false;
    if (!m) {
        Mix_HaltMusic();  // the channel was to be replaced: do not leave the old track on
        return;
    }
    // 0 plays once; -1 repeats until stopped.
    if (Mix_PlayMusic(m, loop ? -1 : 0) != 0)
        ENGINE_WARN("audio: cannot play %s: %s", path.c_str(), Mix_GetError());
}

void SdlAudio::stopMusic() {
    if (!open_) return silent_.stopMusic();
    Mix_HaltMusic();
    musicPaused_ = false;
}

void SdlAudio::pauseMusic() {
    if (!open_) return silent_.pauseMusic();
    // With no track on, the flag stays false.
    if (Mix_PlayingMusic()) {
        Mix_PauseMusic();
        musicPaused_ = true;
    }
}

void SdlAudio::resumeMusic() {
    if (!open_) return silent_.resumeMusic();
    Mix_ResumeMusic();
    musicPaused_ = false;
}

bool SdlAudio::isMusicPlaying() const {
    if (!open_) return silent_.isMusicPlaying();
    // Mix_PlayingMusic() also counts a paused track, so pausing has to be tested separately.
    return Mix_PlayingMusic() && !Mix_PausedMusic() && !musicPaused_;
}

void SdlAudio::setMusicVolume(float v) {
    // Tested before the clamp, which would let NaN through. Either infinity becomes full volume as
    // well.
    if (!std::isfinite(v)) v = 1;
    v = std::clamp(v, 0.0f, 1.0f);
    if (!open_) return silent_.setMusicVolume(v);
    // The exact value is kept for musicVolume(), while the mixer takes whole steps up to 128: 0.3
    // is set as 38 but still reported as 0.3.
    volume_ = v;
    Mix_VolumeMusic(int(std::lround(v * MIX_MAX_VOLUME)));
}

float SdlAudio::musicVolume() const {
    return open_ ? volume_ : silent_.musicVolume();
}

void SdlAudio::preloadEffect(const std::string& path) {
    if (!open_) return silent_.preloadEffect(path);
    chunk(path);
}

int SdlAudio::playEffect(const std::string& path) {
    if (!open_) return silent_.playEffect(path);
    Mix_Chunk* c = chunk(path);
    if (!c) return 0;
    // -1 asks for any free channel, and 0 means no repeats.
    int ch = Mix_PlayChannel(-1, c, 0);
    if (ch < 0 || ch >= int(channelOwner_.size())) {
        // Every channel busy: the effect is dropped, as phones do.
        return 0;
    }
    int id = nextId_++;
    if (nextId_ <= 0) nextId_ = 1;
    // Replaces the ID of the effect that ended here, so that ID no longer matches any channel.
    channelOwner_[ch] = id;
    return id;
}

void SdlAudio::stopEffect(int id) {
    if (!open_) return silent_.stopEffect(id);
    if (id <= 0) return;
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch) {
        if (channelOwner_[ch] == id) {
            // Only when that channel still plays this effect and not a later one.
            Mix_HaltChannel(int(ch));
            // Cleared so that stopping the same ID again finds no channel.
            channelOwner_[ch] = 0;
        }
    }
}

bool SdlAudio::isEffectPlaying(int id) const {
    if (!open_ || id <= 0) return false;
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (channelOwner_[ch] == id) return Mix_Playing(int(ch)) != 0;
    return false;
}

void SdlAudio::pauseAllEffects() {
    if (!open_) return silent_.pauseAllEffects();
    // The mixer marks a channel paused with the current tick count, and a count of 0 (the first
    // millisecond after start) reads as "not paused".
    if (SDL_GetTicks() == 0) SDL_Delay(1);
    // -1 means every effect channel; the music goes on.
    Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    if (!open_) return silent_.resumeAllEffects();
    Mix_Resume(-1);
}

}  // namespace backends
