/*
 * Turns browser events into game input and paces the game against the browser's clock. The html5
 * callbacks and the functions exported to the page reach the live WebInput through g_input.
 * Touches and back presses wait in queue_ until step() hands them to the driver, while tilt and
 * visibility changes go to it at once. Each tick runs the 1/60 s frames that are due and reports
 * changed screens and panels to the page. The session must have been started before play(), since
 * the loop draws through its graphics.
 */
#include "WebInput.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>

#include "DesktopServices.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "script/NodeQuery.h"

namespace {

// The bells the page's offer-wall panel earns, as the desktop strip does.
constexpr int kOfferWallPoints = 10;
// Set by the constructor and cleared by the destructor; every callback tests it, so an event that
// arrives with no WebInput alive is ignored.
WebInput* g_input = nullptr;

// clang-format off
EM_JS(void, purrel_canvas_point, (double cx, double cy, double* out), {
    var c = document.getElementById("canvas");
    var r = c.getBoundingClientRect();
    var x = (cx - r.left) * c.width / Math.max(1, r.width);
    var y = (cy - r.top) * c.height / Math.max(1, r.height);
    setValue(out, x, "double");
    setValue(out + 8, y, "double");
});
// clang-format on

// Tells the page what the Android side would show: bit 0 banner, 1 icons, 2 offer wall,
// 3 recommendation wall, 4 dialog advertisement.
// clang-format off
EM_JS(void, purrel_page_services, (int bits), {
    if (Module.onPurrelServices) Module.onPurrelServices(bits);
});
// clang-format on

// Notes when each screen first showed (Module.purrelScenes: class -> milliseconds since the
// page began), which the browser test reads for the time to the first title frame.
// clang-format off
EM_JS(void, purrel_page_scene, (const char* name), {
    var n = UTF8ToString(name);
    Module.purrelScenes = Module.purrelScenes || {};
    if (!(n in Module.purrelScenes)) Module.purrelScenes[n] = performance.now();
});
// clang-format on

enum { kDown = 0, kMove = 1, kUp = 2 };

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
    if (!g_input || e->button != 0) return EM_FALSE;
    int phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? kDown
                : type == EMSCRIPTEN_EVENT_MOUSEUP ? kUp
                                                   : kMove;
    g_input->pointer(phase, e->clientX, e->clientY);
    return phase == kDown ? EM_TRUE : EM_FALSE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void*) {
    if (!g_input || e->numTouches < 1) return EM_FALSE;
    // One finger: the first one that changed.
    const EmscriptenTouchPoint* t = &e->touches[0];
    for (int i = 0; i < e->numTouches; ++i)
        if (e->touches[i].isChanged) {
            t = &e->touches[i];
            break;
        }
    int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? kDown
                : (type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL)
                    ? kUp
                    : kMove;
    g_input->pointer(phase, t->clientX, t->clientY);
    return EM_TRUE;  // no scrolling or zooming on the canvas
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
    if (!g_input) return EM_FALSE;
    return g_input->key(e->key, type == EMSCRIPTEN_EVENT_KEYDOWN, e->repeat) ? EM_TRUE : EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
    if (g_input) g_input->visibility(e->hidden);
    return EM_FALSE;
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void purrel_back_gesture() {
    if (g_input) g_input->backGesture();
}
EMSCRIPTEN_KEEPALIVE void purrel_tilt(double x, double y, double z) {
    if (g_input) g_input->tilt(x, y, z);
}
EMSCRIPTEN_KEEPALIVE void purrel_resize(int w, int h) {
    if (g_input) g_input->resize(w, h);
}
EMSCRIPTEN_KEEPALIVE void purrel_offer_wall(int earn) {
    if (g_input) g_input->offerWall(earn != 0);
}
}

WebInput::WebInput(WebSession& s) : s_(s), driver_(s.host()) {
    g_input = this;
}

WebInput::~WebInput() {
    // A newer instance may have taken g_input over, so it is cleared only if it still points here.
    // The loop holds this object as its argument and has to stop before the object is gone.
    if (g_input == this) g_input = nullptr;
    emscripten_cancel_main_loop();
}

void WebInput::play() {
    const char* canvas = "#canvas";
    emscripten_set_mousedown_callback(canvas, nullptr, EM_TRUE, onMouse);
    // Moves and releases are heard on the window, so a drag that leaves the canvas is still
    // followed and its release is not missed.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(canvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(canvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(canvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(canvas, nullptr, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, onVisibility);
    driver_.tilt(0, 0, -1);  // lying flat, screen up
    // Starts the clock here, or the first step would count all the time since the page began as
    // owed.
    last_ = emscripten_get_now();
    emscripten_set_main_loop_arg(tick, this, 0, EM_FALSE);
}

void WebInput::tick(void* self) {
    static_cast<WebInput*>(self)->step();
}

