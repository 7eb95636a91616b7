/*
 * Handles room A's controls: the light switch, the two rack drawers and the hint button. Layout
 * names are tried here first and then passed to Room. The light handler keeps its state in the
 * button's tag and reports it to the delegate, while the hint handler works on the containers set
 * from outside and on the enclosing Stage, skipping whichever of them is absent.
 */
#include "RoomA.h"

#include <cstring>

#include "Drawer.h"
#include "HintView.h"
#include "Sounds.h"
#include "Stage.h"
#include "StageComm.h"
#include "StageUi.h"
#include "engine/Director.h"

using namespace engine;

namespace {
constexpr int kHintViewTag = 11;
// The hint view counts as room A's close-up with this tag while it is open.
constexpr int kHintZoomTag = 100;
}  // namespace

bool RoomA::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("rackOpenBottom", rackOpenBottom_);
    LAYOUT_MEMBER("rackOpenTop", rackOpenTop_);
    LAYOUT_MEMBER("catDoorKeyhole", catDoorKeyhole_);
    LAYOUT_MEMBER("kingyo", kingyo_);
    LAYOUT_MEMBER("clearCat", clearCat_);
    return Room::onAssignMember(target, memberName, node);
}

ControlCallback RoomA::onResolveControlSelector(Ref* target, const char* name) {
    // Names meant for another target are refused before Room is asked.
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onLightBtn", onLightBtn);
    LAYOUT_SELECTOR("onHintBtn", onHintBtn);
    LAYOUT_SELECTOR("onRackBottomBtn", onRackBottomBtn);
    LAYOUT_SELECTOR("onRackTopBtn", onRackTopBtn);
    return Room::onResolveControlSelector(target, name);
}

void RoomA::onLightBtn(Ref* sender) {
    common::Sounds::playSE("sounds/lightSe.mp3");
    auto* sw = dynamic_cast<Node*>(sender);
    if (!sw) return;
    // Tag 1 becomes 0 and the delegate gets false; any other tag becomes 1 and gives true.
    int on = sw->getTag() == 1 ? 0 : 1;
    sw->setTag(on);
    if (delegate_) delegate_->RoomLightSelector(on == 1);
}

void RoomA::onRackTopBtn(Ref* sender) {
    toggleDrawer(sender, rackOpenTop_.get());
}
void RoomA::onRackBottomBtn(Ref* sender) {
    toggleDrawer(sender, rackOpenBottom_.get());
}

void RoomA::onHintBtn(Ref*) {
    common::Sounds::playSE("sounds/roomChange.mp3");
    Director& director = Director::instance();
    // The snapshot is made on first use and kept, so later presses show the same picture again.
    if (!backdrop_ && hint_) {
        Size win = director.getWinSize();
        // Drops any fraction of the window size, e.g. 640.5 becomes 640.
        Size whole(static_cast<float>(static_cast<int>(win.width)),
                   static_cast<float>(static_cast<int>(win.height)));
        backdrop_ = RenderTexture::create(whole);
        if (backdrop_) {
            // The snapshot's picture starts at the node's origin: the node at the window's
            // lower-left corner puts the picture's centre at the window's centre.
            backdrop_->setPosition(0, 0);
            // Captured before the room is hidden below, and before the snapshot joins the tree, so
            // it cannot contain itself.
            if (Scene* running = director.getRunningScene()) backdrop_->capture(running);
            hint_->addChild(backdrop_, 1);
        }
        hint_->addChild(ColorLayer::create(Color4B{0, 0, 0, 200}), 2);
    }
    if (hint_)
        if (auto* view = dynamic_cast<HintView*>(hint_->getChildByTag(kHintViewTag)))
            view->hintUnLockStatusCheck();

    if (auto* stage = findAncestor<Stage>()) {
        // Only the bar buttons and the noted close-up change here; the cat figure is hidden rather
        // than rescaled.
        stage->markZoomOpen(1, kHintZoomTag);
        if (StageComm* comm = stage->getStageComm())
            if (comm->getCatFigure()) comm->getCatFigure()->setVisible(false);
    }
    if (mainView_) mainView_->setVisible(false);
    if (zoom_) zoom_->setVisible(true);
    if (hint_) hint_->setVisible(true);
}
