/*
 * Plays music and effects through the browser's Web Audio. The C++ methods turn a path into a file
 * name, keep the flags and volume that can be asked for, and pass the work to JavaScript functions
 * that share their state in Module.purrelAudio. Decoding is asynchronous, so a play call first
 * records what is wanted, and the sound starts in a callback that checks whether its record is
 * still the current one. Pausing gives up the source but keeps the position, and resuming starts a
 * new source from there. The constructor sets up the shared state, so it has to run before the
 * other calls.
 */
#include "web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "engine/Resources.h"

// The JavaScript side keeps everything in Module.purrelAudio: the context, decoded buffers by
// file, the music source and the playing effects by id.
// clang-format off
EM_JS(void, purrel_audio_init, (), {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    var a = { ctx: null, buffers: {}, pending: {}, failed: {}, music: null, effects: {} };
    Module.purrelAudio = a;
    if (!Ctx) { console.warn("purrel: this browser has no Web Audio; the game plays silent"); return; }
    a.ctx = new Ctx();
    a.musicGain = a.ctx.createGain();
    a.musicGain.connect(a.ctx.destination);
    var wake = function() { if (a.ctx.state === "suspended" && !document.hidden) a.ctx.resume(); };
    ["pointerdown", "touchstart", "keydown", "mousedown"].forEach(function(t) {
        // Listens in the capture phase, so a handler further down that stops the event cannot hide
        // the gesture. The listeners stay, so a later gesture can wake the context again.
        window.addEventListener(t, wake, true);
    });
    a.load = function(file, then) {
        if (!a.ctx || a.failed[file]) return;
        // An already decoded file calls `then` before load() returns, so callers must have stored
        // their record by then.
        if (a.buffers[file]) { if (then) then(a.buffers[file]); return; }
        // A file still being decoded is not decoded twice: the callback joins the waiting list.
        if (a.pending[file]) { if (then) a.pending[file].push(then); return; }
        a.pending[file] = then ? [then] : [];
        var bytes;
        try { bytes = FS.readFile(file); } catch (e) {
            console.warn("purrel: no sound file " + file); a.failed[file] = true; delete a.pending[file]; return;
        }
        // decodeAudioData detaches the buffer it is given, so it gets its own copy of exactly the
        // file's bytes.
        var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
        a.ctx.decodeAudioData(copy, function(buf) {
            a.buffers[file] = buf;
            var waiting = a.pending[file] || [];
            // Removed before the callbacks run: one that loads the same file again then finds the
            // buffer, not a stale waiting list.
            delete a.pending[file];
            waiting.forEach(function(f) { f(buf); });
        }, function() {
            // The waiting callbacks are dropped uncalled, so nothing starts for this file.
            console.warn("purrel: cannot decode " + file); a.failed[file] = true; delete a.pending[file];
        });
    };
    // Starts `buf` at `offset` seconds; returns the playing record.
    a.start = function(buf, loop, offset, out) {
        // A buffer source can be started only once, so every start and every resume needs a new
        // one.
        var src = a.ctx.createBufferSource();
        src.buffer = buf;
        src.loop = loop;
        src.connect(out);
        // A loop's position keeps growing past its length and is wrapped: 70 s into a 30 s track
        // restarts at 10 s. A one-shot is held at its end instead.
        var at = loop ? offset % buf.duration : Math.min(offset, buf.duration);
        src.start(0, at);
        // `begun` is set back by the starting offset, so position() counts from the start of the
        // sound: started at clock 100 with offset 10, begun is 90, and at clock 105 the position
        // is 15.
        return { src: src, buf: buf, loop: loop, begun: a.ctx.currentTime - at, offset: 0, out: out };
    };
    a.position = function(p) { return a.ctx.currentTime - p.begun; };
    a.halt = function(p) { if (p && p.src) { p.src.onended = null; try { p.src.stop(); } catch (e) {} p.src = null; } };
});
// clang-format on

// clang-format off
EM_JS(void, purrel_audio_preload, (const char* file), {
    var a = Module.purrelAudio; a.load(UTF8ToString(file), null);
});
// clang-format on

// clang-format off
EM_JS(void, purrel_audio_music_play, (const char* file, int loop), {
    var a = Module.purrelAudio; if (!a.ctx) return;
    var f = UTF8ToString(file);
    a.halt(a.music);
    var m = { file: f, loop: !!loop, src: null, paused: false, offset: 0 };
    a.music = m;
    a.load(f, function(buf) {
        // Decoding may end after other music was started, or after a stop or a pause. A paused
        // track is left for resume to start.
        if (a.music !== m || m.paused || m.stopped) return;
        var p = a.start(buf, m.loop, 0, a.musicGain);
        m.src = p.src; m.buf = buf; m.begun = p.begun;
    });
});
// clang-format on

// clang-format off
EM_JS(void, purrel_audio_music_stop, (), {
    var a = Module.purrelAudio; if (!a.ctx || !a.music) return;
    a.halt(a.music); a.music.stopped = true; a.music = null;
});
// clang-format on

// clang-format off
EM_JS(void, purrel_audio_music_pause, (), {
    var a = Module.purrelAudio; var m = a.music; if (!a.ctx || !m || m.paused) return;
    m.paused = true;
    if (m.src) { m.offset = a.position(m); a.halt(m); }
});
// clang-format on

