#include "Trick/kit/CatDoor.h"

#include <string>

#include "Sounds.h"
#include "StageAssembly.h"

void openCatDoor(engine::Sprite* door, engine::Node* keyhole, TrickDelegate* delegate) {
    common::Sounds::playSE("sounds/openDoorSe.mp3");
    if (keyhole) keyhole->setVisible(false);
    StageAssembly::loadDefaultAtlas();
    if (door) door->setSpriteFrame(std::string("room_a_catdoor2.png"));
    if (delegate) delegate->TrickClearControlSelector();
}

void showUnlockedKeyhole(engine::Sprite* keyhole) {
    StageAssembly::loadDefaultAtlas();
    if (keyhole) keyhole->setSpriteFrame(std::string("room_a_key2.png"));
}

void showLockedKeyhole(engine::Sprite* keyhole) {
    StageAssembly::loadDefaultAtlas();
    if (keyhole) keyhole->setSpriteFrame(std::string("room_a_key1.png"));
}
