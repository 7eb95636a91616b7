/*
 * Runs a tilt puzzle: each frame the tilt slides three cats along x, and the first frame that
 * finds all of them inside their windows unlocks the keyhole. After that the frame update does
 * nothing, and a tap on the keyhole button, now tagged 1, opens the door. The container reads the
 * layer and places it in room A, wired to the room container.
 */
#include "Trick/Trick12.h"

#include <cstring>

#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CatDoor.h"
#include "engine/Log.h"

using namespace engine;

bool Trick12A::init() {
    if (!Layer::init()) return false;
    common::Sounds::preloadSe("sounds/openDoorSe.mp3");
    common::Sounds::preloadSe("sounds/lockSe.mp3");
    common::Sounds::preloadBgm(kSlideSound);
    schedule([this](float dt) { aUpdate(dt); }, "aUpdate", 0);
    return true;
}

void Trick12A::onEnter() {
    Layer::onEnter();
    TiltInput::start(*this);
}

bool Trick12A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("catDoor", catDoor_);
    LAYOUT_MEMBER("catKeyHoleControl", keyHoleControl_);
    LAYOUT_MEMBER("catDoorKeyhole", keyhole_);
    LAYOUT_MEMBER("catL", catL_);
    LAYOUT_MEMBER("catM", catM_);
    LAYOUT_MEMBER("catS", catS_);
    return false;
}

MenuCallback Trick12A::onResolveMenuSelector(Ref*, const char* name) {
    ENGINE_LOG("Trick12A: no menu selector %s", name);
    return nullptr;
}

ControlCallback Trick12A::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);
    return nullptr;
}

// Clamping lets the player change the gaps between the cats, since one held at its end waits while
// the others move on. A small cat at 604 moved by 3.5 reaches 607.5 and is set back to 605.
void Trick12A::setCatPosition(Sprite* cat, float delta, float max, float min) {
    if (!cat) return;
    float x = cat->getPositionX() + delta;
    if (x > max) x = max;
    if (x < min) x = min;
    cat->setPositionX(x);
}

void Trick12A::aUpdate(float) {
    if (!roomShown() || solved_) return;
    int dir = tilt_.direction();
    if (dir == 0) {
        common::Sounds::stopBgm();
        return;
    }
    float d = float(dir);
    setCatPosition(catL_.get(), kLargeStep * d, kLargeMax, kLargeMin);
    setCatPosition(catM_.get(), kMiddleStep * d, kMiddleMax, kMiddleMin);
    setCatPosition(catS_.get(), kSmallStep * d, kSmallMax, kSmallMin);
    // The loop is started only when no music is playing, so it isn't restarted on every tilted
    // frame.
    if (!common::Sounds::isPlayBgm()) common::Sounds::playBgm(kSlideSound, true);

    if (!catL_ || !catM_ || !catS_) return;
    float l = catL_->getPositionX(), m = catM_->getPositionX(), s = catS_->getPositionX();
    // The bounds are exclusive. A single sweep from the left ends with direction 1 never matches:
    // the small cat is inside on frames 32 to 38, the middle one on 35 to 48, the large one on 44
    // to 72.
    if (!(kLargeLo < l && l < kLargeHi && kMiddleLo < m && m < kMiddleHi && kSmallLo < s &&
          s < kSmallHi))
        return;
    common::Sounds::playSE("sounds/catVoiceSe.mp3");
    if (delegate_) delegate_->TrickCatActionSelector();
    showUnlockedKeyhole(keyhole_.get());
    // onCatKeyHole tests this tag, not the keyhole picture.
    if (keyHoleControl_) keyHoleControl_->setTag(1);
    catS_->setPositionX(kSmallSolvedX);
    solved_ = true;
    common::Sounds::stopBgm();
    ENGINE_LOG("正解！");
}

void Trick12A::onCatKeyHole(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    if (!button || button->getTag() != 1) {
        common::Sounds::playSE("sounds/lockSe.mp3");
        return;
    }
    openCatDoor(catDoor_.get(), keyhole_.get(), delegate_);
}

bool Trick12::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick12A, Trick12ALoader>("ccbi/trick_12_a.ccbi", "Trick12A");
    return true;
}

void Trick12::assemble(StageComm& comm) {
    Trick12* t = Trick12::create();
    if (!t || !t->a) return;
    StageAssembly::place(comm, t->a, StagePlace::AMain);
    t->a->setDelegate(&comm);
}
