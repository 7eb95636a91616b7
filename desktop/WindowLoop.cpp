// Interactive play in the window: the mouse is the finger, Escape/Backspace the back key, the
// arrow keys tilt the phone, F3 shows or hides the status line, F11 or Alt+Enter switch
// fullscreen, F12 saves a screenshot into the save folder's screenshots/ (docs/controls.md).
//
// Input goes to the game through the same InputDriver as play scripts, and at most one touch or
// back-key event reaches the game per frame (later ones wait for the next frame, moves in a row
// are merged), so that a recording replays frame for frame.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>

#include "DesktopServices.h"
#include "Runs.h"
#include "Session.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "script/NodeQuery.h"

namespace {

using Phase = playscript::InputDriver::Phase;

struct Pending {
    enum Kind { Touch, Back } kind;
    Phase phase = Phase::Down;
    engine::Vec2 p;
};

// The bells a click on the desktop offer-wall panel earns.
constexpr int kOfferWallPoints = 10;

class WindowLoop {
  public:
    explicit WindowLoop(Session& s) : s_(s), win_(*s.window()), driver_(s.host()) {}

    int run() {
        driver_.tilt(0, 0, -1);  // lying flat, screen up
        // A still screen is not drawn again: the picture only goes out when it changes.
        engine::Director::instance().setSkipUnchangedFrames(true);
        Uint64 freq = SDL_GetPerformanceFrequency();
        Uint64 next = SDL_GetPerformanceCounter();
        const Uint64 step = freq / 60;
        while (!quit_ && !engine::Director::instance().isEnded()) {
            pump();
            if (quit_) break;
            if (!queue_.empty()) {
                deliver(queue_.front());
                queue_.pop_front();
            }
            if (relayoutFrames_ > 0 && --relayoutFrames_ == 0) relayout();
            const bool stripsChanged = updateStrips();
            driver_.frame();
            auto& director = engine::Director::instance();
            // Keep the strips live while the picture stands still (or time does).
            if (!director.isAnimating() || (director.lastFrameSkipped() && stripsChanged))
                win_.present();
            next += step;
            Uint64 now = SDL_GetPerformanceCounter();
            if (now < next) {
                SDL_Delay(Uint32((next - now) * 1000 / freq));
            } else if (now - next > freq / 4) {
                next = now;  // fell far behind (a stall): do not race to catch up
            }
        }
        if (fingerDown_) deliver({Pending::Touch, Phase::Up, lastPoint_});
        return 0;
    }

    /// For scripts run in the window: show the frame, keep the window responsive, pace at 60 Hz.
    void scriptFrame() {
        pumpQuitOnly();
        updateStrips();
        s_.frame();
        SDL_Delay(16);
    }
    bool quitRequested() const { return quit_; }

  private:
    std::string shownStatus_, shownAd_;
    engine::Vec2 toDesign(int x, int y, bool& inside) const {
        float fx = 0, fy = 0;
        inside = win_.windowToFrame(x, y, fx, fy);
        fx = std::min(std::max(fx, 0.0f), float(win_.frameWidth() - 1));
        fy = std::min(std::max(fy, 0.0f), float(win_.frameHeight() - 1));
        return engine::Director::instance().frameToDesign(engine::Vec2(fx, fy));
    }

    static bool inRect(const SDL_Rect& r, int x, int y) {
        return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
    }

    // Window coordinates to the renderer's output pixels (the layout's units).
    void toOutput(int x, int y, int& ox, int& oy) const {
        int ww = 1, wh = 1, rw = 1, rh = 1;
        SDL_GetWindowSize(win_.sdlWindow(), &ww, &wh);
        win_.outputSize(rw, rh);
        ox = int(float(x) * float(rw) / float(std::max(1, ww)));
        oy = int(float(y) * float(rh) / float(std::max(1, wh)));
    }

    void queueMove(engine::Vec2 p) {
        if (!queue_.empty() && queue_.back().kind == Pending::Touch &&
            queue_.back().phase == Phase::Move)
            queue_.back().p = p;
        else
            queue_.push_back({Pending::Touch, Phase::Move, p});
    }

