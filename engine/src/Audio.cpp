#include "engine/Audio.h"

namespace engine {

namespace {
AudioEngine* g_audio = nullptr;
}

AudioEngine& AudioEngine::instance() {
    if (g_audio) return *g_audio;
    // Never deleted, so it can still be called while other statics are destroyed at exit.
    static RecordingAudio* fallback = new RecordingAudio;
    return *fallback;
}

// The engine is not owned: it must outlive its use here. Null brings the recording fallback back.
void AudioEngine::setInstance(AudioEngine* e) {
    g_audio = e;
}

void RecordingAudio::preloadMusic(const std::string& path) {
    events_.push_back({Event::PreloadMusic, path});
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    events_.push_back({Event::PlayMusic, path, loop});
    music_ = path;
    loop_ = loop;
    playing_ = true;
    paused_ = false;
}

void RecordingAudio::stopMusic() {
    // Recorded before music_ is cleared, so the event names the music that was stopped.
    events_.push_back({Event::StopMusic, music_});
    music_.clear();
    playing_ = false;
    paused_ = false;
    loop_ = false;
}

void RecordingAudio::pauseMusic() {
    events_.push_back({Event::PauseMusic, music_});
    // The request is logged either way, but without music there is nothing to pause.
    if (playing_) paused_ = true;
}

void RecordingAudio::resumeMusic() {
    events_.push_back({Event::ResumeMusic, music_});
    paused_ = false;
}

void RecordingAudio::setMusicVolume(float v) {
    if (v < 0) v = 0;
    if (v > 1) v = 1;
    Event e{Event::Volume, ""};
    e.value = v;
    events_.push_back(e);
    volume_ = v;
}

void RecordingAudio::preloadEffect(const std::string& path) {
    events_.push_back({Event::PreloadEffect, path});
}

int RecordingAudio::playEffect(const std::string& path) {
    Event e{Event::PlayEffect, path};
    // An empty path is logged but uses up no id; 0 means no effect was started.
    if (path.empty()) {
        events_.push_back(e);
        return 0;
    }
    int id = nextId_++;
    if (nextId_ <= 0) nextId_ = 1;
    e.value = static_cast<float>(id);
    events_.push_back(e);
    return id;
}

void RecordingAudio::stopEffect(int id) {
    Event e{Event::StopEffect, ""};
    e.value = static_cast<float>(id);
    events_.push_back(e);
}

void RecordingAudio::pauseAllEffects() {
    events_.push_back({Event::PauseEffects, ""});
}

void RecordingAudio::resumeAllEffects() {
    events_.push_back({Event::ResumeEffects, ""});
}

}  // namespace engine