void WebInput::step() {
    const double now = emscripten_get_now();
    owed_ += (now - last_) / (1000.0 / 60.0);
    last_ = now;
    int frames = std::min(4, int(owed_));
    if (owed_ > 4)
        owed_ = 0;  // fell far behind (a stall): do not race to catch up
    else
        owed_ -= frames;
    // One event at most is taken before each frame, so a press and a release that arrive together
    // are seen in two different frames.
    for (int i = 0; i < frames; ++i) {
        if (!queue_.empty()) {
            const Pending p = queue_.front();
            queue_.pop_front();
            if (p.kind == Pending::Back)
                driver_.back();
            else
                driver_.touch(p.phase, p.p);
        }
        driver_.frame();
    }
    if (frames > 0) s_.graphics().showFrame();
    updatePage();
}

void WebInput::pointer(int phase, double clientX, double clientY) {
    // Without a press on the canvas first, moves and releases from elsewhere on the window are not
    // the game's.
    if (phase != kDown && !fingerDown_) return;
    double xy[2] = {0, 0};
    purrel_canvas_point(clientX, clientY, xy);
    auto& g = s_.graphics();
    // With a frame 640 wide, x is held within 0 to 639, so a finger past the right edge counts as
    // 639.
    const float fx = std::clamp(float(xy[0]), 0.0f, float(g.frameWidth() - 1));
    const float fy = std::clamp(float(xy[1]), 0.0f, float(g.frameHeight() - 1));
    const engine::Vec2 p = engine::Director::instance().frameToDesign(engine::Vec2(fx, fy));
    if (phase == kDown) {
        fingerDown_ = true;
        queue_.push_back({Pending::Touch, Phase::Down, p});
    } else if (phase == kMove) {
        // Only the last entry may be overwritten, which keeps the order of events: Down, Move,
        // Move becomes Down, Move with the newer point, while a Move that follows an Up is queued
        // separately.
        if (!queue_.empty() && queue_.back().kind == Pending::Touch &&
            queue_.back().phase == Phase::Move)
            queue_.back().p = p;
        else
            queue_.push_back({Pending::Touch, Phase::Move, p});
    } else {
        fingerDown_ = false;
        queue_.push_back({Pending::Touch, Phase::Up, p});
    }
}

bool WebInput::key(const char* name, bool down, bool repeat) {
    if (!std::strcmp(name, "Escape") || !std::strcmp(name, "Backspace")) {
        // Holding the key down gives one back press, but its release and repeats still count as
        // handled, so the browser does not act on them.
        if (down && !repeat) queue_.push_back({Pending::Back, Phase::Down, {}});
        return true;
    }
    bool* held = !std::strcmp(name, "ArrowLeft")    ? &left_
                 : !std::strcmp(name, "ArrowRight") ? &right_
                 : !std::strcmp(name, "ArrowUp")    ? &up_
                 : !std::strcmp(name, "ArrowDown")  ? &floor_
                                                    : nullptr;
    if (!held) return false;
    if (!repeat) {
        *held = down;
        keyTilt();
    }
    return true;
}

// Left and right held together cancel out (1 - 1 = 0). The down arrow turns z from -1 to 1, unless
// up is held too.
void WebInput::keyTilt() {
    double x = (right_ ? 1 : 0) - (left_ ? 1 : 0);
    double z = floor_ && !up_ ? 1 : -1;
    driver_.tilt(x, 0, z);
}

void WebInput::backGesture() {
    queue_.push_back({Pending::Back, Phase::Down, {}});
}

void WebInput::tilt(double x, double y, double z) {
    driver_.tilt(x, y, z);
}

void WebInput::resize(int width, int height) {
    auto& g = s_.graphics();
    if (width <= 0 || height <= 0 || (width == g.frameWidth() && height == g.frameHeight())) return;
    g.resizeFrame(width, height);
    engine::Director::instance().setFrameSize(float(g.frameWidth()), float(g.frameHeight()));
}

void WebInput::offerWall(bool earn) {
    int points = DesktopServices::instance().answerOpenPanel(earn, kOfferWallPoints);
    if (points) driver_.note("reward " + std::to_string(points), false);
    updatePage();
}

void WebInput::visibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        driver_.background();
        backends::WebAudio::suspend();
    } else {
        backends::WebAudio::resume();
        driver_.foreground();
        // The time spent hidden must not count as owed: ten seconds away would be 600 frames, and
        // the next step would run four of them at once as if after a stall.
        last_ = emscripten_get_now();
        owed_ = 0;
    }
}

void WebInput::updatePage() {
    std::string scene = playscript::sceneClass(playscript::scriptRoot());
    if (scene != scene_) {
        scene_ = scene;
        purrel_page_scene(scene.c_str());
    }
    auto& sv = DesktopServices::instance();
    int bits = (sv.bannerVisible() || sv.nendBannerVisible() ? 1 : 0) |
               (sv.nendIconsVisible() ? 2 : 0) | (sv.offerWallOpen() ? 4 : 0) |
               (sv.recommendationWallOpen() ? 8 : 0) | (sv.dialogAdOpen() ? 16 : 0);
    // pageState_ starts at -1, which no set of these bits equals, so the first call always
    // reports. A banner with the offer wall open gives 1 | 4 = 5.
    if (bits == pageState_) return;
    pageState_ = bits;
    purrel_page_services(bits);
}
