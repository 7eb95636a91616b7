#pragma once
// The Director runs the scenes and the frame loop.
//
// One frame (mainLoop): 1. a pending replaceScene takes effect (the old scene gets onExit and is
// released, then the new one gets onEnter / onEnterTransitionDidFinish); 2. queued input events
// are delivered (the front end calls TouchDispatcher / Input before mainLoop); 3. the accelerometer
// sample, the scheduler (ticks, timers) and the actions advance by the frame's dt; 4. the scene is
// drawn; 5. the autorelease pool drains.
//
// Window size: design resolution 640 wide with the fixed-width policy: on a frame as tall as the
// design or taller, the full width is shown and the visible height in points is
// 640 * frameHeight / frameWidth. On a shorter (wider) frame that would cut the design height, the
// whole 640 x design-height area is shown instead, scaled to the frame's height and centred, with
// bands of the letter-box colour at the sides. getWinSize() gives the visible size in points;
// getViewport() where it lies on the frame, in pixels. Backends only read these.
// Frame dt: the animation interval (fixed steps; front ends call mainLoop once per interval).
#include <memory>

#include "engine/Action.h"
#include "engine/Backend.h"
#include "engine/Geometry.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scheduler.h"

namespace engine {

enum class ResolutionPolicy { FixedWidth };

class Director {
  public:
    static Director& instance();

    // ---- view
    /// The frame in pixels (the window or offscreen target size).
    void setFrameSize(float width, float height);
    Size getFrameSize() const { return frame_; }
    bool hasView() const { return hasView_; }
    /// Marks the view as attached (after the first surface exists).
    void attachView() { hasView_ = true; }
    void setDesignResolution(float width, float height, ResolutionPolicy policy);
    Size getDesignResolution() const { return design_; }
    /// Visible size in design points.
    Size getWinSize() const;
    /// Pixels per design point on the frame.
    float pixelsPerPoint() const;
    void setContentScaleFactor(float f) { contentScale_ = f; }
    float getContentScaleFactor() const { return contentScale_; }
    void setDisplayStats(bool v) { stats_ = v; }
    void setDepthTest(bool v) { depth_ = v; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    /// Converts a frame pixel position (top-left origin) to design points (bottom-left origin).
    /// A pixel in a side band maps to a point left of 0 or right of the design width.
    Vec2 frameToDesign(Vec2 pixel) const;
    /// The frame pixels the scene is drawn in (origin top left): the whole frame, or the centred
    /// column between the side bands of a letter-boxed frame.
    Rect getViewport() const;
    /// Colour of the side bands of a letter-boxed frame (black unless the game sets one).
    void setLetterboxColor(Color4B c) { letterbox_ = c; }
    Color4B getLetterboxColor() const { return letterbox_; }

    // ---- backend
    void setBackend(GraphicsBackend* b);
    GraphicsBackend* backend() const { return backend_; }
    /// The drawing context was lost and made again, and the backend has rebuilt what it keeps
    /// itself (a GL backend's contextRestored()): pictures from files are decoded again when
    /// next drawn (TextureCache::reloadAll), the engine's nodes hear "event_come_to_foreground"
    /// (labels lay their texts out anew) and the next frame is drawn whatever it shows. The
    /// running scene carries on as it was. Every front end calls it after a new context.
    void drawingContextRecreated();
    Renderer& renderer() { return renderer_; }

    // ---- scenes
    void runWithScene(Scene* s);
    /// Takes effect at the start of the next frame.
    void replaceScene(Scene* s);
    Scene* getRunningScene() const { return running_.get(); }
    /// The scene that will run after the pending replace, else the running one.
    Scene* getNextScene() const { return next_ ? next_.get() : running_.get(); }
    /// Ends the game: the running scene leaves at the next frame; isEnded() becomes true.
    void end();
    bool isEnded() const { return ended_; }

    // ---- loop
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    /// One frame. Does nothing but drain the pool while animation is stopped.
    void mainLoop();
    /// Draws the running scene into the current backend target without advancing time.
    void drawScene();
    /// With skipping on, a frame whose picture would be the same as the last one drawn (same
    /// textures at the same places in the same colours, same frame size) is not drawn or
    /// presented: a window showing a still screen costs next to nothing. Off by default.
    void setSkipUnchangedFrames(bool on) { skipUnchanged_ = on; }
    /// The next frame is drawn and presented whatever it shows (the window was uncovered).
    void redrawNextFrame() { redraw_ = true; }
    /// True when the last frame was skipped as unchanged.
    bool lastFrameSkipped() const { return lastSkipped_; }
    /// Frames run since start (tests).
    long frameCount() const { return frames_; }
    /// Seconds of game time elapsed (frameCount * interval while animating).
    double gameTime() const { return gameTime_; }

    Scheduler& scheduler() { return scheduler_; }
    ActionManager& actionManager() { return actions_; }

    /// Drops every scene and clears dispatchers, caches' unused entries and the pool: the state
    /// of a fresh process for tests. The backend stays.
    void reset();

  private:
    Director() = default;
    void swapScene();
    Size frame_{640, 1136};
    Size design_{640, 1136};
    Color4B letterbox_{0, 0, 0, 255};
    /// True when the frame is shorter than the design's shape (the design is letter-boxed).
    bool letterboxed() const;
    bool hasView_ = false;
    float contentScale_ = 1;
    bool stats_ = false, depth_ = false;
    double interval_ = 1.0 / 60;
    GraphicsBackend* backend_ = nullptr;
    Renderer renderer_;
    RefPtr<Scene> running_, next_;
    bool ended_ = false, endPending_ = false;
    bool animating_ = true, paused_ = false;
    long frames_ = 0;
    double gameTime_ = 0;
    bool skipUnchanged_ = false, redraw_ = true, lastSkipped_ = false;
    uint64_t lastPicture_ = 0;
    Scheduler scheduler_;
    ActionManager actions_;
};

/// The application base that a game derives from. Director::run-style start: run() calls
/// applicationDidFinishLaunching() once.
class Application {
  public:
    Application();
    virtual ~Application();
    /// The one instance (nullptr before construction).
    static Application* instance();
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    /// Calls applicationDidFinishLaunching() the first time; later calls do nothing and give false.
    bool run();

  private:
    bool ran_ = false;
};

}  // namespace engine
