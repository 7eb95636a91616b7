/*
 * Shows a stage's hints and sells them for bells. The layout reader first assigns the offers and
 * text areas; the stage number must then be set before the texts are loaded and the stored status
 * is applied, since both look it up. A tap on an offer either closes the view through the room
 * delegate or buys, which stores the new status, swaps the visible parts, takes the bell and tells
 * the navigation delegate.
 */
#include "HintView.h"

#include <cstdio>
#include <cstring>

#include "DataManager.h"
#include "GoogleAnalytics.h"
#include "Sounds.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Plist.h"

using namespace engine;

namespace {
// Hint texts wrap inside the view's paper; the heading lines stay as they are.
constexpr float kTextWidth = 500;
constexpr int kCloseRoom = 1;
// The same tag as closeup::kHint, under which the hint view's container sits.
constexpr int kCloseTag = 100;
}  // namespace

bool HintView::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("normalHint", normalHint_);
    LAYOUT_MEMBER("extremeHint", extremeHint_);
    LAYOUT_MEMBER("normalHintArea", normalArea_);
    LAYOUT_MEMBER("extremeHintArea", extremeArea_);
    return false;
}

// Answers only for selectors aimed at this view itself, not at another target in the layout.
MenuCallback HintView::onResolveMenuSelector(Ref* target, const char* name) {
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onAlert", onAlert);
    LAYOUT_SELECTOR("onExtremeAlert", onExtremeAlert);
    return nullptr;
}

void HintView::addText(Layer* area, const std::string& text) {
    if (!area) return;
    Label* label = Label::create(text, "HiraKakuProN-W6", 22, Size(kTextWidth, 0), TextAlign::Left);
    // The label's top-left corner is pinned to the area's origin, so a longer text grows
    // downwards.
    label->setAnchorPoint(Vec2(0, 1));
    label->setColor(Color3B{0, 0, 0});
    label->setAlignment(TextAlign::Left);
    area->addChild(label);
    label->setPosition(0, 0);
}

void HintView::setHintTexts() {
    char key[16];
    std::snprintf(key, sizeof key, "%d", stageNo_);
    // Both texts start as the fallback, so an unreadable list or an absent stage still fills the
    // areas.
    std::string normal = kMissingHint, extreme = kMissingHint;
    std::shared_ptr<const PlistValue> list = PlistValue::loadShared("hint.plist");
    if (!list || !list->isDict()) {
        ENGINE_WARN("HintView: hint.plist could not be read");
    } else if (!list->has(key)) {
        ENGINE_WARN("HintView: hint.plist has no entry for stage %s", key);
    } else {
        const PlistValue& entry = (*list)[key];
        normal = entry["normal-hint"].asString(kMissingHint);
        extreme = entry["extreme-hint"].asString(kMissingHint);
    }
    // Every call adds new labels without removing earlier ones, so texts are loaded once per view.
    addText(normalArea_.get(), kNormalHeading + normal);
    addText(extremeArea_.get(), kExtremeHeading + extreme);
}

// Status 1 offers the extreme hint beside the normal text, 2 shows both texts with no offers, and
// any other value offers the normal hint.
void HintView::hintUnLockStatusCheck() {
    int status = common::DataManager::sharedManager()->getHintStatus(stageNo_);
    auto show = [](Node* n, bool v) {
        if (n) n->setVisible(v);
    };
    if (status == 1) {
        show(normalHint_.get(), false);
        show(extremeHint_.get(), true);
        show(normalArea_.get(), true);
    } else if (status == 2) {
        show(normalHint_.get(), false);
        show(extremeHint_.get(), false);
        show(normalArea_.get(), true);
        show(extremeArea_.get(), true);
    } else {
        show(normalHint_.get(), true);
        show(extremeHint_.get(), false);
    }
}

bool HintView::buy(int status, const char* label) {
    common::DataManager* data = common::DataManager::sharedManager();
    // Checked before anything changes, so without a bell the status, the view and the count stay
    // as they were.
    if (data->getSuzuCount() < 1) return false;
    data->setHintStatus(stageNo_, status);
    if (status == 1) {
        if (normalArea_) normalArea_->setVisible(true);
        if (normalHint_) normalHint_->setVisible(false);
        if (extremeHint_) extremeHint_->setVisible(true);
    } else {
        // The normal area needs no change here, because the extreme offer is shown only once the
        // normal text is.
        if (extremeArea_) extremeArea_->setVisible(true);
        if (normalHint_) normalHint_->setVisible(false);
        if (extremeHint_) extremeHint_->setVisible(false);
    }
    data->addSuzu(-1);
    // Comes after the bell is taken, so the navigation refreshes from the reduced count.
    if (navi_) navi_->updatePoint();
    char action[32];
    // Special stages have numbers below 1, and the sign is dropped for the report: -5 becomes
    // "SP_STAGE_5", while 3 becomes "STAGE_3".
    if (stageNo_ < 1)
        std::snprintf(action, sizeof action, "SP_STAGE_%d", -stageNo_);
    else
        std::snprintf(action, sizeof action, "STAGE_%d", stageNo_);
    ext::GoogleAnalytics::trackEvent("Hint", action, label, 0);
    return true;
}

void HintView::onAlert(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    // A sender that is not a node counts as a refusal and closes the view, so a bell is spent only
    // on an explicit tag 1.
    if (!item || item->getTag() != 1) {
        ENGINE_LOG("ノーマルヒント みない。");
        common::Sounds::playSE("sounds/commBtnSe.mp3");
        if (delegate_) delegate_->RoomCloseZoomZelector(kCloseRoom, kCloseTag);
        return;
    }
    ENGINE_LOG("ノーマルヒント 鈴を使ってみる");
    common::Sounds::playSE("sounds/hintSe.mp3");
    buy(1, "USE_NORMAL_HINT");
}

void HintView::onExtremeAlert(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    if (!item || item->getTag() != 1) {
        ENGINE_LOG("究極ヒント みない。");
        common::Sounds::playSE("sounds/commBtnSe.mp3");
        if (delegate_) delegate_->RoomCloseZoomZelector(kCloseRoom, kCloseTag);
        return;
    }
    ENGINE_LOG("究極ヒント 鈴を使ってみる");
    common::Sounds::playSE("sounds/hintSe.mp3");
    // Status 2 marks both hints as bought.
    buy(2, "USE_ULTIMATE_HINT");
}

void HintView::onExit() {
    // Cleared first, so nothing later in the exit can call back into the room.
    delegate_ = nullptr;
    removeAllChildren();
    Layer::onExit();
}
