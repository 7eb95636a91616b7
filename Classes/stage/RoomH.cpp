/*
 * Binds the close-up's sprites and, on exit, lets go of delegate and children before the base
 * class exits.
 */
#include "RoomH.h"

using namespace engine;

bool RoomH::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("bg", bg_);
    LAYOUT_MEMBER("harigami", harigami_);
    LAYOUT_MEMBER("gabyou", gabyou_);
    return false;
}

void RoomH::onExit() {
    delegate_ = nullptr;
    removeAllChildren();
    Layer::onExit();
}