    void pump() {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT:
                    quit_ = true;
                    break;
                case SDL_WINDOWEVENT:
                    window(e.window);
                    break;
                case SDL_MOUSEBUTTONDOWN: {
                    bool inside = false;
                    engine::Vec2 p = toDesign(e.button.x, e.button.y, inside);
                    if (inside && e.button.button == SDL_BUTTON_LEFT) {
                        fingerDown_ = true;
                        lastPoint_ = p;
                        queue_.push_back({Pending::Touch, Phase::Down, p});
                    } else if (!inside) {
                        stripClick(e.button.x, e.button.y, e.button.button);
                    }
                    break;
                }
                case SDL_MOUSEMOTION:
                    if (fingerDown_) {
                        bool inside = false;
                        lastPoint_ = toDesign(e.motion.x, e.motion.y, inside);
                        queueMove(lastPoint_);
                    }
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (fingerDown_ && e.button.button == SDL_BUTTON_LEFT) {
                        bool inside = false;
                        lastPoint_ = toDesign(e.button.x, e.button.y, inside);
                        fingerDown_ = false;
                        queue_.push_back({Pending::Touch, Phase::Up, lastPoint_});
                    }
                    break;
                case SDL_KEYDOWN:
                case SDL_KEYUP:
                    key(e.key);
                    break;
                default:
                    break;
            }
        }
    }

    void pumpQuitOnly() {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) quit_ = true;
    }

    void window(const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                if (!background_) {
                    background_ = true;
                    driver_.background();
                }
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (background_) {
                    background_ = false;
                    driver_.foreground();
                }
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                engine::Director::instance().redrawNextFrame();
                break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                relayout();
                break;
            default:
                break;
        }
    }

    // Lays the window out again (its size or its strips changed); the game follows the picture.
    void relayout() {
        engine::Director::instance().redrawNextFrame();
        if (!win_.handleResize()) return;
        engine::Director::instance().setFrameSize(float(win_.frameWidth()),
                                                  float(win_.frameHeight()));
        // The language has no size change: a replay keeps its --size throughout.
        driver_.note("# the window's picture became " + std::to_string(win_.frameWidth()) + "x" +
                         std::to_string(win_.frameHeight()) +
                         " here; a replay at another size may differ from now on",
                     false);
    }

    // The window asks to grow or shrink by the line; when the system keeps its size (or answers
    // late), the layout follows half a second later all the same.
    void toggleStatus() {
        win_.setStatusShown(!win_.statusShown());
        relayoutFrames_ = 30;
    }

    void key(const SDL_KeyboardEvent& k) {
        bool down = k.type == SDL_KEYDOWN;
        switch (k.keysym.sym) {
            case SDLK_ESCAPE:
            case SDLK_BACKSPACE:
            case SDLK_AC_BACK:
                if (down && !k.repeat) queue_.push_back({Pending::Back, Phase::Down, {}});
                return;
            case SDLK_LEFT:
                left_ = down;
                break;
            case SDLK_RIGHT:
                right_ = down;
                break;
            case SDLK_UP:
                up_ = down;
                break;
            case SDLK_DOWN:
                floor_ = down;
                break;
            case SDLK_F12:
                if (down && !k.repeat) screenshot();
                return;
            case SDLK_F3:
                if (down && !k.repeat) toggleStatus();
                return;
            case SDLK_F11:
                if (down && !k.repeat) fullscreen();
                return;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                if (down && !k.repeat && (k.keysym.mod & KMOD_ALT)) fullscreen();
                return;
            default:
                return;
        }
        if (k.repeat) return;
        double x = (right_ ? 1 : 0) - (left_ ? 1 : 0);
        double z = floor_ && !up_ ? 1 : -1;
        driver_.tilt(x, 0, z);
    }

    void deliver(const Pending& p) {
        if (p.kind == Pending::Back)
            driver_.back();
        else
            driver_.touch(p.phase, p.p);
    }

    // Clicks on the banner strip below the picture work the desktop stand-ins shown there.
    void stripClick(int x, int y, Uint8 button) {
        int ox = 0, oy = 0;
        toOutput(x, y, ox, oy);
        if (!inRect(win_.layout().ad, ox, oy)) return;
        int points = DesktopServices::instance().answerOpenPanel(button == SDL_BUTTON_LEFT,
                                                                 kOfferWallPoints);
        if (points) {
            driver_.note("reward " + std::to_string(points), false);
            flash("offer wall: +" + std::to_string(points) + " bells");
        }
    }

    void screenshot() {
        std::string file, error;
        if (s_.saveScreenshot(file, error)) {
            std::cout << "purrel: screenshot " << file << std::endl;
            flash("saved " + shortPath(file), false);
        } else {
            std::cerr << "purrel: " << error << "\n";
            flash("screenshot failed");
        }
    }

    void fullscreen() {
        if (win_.toggleFullscreen())
            flash(win_.fullscreen() ? "fullscreen: F11 or Alt+Enter for the window" : "windowed");
    }

    // A path as the status line shows it: the home folder as ~.
    static std::string shortPath(const std::string& path) {
        const char* home = std::getenv("HOME");
        std::string h = home ? home : "";
        if (!h.empty() && path.size() > h.size() && path.compare(0, h.size(), h) == 0 &&
            path[h.size()] == '/')
            return "~" + path.substr(h.size());
        return path;
    }

    // A short message in the status line; with the line hidden it goes to stdout instead
    // (unless the caller printed it already).
    void flash(const std::string& text, bool printWhenHidden = true) {
        flash_ = text;
        flashFrames_ = 150;
        if (!win_.statusShown() && printWhenHidden) std::cout << "purrel: " << text << std::endl;
    }

    /// True when a strip's text changed.
    bool updateStrips() {
        const auto& a = engine::Input::instance().acceleration();
        char tilt[96];
        std::snprintf(tilt, sizeof tilt, "tilt x %g y %g z %g%s", a.x, a.y, a.z,
                      a.z > 0   ? " (screen down)"
                      : a.x < 0 ? " (left edge down)"
                      : a.x > 0 ? " (right edge down)"
                                : " (flat)");
        std::string status = tilt;
        if (flashFrames_ > 0) {
            --flashFrames_;
            status += "  |  " + flash_;
        } else {
            status += "  |  " + playscript::sceneClass(playscript::scriptRoot());
        }
        if (s_.recorder()) status += "  |  REC";
        if (background_) status += "  |  paused";
        win_.setStatusText(status);

        auto& services = DesktopServices::instance();
        std::string ad;
        if (services.offerWallOpen())
            ad = "Offer wall: click for " + std::to_string(kOfferWallPoints) + " bells";
        else if (services.recommendationWallOpen())
            ad = "More games (click to close)";
        else if (services.dialogAdOpen())
            ad = "Advertisement (click to close)";
        else if (services.bannerVisible() || services.nendBannerVisible())
            ad = "advertisement banner";
        else if (services.nendIconsVisible())
            ad = "advertisement icons";
        win_.setAdText(ad);
        const bool changed = (win_.statusShown() && status != shownStatus_) || ad != shownAd_;
        shownStatus_ = std::move(status);
        shownAd_ = std::move(ad);
        return changed;
    }

    Session& s_;
    backends::SdlWindow& win_;
    playscript::InputDriver driver_;
    std::deque<Pending> queue_;
    bool quit_ = false, fingerDown_ = false, background_ = false;
    bool left_ = false, right_ = false, up_ = false, floor_ = false;
    engine::Vec2 lastPoint_;
    std::string flash_;
    int flashFrames_ = 0;
    int relayoutFrames_ = 0;
};

}  // namespace

int runWindow(Session& s) {
    WindowLoop loop(s);
    return loop.run();
}

/// Scripts run in the window show each frame and stop when the window is closed.
void attachWindowToScripts(Session& s) {
    static std::unique_ptr<WindowLoop> loop;
    loop = std::make_unique<WindowLoop>(s);
    WindowLoop* l = loop.get();
    s.host().frame = [l] { l->scriptFrame(); };
    s.host().stopRequested = [l] { return l->quitRequested(); };
}
