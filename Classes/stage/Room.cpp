/*
 * Resolves the layout names shared by both rooms, as the fallback for names a derived room has not
 * taken.
 */
#include "Room.h"

#include <cstring>

#include "Stage.h"

using namespace engine;

bool Room::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("mainView", mainView_);
    LAYOUT_MEMBER("bg", bg_);
    LAYOUT_MEMBER("clearControl", clearControl_);
    return false;
}

ControlCallback Room::onResolveControlSelector(Ref* target, const char* name) {
    // The stage is searched for when the control fires, so the layout can be read before the room
    // has one.
    if (target == this && !std::strcmp(name, "onClearStage"))
        return [this](Ref* s) {
            // The clear control belongs to the stage scene layer.
            if (auto* stage = findAncestor<Stage>()) stage->onClearStage(s);
        };
    return nullptr;
}
