/*
 * Rolls a rock up a straight line to a mouth point by tilting the phone. Reading the layout binds
 * the sprites, onEnter turns the positions of rock and mouth into a sideways step for each point
 * of height, and aUpdate then adds or subtracts that step each frame from the direction that tilt_
 * gives. Once the rock is past the mouth, aUpdate plays the ending and tells the room container
 * through delegate_. Trick17 reads the layer, keeps its teeth timeline repeating and places it.
 */
#include "Trick/Trick17.h"

#include <cstring>

#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "engine/Log.h"

using namespace engine;

bool Trick17A::init() {
    if (!Layer::init()) return false;
    common::Sounds::preloadBgm(kRockSound);
    schedule([this](float dt) { aUpdate(dt); }, "aUpdate", 0);
    return true;
}

void Trick17A::onEnter() {
    Layer::onEnter();
    if (actionPoint_) target_ = actionPoint_->getPosition();
    stepY_ = 1;
    if (rock_) {
        // The rock climbs along the straight line through where it lies and the mouth.
        Vec2 r = rock_->getPosition();
        // The sideways step is run over rise: a rock at (100, 50) and a mouth at (300, 150) give
        // 200 / 100 = 2, so each frame moves it 2 across and 1 up. A dy of 0 would divide by zero.
        float dy = target_.y - r.y;
        if (dy != 0) {
            stepX_ = (target_.x - r.x) / dy;
        } else {
            stepX_ = 0;
            ENGINE_LOG("Trick17A: the rock lies level with the mouth; it can only go up and down");
        }
        ENGINE_LOG("x/y=%f", stepX_);
    }
    TiltInput::start(*this);
}

bool Trick17A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("catDoor", catDoor_);
    LAYOUT_MEMBER("tooth", tooth_);
    LAYOUT_MEMBER("rock", rock_);
    LAYOUT_MEMBER("actionPoint", actionPoint_);
    return false;
}

MenuCallback Trick17A::onResolveMenuSelector(Ref*, const char* name) {
    ENGINE_LOG("Trick17A: no menu selector %s", name);
    return nullptr;
}

ControlCallback Trick17A::onResolveControlSelector(Ref*, const char* name) {
    ENGINE_LOG("Trick17A: no control selector %s", name);
    return nullptr;
}

void Trick17A::aUpdate(float) {
    if (!roomShown() || solved_ || !rock_) return;

    Vec2 p = rock_->getPosition();
    bool moved = false;
    switch (tilt_.direction()) {
        case 1:
            rock_->setPosition(p.x + stepX_, p.y + stepY_);
            moved = true;
            break;
        case -1:
            rock_->setPosition(p.x - stepX_, p.y - stepY_);
            moved = true;
            break;
        default:
            break;
    }

    // Rolled off the left end: it waits at the edge, at the height where it first got there.
    if (rock_->getPositionX() < 0) {
        // Rolling from (1, 40) with a step of 2 gives (-1, 39), so 39 is kept and the rock sits at
        // (0, 39). Without the kept height, further tilting would lower it each frame while x
        // stayed at 0, taking it off its line.
        if (restHeight_ == 0) restHeight_ = rock_->getPositionY();
        rock_->setPosition(0, restHeight_);
    }

    // Starts the loop only when nothing is playing, or the sound would restart every frame.
    if (moved && !common::Sounds::isPlayBgm()) common::Sounds::playBgm(kRockSound, true);
    if (!moved && common::Sounds::isPlayBgm()) common::Sounds::stopBgm();

    Vec2 r = rock_->getPosition();
    // Both coordinates must be strictly greater, so landing exactly on the mouth point needs one
    // more step.
    if (!(r.x > target_.x && r.y > target_.y)) return;
    ENGINE_LOG("正解");
    stopAllActions();
    common::Sounds::stopBgm();
    common::Sounds::playSE("sounds/doorMonsterAttack.mp3");
    if (catDoor_) catDoor_->setSpriteFrame(std::string("a_doormonster2.png"));
    if (tooth_) tooth_->setVisible(false);
    rock_->setVisible(false);
    if (delegate_) delegate_->TrickCatActionSelector();
    if (delegate_) delegate_->TrickClearControlSelector();
    // Ends the work of aUpdate for good, so the ending runs once although the timer goes on.
    solved_ = true;
}

bool Trick17::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick17A, Trick17ALoader>("ccbi/trick_17_a.ccbi", "Trick17A");
    if (a) {
        AnimationManager* m = AnimationManager::of(a);
        a->setAnimationManager(m);
        if (m) {
            // The teeth keep chattering: the timeline starts over each time it ends, until the
            // monster has eaten (stopping the layer's actions stops it without a report).
            m->setCompletedCallback([m](const std::string& name) {
                if (name == "tooth") m->runAnimationsForSequenceNamed("tooth");
            });
            m->runAnimationsForSequenceNamed("tooth");
        }
    }
    return true;
}

void Trick17::assemble(StageComm& comm) {
    Trick17* t = Trick17::create();
    if (!t || !t->a) return;
    StageAssembly::place(comm, t->a, StagePlace::AMain);
    t->a->setDelegate(&comm);
}