// clang-format off
EM_JS(void, purrel_audio_music_resume, (), {
    var a = Module.purrelAudio; var m = a.music; if (!a.ctx || !m || !m.paused) return;
    m.paused = false;
    var go = function(buf) {
        // When a track is paused and resumed while still decoding, both this callback and the one
        // from play are waiting. The first to run sets m.src, and this check keeps the second from
        // starting the track twice.
        if (a.music !== m || m.paused || m.src) return;
        var p = a.start(buf, m.loop, m.offset || 0, a.musicGain);
        m.src = p.src; m.buf = buf; m.begun = p.begun;
    };
    if (m.buf) go(m.buf); else a.load(m.file, go);
});
// clang-format on

// clang-format off
EM_JS(void, purrel_audio_music_volume, (float v), {
    var a = Module.purrelAudio; if (a.ctx) a.musicGain.gain.value = v;
});
// clang-format on

// clang-format off
EM_JS(void, purrel_audio_effect_play, (const char* file, int id), {
    var a = Module.purrelAudio; if (!a.ctx) return;
    var f = UTF8ToString(file);
    var e = { file: f, src: null, paused: false, offset: 0 };
    a.effects[id] = e;
    a.load(f, function(buf) {
        // The effect may have been stopped or paused while its file was decoded.
        if (a.effects[id] !== e || e.paused) return;
        var p = a.start(buf, false, 0, a.ctx.destination);
        e.src = p.src; e.buf = buf; e.begun = p.begun;
        // An effect that ends by itself removes its record. halt() clears this handler first, so
        // pausing does not remove it.
        e.src.onended = function() { if (a.effects[id] === e && !e.paused) delete a.effects[id]; };
    });
});
// clang-format on

// clang-format off
EM_JS(void, purrel_audio_effect_stop, (int id), {
    var a = Module.purrelAudio; var e = a.effects[id]; if (!e) return;
    a.halt(e); delete a.effects[id];
});
// clang-format on

// clang-format off
EM_JS(void, purrel_audio_effects_pause, (), {
    var a = Module.purrelAudio; if (!a.ctx) return;
    Object.keys(a.effects).forEach(function(id) {
        var e = a.effects[id]; if (e.paused) return;
        e.paused = true;
        if (e.src) { e.offset = a.position(e); a.halt(e); }
    });
});
// clang-format on

// clang-format off
EM_JS(void, purrel_audio_effects_resume, (), {
    var a = Module.purrelAudio; if (!a.ctx) return;
    Object.keys(a.effects).forEach(function(id) {
        // Object.keys gave a list of its own, so records can be deleted during the loop.
        var e = a.effects[id]; if (!e.paused) return;
        e.paused = false;
        // Nothing is left to play when the pause came at or after the end. An effect paused before
        // it was decoded has no buffer and is dropped too.
        if (!e.buf || e.offset >= e.buf.duration) { delete a.effects[id]; return; }
        var p = a.start(e.buf, false, e.offset, a.ctx.destination);
        e.src = p.src; e.begun = p.begun;
        e.src.onended = function() { if (a.effects[id] === e && !e.paused) delete a.effects[id]; };
    });
});
// clang-format on

// clang-format off
EM_JS(void, purrel_audio_context, (int on), {
    var a = Module.purrelAudio; if (!a || !a.ctx) return;
    if (on) a.ctx.resume(); else a.ctx.suspend();
});
// clang-format on

namespace backends {

WebAudio::WebAudio() {
    purrel_audio_init();
}
// Pausing the effects halts those that sound and marks those still decoding, so their callbacks
// will not start them.
WebAudio::~WebAudio() {
    purrel_audio_music_stop();
    purrel_audio_effects_pause();
}

std::string WebAudio::resolve(const std::string& path) const {
    return engine::Resources::instance().fullPath(path);
}

void WebAudio::preloadMusic(const std::string& path) {
    std::string f = resolve(path);
    if (!f.empty()) purrel_audio_preload(f.c_str());
}

void WebAudio::playMusic(const std::string& path, bool loop) {
    std::string f = resolve(path);
    // A path that resolves to nothing still ends the music that was playing.
    playing_ = !f.empty();
    paused_ = false;
    if (playing_)
        purrel_audio_music_play(f.c_str(), loop ? 1 : 0);
    else
        purrel_audio_music_stop();
}

void WebAudio::stopMusic() {
    playing_ = paused_ = false;
    purrel_audio_music_stop();
}

void WebAudio::pauseMusic() {
    if (!playing_) return;
    paused_ = true;
    purrel_audio_music_pause();
}

void WebAudio::resumeMusic() {
    if (!playing_ || !paused_) return;
    paused_ = false;
    purrel_audio_music_resume();
}

void WebAudio::setMusicVolume(float v) {
    // NaN and infinities become full volume, and other values are held to the range: 1.7 gives 1,
    // -0.2 gives 0. The getter returns this corrected value.
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 1.0f;
    purrel_audio_music_volume(volume_);
}

void WebAudio::preloadEffect(const std::string& path) {
    // Music and effects share one cache of decoded buffers, so preloading is the same for both.
    preloadMusic(path);
}

int WebAudio::playEffect(const std::string& path) {
    std::string f = resolve(path);
    // 0 means that no effect was started; real ids count up from 1.
    if (f.empty()) return 0;
    int id = nextId_++;
    purrel_audio_effect_play(f.c_str(), id);
    return id;
}

void WebAudio::stopEffect(int id) {
    purrel_audio_effect_stop(id);
}
void WebAudio::pauseAllEffects() {
    purrel_audio_effects_pause();
}
void WebAudio::resumeAllEffects() {
    purrel_audio_effects_resume();
}

// Freezes the context's clock, from which positions are computed, so they do not run on meanwhile.
// The paused flags of music and effects stay as they are.
void WebAudio::suspend() {
    purrel_audio_context(0);
}
void WebAudio::resume() {
    purrel_audio_context(1);
}

}  // namespace backends
