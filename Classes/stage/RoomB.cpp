#include "RoomB.h"

#include <cstring>

#include "Sounds.h"
#include "Stage.h"
#include "StageComm.h"
#include "StageUi.h"
#include "StageUiLayer.h"
#include "engine/Platform.h"

using namespace engine;

namespace {
constexpr int kRoomHTag = 99;
constexpr float kClockInterval = 30;
}  // namespace

bool RoomB::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("mainView", mainView_);
    LAYOUT_MEMBER("bg", bg_);
    LAYOUT_MEMBER("minuteHand", minuteHand_);
    LAYOUT_MEMBER("hourHand", hourHand_);
    LAYOUT_MEMBER("hariBtn", hariBtn_);
    LAYOUT_MEMBER("window", window_);
    LAYOUT_MEMBER("bowl", bowl_);
    LAYOUT_MEMBER("clearControl", clearControl_);
    return false;
}

MenuCallback RoomB::onResolveMenuSelector(Ref*, const char*) { return nullptr; }

ControlCallback RoomB::onResolveControlSelector(Ref* target, const char* name) {
    if (target != this) return nullptr;
    if (!std::strcmp(name, "onHarigami")) return [this](Ref* s) { onHarigami(s); };
    if (!std::strcmp(name, "onClearStage"))
        return [this](Ref* s) {
            Node* comm = getParent();
            if (auto* stage = comm ? dynamic_cast<Stage*>(comm->getParent()) : nullptr)
                stage->onClearStage(s);
        };
    return nullptr;
}

float RoomB::minuteHandRotation(int minute) { return static_cast<float>(minute * 6 + 130); }

float RoomB::hourHandRotation(int hour, int minute) {
    return static_cast<float>((hour % 12) * 30 + 235 + (minute >= 30 ? 15 : 0));
}

void RoomB::updateClockRotate() {
    TimeOfDay now = Platform::instance().localTime();
    if (minuteHand_) minuteHand_->setRotation(minuteHandRotation(now.minute));
    if (hourHand_) hourHand_->setRotation(hourHandRotation(now.hour, now.minute));
}

void RoomB::onEnter() {
    Layer::onEnter();
    // The stage number is the item bar's: room, container, stage scene layer, item bar.
    int stageNo = 0;
    Node* comm = getParent();
    if (auto* stage = comm ? dynamic_cast<Stage*>(comm->getParent()) : nullptr)
        if (StageUi* ui = stage->getStageUi()) stageNo = ui->getStageNo();
    if (stageNo == -3) {
        if (minuteHand_) minuteHand_->setRotation(130);
        if (hourHand_) hourHand_->setRotation(235);
        return;
    }
    updateClockRotate();
    schedule([this](float) { updateClockRotate(); }, "clock", kClockInterval);
}

void RoomB::onHarigami(Ref*) {
    common::Sounds::playSE("sounds/roomChange.mp3");
    Node* commNode = getParent();
    auto* stage = commNode ? dynamic_cast<Stage*>(commNode->getParent()) : nullptr;
    if (stage) {
        if (StageUi* ui = stage->getStageUi()) {
            if (ui->getChangeRoomButton()) ui->getChangeRoomButton()->setVisible(false);
            if (ui->getBackButton()) ui->getBackButton()->setVisible(true);
        }
        if (StageComm* comm = stage->getStageComm())
            if (comm->getCatFigure()) comm->getCatFigure()->setScale(1.0f);
        stage->setZoomTag(kRoomHTag);
        stage->setZoomRoom(2);
    }
    if (zoom_) {
        zoom_->setVisible(true);
        if (Node* h = zoom_->getChildByTag(kRoomHTag)) h->setVisible(true);
    }
    if (mainView_) mainView_->setVisible(false);
}
