#include "StageLook.h"

#include <cstdio>

#include "RoomA.h"
#include "RoomB.h"
#include "engine/Caches.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

const char* const kSharedA = "ccbResources/room/room_a_bg.png";
const char* const kSharedB = "ccbResources/room/room_b_bg.png";

// Puts the picture on the sprite, whole; false when it is missing or unreadable.
bool show(Sprite* sprite, const std::string& path) {
    if (!sprite || path.empty() || !Resources::instance().exists(path)) return false;
    Texture* tex = TextureCache::instance().addImage(path);
    if (!tex) {
        ENGINE_LOG("StageLook: cannot read %s", path.c_str());
        return false;
    }
    sprite->setSpriteFrame(SpriteFrame::createWithTexture(tex, path));
    return true;
}

std::string picture(const char* kind, int stageNo) {
    std::string k = StageLook::key(stageNo);
    return k.empty() ? std::string() : "ccbResources/room/stage/" + std::string(kind) + "_" + k + ".png";
}

}  // namespace

namespace StageLook {

std::string key(int stageNo) {
    char buf[8];
    if (stageNo >= 1 && stageNo <= 20) std::snprintf(buf, sizeof buf, "%02d", stageNo);
    else if (stageNo <= -1 && stageNo >= -5) std::snprintf(buf, sizeof buf, "sp%d", -stageNo);
    else return {};
    return buf;
}

void dress(RoomA& room, int stageNo) {
    if (!show(room.getBg(), picture("a", stageNo))) show(room.getBg(), kSharedA);
}

void dress(RoomB& room, int stageNo) {
    if (!show(room.getBg(), picture("b", stageNo))) show(room.getBg(), kSharedB);
    // The window keeps its place and size; only the picture in the frame changes.
    show(room.getWindow(), picture("window", stageNo));
}

}  // namespace StageLook
