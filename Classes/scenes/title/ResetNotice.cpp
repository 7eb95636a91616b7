/*
 * Builds the notice as three layers in drawing order, a dim sheet over the whole layer, the plate
 * and then the two labels, and takes it down on a tap. Touch handling runs from registration in
 * init to removal in onExit, and the tap itself leads there by taking the notice off its parent.
 */
#include "ResetNotice.h"

#include "Sounds.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

using namespace engine;

namespace {
// The dark brown of the game's outlines.
constexpr Color3B kInk{91, 58, 41};
constexpr Color3B kSoftInk{160, 112, 76};
}  // namespace

bool ResetNotice::init() {
    if (!Layer::init()) return false;
    TouchDispatcher::instance().addTargetedHandler(this, kTouchPriority, true);
    const Size size = getContentSize();
    // Each part is optional: if one can't be created, the rest still appears and the notice can
    // still be tapped away.
    if (ColorLayer* dim = ColorLayer::create(Color4B{0, 0, 0, kDimAlpha}, size.width, size.height))
        addChild(dim);

    const Vec2 centre(size.width / 2, size.height / 2);
    Sprite* plate = Sprite::create(kPlateImage);
    if (plate) {
        plate->setPosition(centre);
        addChild(plate);
    }
    // Text inside the plate's dashed border: the card is the lower 230 of the picture's 330 points.
    if (Label* message =
            Label::create(kMessage, "HiraKakuProN-W6", 28, Size(420, 110), TextAlign::Center)) {
        message->setColor(kInk);
        // The plate reaches 165 points either side of its centre, so the card runs from +65 down
        // to -165. This 110-point box centred at -22 spans +33 to -77, which leaves room for the
        // tap line at -112.
        message->setPosition(centre.x, centre.y - 22);
        addChild(message);
    }
    if (Label* tap =
            Label::create(kTapText, "HiraKakuProN-W6", 22, Size(300, 30), TextAlign::Center)) {
        tap->setColor(kSoftInk);
        tap->setPosition(centre.x, centre.y - 112);
        addChild(tap);
    }
    return true;
}

// Claiming the touch is what brings the matching onTouchEnded, where the notice closes.
bool ResetNotice::onTouchBegan(Touch*) {
    return true;
}

void ResetNotice::onTouchEnded(Touch*) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    RefPtr<ResetNotice> keep(this);  // removing it may drop the last reference
    removeFromParent();
}

// Pairs with the registration in init, so the dispatcher keeps no handler for a notice that has
// left the scene.
void ResetNotice::onExit() {
    Layer::onExit();
    TouchDispatcher::instance().removeHandler(this);
}
