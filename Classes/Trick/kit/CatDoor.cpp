/*
 * Changes the pictures of the cat door and its keyhole and plays the sounds and stars that go with
 * each change. The functions keep no state: what is locked or open shows only in the nodes passed
 * in. Frames are set by name, so each picture change loads the default atlas first.
 */
#include "Trick/kit/CatDoor.h"

#include <cmath>
#include <string>

#include "Sounds.h"
#include "StageAssembly.h"
#include "engine/Action.h"

void openCatDoor(engine::Sprite* door, engine::Node* keyhole, TrickDelegate* delegate) {
    common::Sounds::playSE("sounds/openDoorSe.mp3");
    if (keyhole) keyhole->setVisible(false);
    StageAssembly::loadDefaultAtlas();
    if (door) door->setSpriteFrame(std::string("room_a_catdoor2.png"));
    if (delegate) delegate->TrickClearControlSelector();
}

void showUnlockedKeyhole(engine::Sprite* keyhole) {
    StageAssembly::loadDefaultAtlas();
    if (!keyhole) return;
    keyhole->setSpriteFrame(std::string("room_a_key2.png"));
    sparkleAround(keyhole);
}

void sparkleAround(engine::Node* node) {
    using namespace engine;
    // The stars become siblings of the node, so without a parent there is nowhere to put them; the
    // check comes before the sound, so nothing is heard either.
    if (!node || !node->getParent()) return;
    common::Sounds::playSE(kUnlockSparkleSe);
    Node* parent = node->getParent();
    const Vec2 centre = node->getPosition();
    constexpr int kStars = 6;
    for (int i = 0; i < kStars; ++i) {
        Sprite* star = Sprite::createWithSpriteFrameName("unlock_sparkle.png");
        if (!star) return;
        parent->addChild(star, node->getZOrder() + 1);
        // The quarter step keeps the stars off the axes: they leave at 15, 75, 135 degrees and so
        // on. Even ones travel 52, odd ones 64.
        const float angle = 6.2831853f * (float(i) + 0.25f) / kStars;
        const float reach = 52 + 12 * float(i % 2);
        star->setPosition(centre);
        star->setScale(0.2f);
        // Starts are 0.04 s apart and each flight lasts 0.6 s, so the sixth star sets off at 0.2 s
        // and is hidden at 0.8 s.
        star->runAction(Actions::sequence(
            {Actions::delay(0.04f * float(i)),
             Actions::spawn(
                 {Actions::eased(Actions::moveBy(
                                     0.45f, Vec2(reach * std::cos(angle), reach * std::sin(angle))),
                                 Ease::Out),
                  Actions::scaleTo(0.3f, 1.2f + 0.4f * float(i % 2)), Actions::rotateBy(0.6f, 90),
                  Actions::sequence({Actions::delay(0.3f), Actions::fadeOut(0.3f)})}),
             Actions::hide()}));
    }
}

void showLockedKeyhole(engine::Sprite* keyhole) {
    StageAssembly::loadDefaultAtlas();
    if (keyhole) keyhole->setSpriteFrame(std::string("room_a_key1.png"));
}
