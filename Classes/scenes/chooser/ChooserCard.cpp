/*
 * Prepares a darkened card and shows it as a modal dialog. initCard() builds the darkening with
 * the card as its child but leaves it detached, and show() attaches it, so a subclass can finish
 * the card in between.
 */
#include "ChooserCard.h"

#include <string>

#include "engine/Caches.h"
#include "engine/Log.h"

using namespace engine;

bool ChooserCard::initCard(const char* atlas, const char* frame, float lift) {
    if (!Layer::init()) return false;
    claimTouches();
    const std::string sheet = atlas;
    SpriteFrameCache::instance().addSpriteFramesWithFile(sheet + ".plist", sheet + ".png");
    const Size size = getContentSize();
    dimming_ = ColorLayer::create(Color4B{0, 0, 0, kDimAlpha}, size.width, size.height);
    if (!dimming_) return false;

    dialog_ = Sprite::createWithSpriteFrameName(frame);
    if (!dialog_) {
        ENGINE_WARN("%s: frame %s is missing", className().c_str(), frame);
        return false;
    }
    dialog_->setAnchorPoint(Vec2(0.5f, 0.5f));
    dialog_->setPosition(size.width * 0.5f, size.height * 0.5f + lift);
    dimming_->addChild(dialog_.get());
    return true;
}

void ChooserCard::show() {
    // The parent test keeps a repeated show() from adding the darkening twice.
    if (dimming_ && !dimming_->getParent()) addChild(dimming_.get());
    ModalLayer::show();
}
