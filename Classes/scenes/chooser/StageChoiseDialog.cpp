/*
 * Sells one group of special stages from a small card. initDialog builds the card and keeps the
 * group number in the OK item's tag; onBtn reads it back, checks mayUnlock again, takes the bells,
 * saves the new status and opens a new stage selection. The saved status is a single count of open
 * groups, so groups can only be opened in order.
 */
#include "StageChoiseDialog.h"

#include <cstdio>

#include "DataManager.h"
#include "GoogleAnalytics.h"
#include "SceneLinks.h"
#include "Sounds.h"
#include "engine/Caches.h"
#include "engine/Log.h"

using namespace engine;

StageChoiseDialog* StageChoiseDialog::createDialog(int groupNo) {
    auto* dialog = new StageChoiseDialog();
    return autoreleased(dialog, dialog->initDialog(groupNo));
}

// With 2 groups open only group 3 passes; group 2 is already open and group 4 has to wait. The 0
// that onBtn uses for an unusable sender fails as long as the count is not negative.
bool StageChoiseDialog::isNextGroup(int groupNo) {
    return groupNo == common::DataManager::sharedManager()->getSpecialStatus() + 1;
}

bool StageChoiseDialog::mayUnlock(int groupNo) {
    return isNextGroup(groupNo) &&
           common::DataManager::sharedManager()->getSuzuCount() >= kUnlockCost;
}

bool StageChoiseDialog::initDialog(int groupNo) {
    if (!initCard("ccbResources/other/stageChoise", "select_dialog.png")) return false;
    const Size picture = dialog_->getContentSize();

    if (Sprite* text = Sprite::createWithSpriteFrameName("select_dialogtext.png")) {
        text->setAnchorPoint(Vec2(0.5f, 1));
        text->setPosition(picture.width * 0.5f, picture.height / 1.3f);
        dialog_->addChild(text);
    }

    okItem_ = MenuItem::create(Sprite::createWithSpriteFrameName("select_ok_off.png"),
                               Sprite::createWithSpriteFrameName("select_ok_on.png"), nullptr,
                               [this](Ref* s) { onBtn(s); });
    // "Not now" goes through the virtual hide(), so its sound plays.
    noItem_ = MenuItem::create(Sprite::createWithSpriteFrameName("select_no_off.png"),
                               Sprite::createWithSpriteFrameName("select_no_on.png"), nullptr,
                               [this](Ref*) { hide(); });
    // A card lacking either button is given up as a whole, because the player could not answer it
    // properly.
    if (!okItem_ || !noItem_) return false;
    okItem_->setTag(groupNo);
    // Named like the handlers they call, so that scripts and tree dumps can find them.
    okItem_->setSelectorName("onBtn");
    noItem_->setSelectorName("hide");

    Menu* menu = Menu::create();
    if (!menu) return false;
    menu->addChild(okItem_.get());
    menu->addChild(noItem_.get());
    menu->alignItemsHorizontallyWithPadding(15);
    menu->setAnchorPoint(Vec2(0.5f, 1));
    menu->setPosition(picture.width * 0.5f, 120);
    dialog_->addChild(menu);

    // This check only sets how OK looks and whether it can be chosen; onBtn decides again when it
    // is tapped.
    if (!mayUnlock(groupNo)) {
        // Shown pressed in and greyed: it cannot be chosen now.
        if (Sprite* pressed = Sprite::createWithSpriteFrameName("select_ok_on.png")) {
            pressed->setColor(Color3B{170, 170, 170});
            okItem_->setDisabledImage(pressed);
        }
        okItem_->setEnabled(false);
    }
    return true;
}

void StageChoiseDialog::hide() {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    ModalLayer::hide();
}

void StageChoiseDialog::onBtn(Ref* sender) {
    auto* item = dynamic_cast<Node*>(sender);
    const int groupNo = item ? item->getTag() : 0;
    // Saving the new status makes this group no longer the next one, so a second call for the same
    // group fails here and takes no more bells.
    if (mayUnlock(groupNo)) {
        common::DataManager* data = common::DataManager::sharedManager();
        data->addSuzu(-kUnlockCost);
        data->setSpecialStatus(groupNo);
        char label[64];
        // Group 2 is reported as stages 6 to 10: 5 x 2 - 5 + 1 = 6 and 5 x 2 = 10.
        std::snprintf(label, sizeof label, "SP_STAGE_%d-%d_LIBERATION",
                      kGroupSize * groupNo - kGroupSize + 1, kGroupSize * groupNo);
        ext::GoogleAnalytics::trackEvent("Stage", "SpStageLiberation", label, 0);
        ENGINE_LOG("StageChoiseDialog: special group %d released", groupNo);
        SceneLinks::openStageSelection(1);
    }
    // Reached after a refusal too, so the card closes and the button sound plays either way.
    hide();
}
