/*
 * Each call goes first to the RecordingAudio base and then, when out_ is set, to the real engine.
 * Effects need more than forwarding, because the two number them separately: playEffect() stores
 * the pair of ids and stopEffect() translates through it.
 */
#include "TeeAudio.h"

// The recorded effect ids are the ones scripts and the game see; the real engine's ids are
// mapped from them so that stopEffect reaches the right sound.

void TeeAudio::preloadMusic(const std::string& path) {
    RecordingAudio::preloadMusic(path);
    if (out_) out_->preloadMusic(path);
}
void TeeAudio::playMusic(const std::string& path, bool loop) {
    RecordingAudio::playMusic(path, loop);
    if (out_) out_->playMusic(path, loop);
}
void TeeAudio::stopMusic() {
    RecordingAudio::stopMusic();
    if (out_) out_->stopMusic();
}
void TeeAudio::pauseMusic() {
    RecordingAudio::pauseMusic();
    if (out_) out_->pauseMusic();
}
void TeeAudio::resumeMusic() {
    RecordingAudio::resumeMusic();
    if (out_) out_->resumeMusic();
}
void TeeAudio::setMusicVolume(float v) {
    RecordingAudio::setMusicVolume(v);
    if (out_) out_->setMusicVolume(v);
}
void TeeAudio::preloadEffect(const std::string& path) {
    RecordingAudio::preloadEffect(path);
    if (out_) out_->preloadEffect(path);
}
int TeeAudio::playEffect(const std::string& path) {
    int id = RecordingAudio::playEffect(path);
    // Only a positive id from both sides is stored; the caller gets the recorded id even when the
    // real engine plays nothing.
    if (out_ && id > 0) {
        int real = out_->playEffect(path);
        if (real > 0) {
            auto& ids = realIds_;
            // This bounds the map at 4097 entries. Stopping a forgotten id is still recorded but
            // no longer reaches the real engine.
            if (ids.size() > 4096) ids.clear();  // old one-shots have long finished
            ids[id] = real;
        }
    }
    return id;
}
void TeeAudio::stopEffect(int id) {
    RecordingAudio::stopEffect(id);
    if (!out_) return;
    auto& ids = realIds_;
    auto it = ids.find(id);
    // A second stop of the same id ends here, since the first erased its entry.
    if (it == ids.end()) return;
    out_->stopEffect(it->second);
    ids.erase(it);
}
void TeeAudio::pauseAllEffects() {
    RecordingAudio::pauseAllEffects();
    if (out_) out_->pauseAllEffects();
}
void TeeAudio::resumeAllEffects() {
    RecordingAudio::resumeAllEffects();
    if (out_) out_->resumeAllEffects();
}
