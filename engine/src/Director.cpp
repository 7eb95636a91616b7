#include "engine/Director.h"

#include <cmath>

#include "engine/Caches.h"
#include "engine/Input.h"
#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "engine/Touch.h"

namespace engine {

Director& Director::instance() {
    // Never destroyed: nodes that outlive main() (static fields) may still unschedule
    // themselves through it.
    static Director* d = new Director;
    return *d;
}

void Director::setFrameSize(float width, float height) {
    frame_ = {width, height};
}

void Director::setDesignResolution(float width, float height, ResolutionPolicy) {
    design_ = {width, height};
}

bool Director::letterboxed() const {
    if (frame_.width <= 0 || frame_.height <= 0 || design_.width <= 0 || design_.height <= 0)
        return false;
    // Compared as products so that a frame of exactly the design's shape is not letter-boxed.
    return frame_.height * design_.width < design_.height * frame_.width;
}

Size Director::getWinSize() const {
    if (frame_.width <= 0 || frame_.height <= 0) return design_;
    // A short frame shows the whole design; any other the full width, the height following the
    // frame's aspect.
    if (letterboxed()) return design_;
    return {design_.width, design_.width * frame_.height / frame_.width};
}

float Director::pixelsPerPoint() const {
    if (design_.width <= 0 || frame_.width <= 0) return 1;
    if (letterboxed()) return frame_.height / design_.height;
    return frame_.width / design_.width;
}

Rect Director::getViewport() const {
    if (!letterboxed()) return Rect(0, 0, frame_.width, frame_.height);
    const float w = design_.width * pixelsPerPoint();
    return Rect(std::floor((frame_.width - w) / 2), 0, w, frame_.height);
}

Vec2 Director::frameToDesign(Vec2 pixel) const {
    float s = pixelsPerPoint();
    return {(pixel.x - getViewport().minX()) / s, getWinSize().height - pixel.y / s};
}

void Director::setBackend(GraphicsBackend* b) {
    // Laid-out texts are handles of the backend that made them (which may be gone by now).
    TextTextureCache::instance().removeAll();
    backend_ = b;
    renderer_.setBackend(b);
}

void Director::drawingContextRecreated() {
    TextureCache::instance().reloadAll();
    redrawNextFrame();
    NotificationCenter::instance().post("event_come_to_foreground", nullptr);
}

void Director::runWithScene(Scene* s) {
    if (!s) return;
    if (running_ || next_) {
        replaceScene(s);
        return;
    }
    running_ = s;
    s->onEnter();
    s->onEnterTransitionDidFinish();
}

void Director::replaceScene(Scene* s) {
    if (!s) return;
    next_ = s;
}

void Director::end() {
    endPending_ = true;
}

void Director::swapScene() {
    // The leaving scene stays the running scene through its onExit (its nodes may still ask
    // for it), and is released before the new one enters.
    if (endPending_) {
        endPending_ = false;
        next_.reset();
        if (running_) {
            RefPtr<Scene> old = running_;
            if (old->isRunning()) old->onExit();
            old->cleanup();
            running_.reset();
        }
        ended_ = true;
        return;
    }
    if (!next_) return;
    if (next_ == running_) {  // replacing a scene with itself changes nothing
        next_.reset();
        return;
    }
    if (running_) {
        RefPtr<Scene> old = running_;
        if (old->isRunning()) old->onExit();
        old->cleanup();
        running_.reset();
    }
    if (!next_) return;  // the old scene's exit ended everything
    RefPtr<Scene> incoming = std::move(next_);
    running_ = incoming;
    incoming->onEnter();
    incoming->onEnterTransitionDidFinish();
}

void Director::mainLoop() {
    if (!animating_) {
        AutoreleasePool::instance().drain();
        return;
    }
    swapScene();
    if (!paused_) {
        float dt = float(interval_);
        Input::instance().tick(dt);
        scheduler_.tick(dt);
        actions_.tick(dt);
        gameTime_ += interval_;
    }
    ++frames_;
    if (backend_) drawScene();
    AutoreleasePool::instance().drain();
}

void Director::drawScene() {
    if (!backend_) return;
    lastSkipped_ = false;
    if (skipUnchanged_) {
        // A dry visit: only the fingerprint of what would be drawn.
        renderer_.beginFingerprint();
        renderer_.foldFingerprint(uint64_t(uint32_t(backend_->frameWidth())) << 32 |
                                  uint32_t(backend_->frameHeight()));
        renderer_.setTarget(nullptr);
        if (running_) {
            renderer_.setView({0, 0}, pixelsPerPoint(), backend_->frameHeight());
            running_->visit(renderer_, Affine{}, 255);
        }
        const uint64_t picture = renderer_.endFingerprint();
        if (!redraw_ && picture == lastPicture_) {
            lastSkipped_ = true;
            return;
        }
        lastPicture_ = picture;
        redraw_ = false;
    }
    renderer_.setTarget(nullptr);
    backend_->clear(letterbox_);
    if (running_) {
        renderer_.setView({0, 0}, pixelsPerPoint(), backend_->frameHeight(),
                          {getViewport().minX(), 0});
        running_->visit(renderer_, Affine{}, 255);
        if (letterboxed()) {
            // Whatever a scene draws past the design's sides stays out of the bands.
            const float band = getViewport().minX() / pixelsPerPoint() + 1;
            renderer_.drawSolidQuad(Affine{}, Rect(-band, 0, band, design_.height), letterbox_);
            renderer_.drawSolidQuad(Affine{}, Rect(design_.width, 0, band, design_.height),
                                    letterbox_);
        }
    }
    backend_->present();
}

void Director::reset() {
    if (running_) {
        RefPtr<Scene> old = running_;
        if (old->isRunning()) old->onExit();
        old->cleanup();
        running_.reset();
    }
    next_.reset();
    // Drain until quiet: releasing can hand more objects to the pool.
    for (int i = 0; i < 100 && AutoreleasePool::instance().size() > 0; ++i)
        AutoreleasePool::instance().drain();
    TouchDispatcher::instance().removeAllHandlers();
    TouchDispatcher::instance().setDispatchEnabled(true);
    Input::instance().reset();
    actions_.clear();
    scheduler_.clear();
    TextureCache::instance().clearResident();
    TextureCache::instance().chooseDetailFor(0);
    SpriteFrameCache::instance().removeUnusedSpriteFrames();
    TextureCache::instance().removeUnusedTextures();
    for (int i = 0; i < 100 && AutoreleasePool::instance().size() > 0; ++i)
        AutoreleasePool::instance().drain();
    ended_ = endPending_ = false;
    skipUnchanged_ = lastSkipped_ = false;
    redraw_ = true;
    animating_ = true;
    paused_ = false;
    frames_ = 0;
    gameTime_ = 0;
    interval_ = 1.0 / 60;
    stats_ = depth_ = false;
}

// ---------------------------------------------------------------- Application

namespace {
Application* g_app = nullptr;
}

Application::Application() {
    g_app = this;
}

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::instance() {
    return g_app;
}

bool Application::run() {
    if (ran_) return false;
    ran_ = true;
    return applicationDidFinishLaunching();
}

}  // namespace engine
