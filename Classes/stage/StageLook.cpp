#include "StageLook.h"

#include <algorithm>
#include <cstdio>

#include "RoomA.h"
#include "RoomB.h"
#include "engine/Caches.h"
#include "engine/Layer.h"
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

// A close-up shows a wall when it starts with a light plain layer (the door and box close-ups
// start with wood or metal colours, and keep them).
bool isWallColour(Color3B c) {
    return std::min({c.r, c.g, c.b}) >= 170;
}

// The picture as the layer's child over its whole rectangle: at one scale that covers it, or
// stretched to it.
enum class Fit { Cover, Stretch };
void lay(Node* layer, const std::string& path, Fit fit) {
    Sprite* paper = Sprite::create(path);
    if (!paper) return;
    const Size size = layer->getContentSize(), own = paper->getContentSize();
    if (own.width <= 0 || own.height <= 0) return;
    if (fit == Fit::Cover) {
        paper->setAnchorPoint(Vec2(0.5f, 0.5f));
        paper->setPosition(size.width / 2, size.height / 2);
        paper->setScale(std::max(size.width / own.width, size.height / own.height));
    } else {
        paper->setAnchorPoint(Vec2(0, 0));
        paper->setPosition(0, 0);
        paper->setScaleX(size.width / own.width);
        paper->setScaleY(size.height / own.height);
    }
    layer->addChild(paper);
}

std::string picture(const char* kind, int stageNo) {
    std::string k = StageLook::key(stageNo);
    return k.empty() ? std::string()
                     : "ccbResources/room/stage/" + std::string(kind) + "_" + k + ".png";
}

}  // namespace

namespace StageLook {

std::string key(int stageNo) {
    char buf[8];
    if (stageNo >= 1 && stageNo <= 20)
        std::snprintf(buf, sizeof buf, "%02d", stageNo);
    else if (stageNo <= -1 && stageNo >= -5)
        std::snprintf(buf, sizeof buf, "sp%d", -stageNo);
    else
        return {};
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

void dressCloseUps(Node* zoomContainer, int stageNo) {
    if (!zoomContainer) return;
    const std::string wall = picture("zoom_wall", stageNo), floor = picture("zoom_floor", stageNo);
    if (wall.empty() || !Resources::instance().exists(wall)) return;
    for (Node* closeUp : zoomContainer->getChildren()) {
        const auto& children = closeUp->getChildren();
        auto* back = children.empty() ? nullptr : dynamic_cast<ColorLayer*>(children[0]);
        if (!back || !isWallColour(back->getColor())) continue;
        lay(back, wall, Fit::Cover);
        auto* band = children.size() > 1 ? dynamic_cast<ColorLayer*>(children[1]) : nullptr;
        if (band && band->getPositionY() == 0 &&
            band->getContentSize().height < back->getContentSize().height)
            lay(band, floor, Fit::Stretch);
    }
}

}  // namespace StageLook
