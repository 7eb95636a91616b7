/*
 * Builds a dimmed layer that takes touches from the moment init succeeds until it leaves the
 * scene. show and hide only move it in and out of the node tree; the dispatcher entry made in init
 * is dropped in onExit.
 */
#include "ModalLayer.h"

#include "engine/Caches.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

bool ModalLayer::init() {
    if (!Layer::init()) return false;
    claimTouches();
    const Size size = getContentSize();
    // If the dim cannot be created, init still succeeds and touches are still claimed.
    if (ColorLayer* dim = ColorLayer::create(Color4B{0, 0, 0, kDimAlpha}, size.width, size.height))
        addChild(dim);
    return true;
}

void ModalLayer::claimTouches() {
    TouchDispatcher::instance().addTargetedHandler(this, kTouchPriority, true);
}

bool ModalLayer::onTouchBegan(Touch*) {
    return true;
}

void ModalLayer::show() {
    Scene* scene = Director::instance().getRunningScene();
    if (!scene) {
        ENGINE_WARN("%s: no running scene to show the dialog in", className().c_str());
        return;
    }
    scene->addChild(this);
}

void ModalLayer::hide() {
    RefPtr<ModalLayer> keep(this);  // removing it may drop the last reference
    removeFromParent();
}

void ModalLayer::onExit() {
    Layer::onExit();
    TouchDispatcher::instance().removeHandler(this);
    TextureCache::instance().removeUnusedTextures();
}

ModalLayer::~ModalLayer() {
    // Iterates over a copy, because removeChild changes the node's own list during the loop.
    const auto children = getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it) removeChild(*it, true);
}
