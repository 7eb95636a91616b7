/*
 * Turns touches and the end of a timeline into calls of the two steps that the derived scenes
 * supply, with armed_ and advanced_ deciding whether an event counts.
 */
#include "OpeningAnimeLayer.h"

#include <cstring>

#include "engine/Touch.h"

using namespace engine;

bool OpeningAnimeLayer::init() {
    if (!Layer::init()) return false;
    // OpeningAnimeScene::onExit takes this registration back.
    TouchDispatcher::instance().addTargetedHandler(this, 0, false);
    return true;
}

void OpeningAnimeLayer::setAnimationManager(AnimationManager* manager) {
    // Lets go of the old manager only if it still reports here, so that a listener set by someone
    // else is kept.
    if (animationManager_ && animationManager_->getDelegate() == this)
        animationManager_->setDelegate(nullptr);
    animationManager_ = manager;
    if (manager) manager->setDelegate(this);
}

bool OpeningAnimeLayer::onTouchBegan(Touch*) {
    if (isVisible()) armed_ = true;
    // A hidden layer claims the touch as well, but leaves armed_ unset, so the touch's end does
    // nothing there.
    return true;
}

void OpeningAnimeLayer::onTouchEnded(Touch*) {
    if (!isVisible() || !armed_) return;
    armed_ = false;
    if (advanced_) return;  // this scene has already handed over
    advanced_ = true;
    advanceByTouch();
}

void OpeningAnimeLayer::completedAnimationSequenceNamed(const char* name) {
    if (advanced_ || !name || std::strcmp(name, timelineName()) != 0) return;
    advanceByTimeline();
}
