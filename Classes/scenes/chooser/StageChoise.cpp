/*
 * Fills the chooser frame with stage buttons and turns taps on them into scene changes. init reads
 * the saved progress once into limit_, and placeEntry decides from it what each entry becomes, so
 * progress saved later shows only in a newly made layer. The stage number travels in the button's
 * tag, negative for special stages: makeStageButton passes it on, and onBtn reads it back for
 * Stage::scene. A lock cover's tag holds a group number instead, which onUnlockBtn hands to the
 * dialog.
 */
#include "StageChoise.h"

#include <algorithm>

#include "DataManager.h"
#include "OpeningAnimeScene.h"
#include "Sounds.h"
#include "Stage.h"
#include "StageChoiseDialog.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

Scene* StageChoise::scene(int tab, int mode) {
    return Scene::createWith(StageChoise::create(tab, mode));
}

StageChoise* StageChoise::create(int tab, int mode) {
    auto* layer = new StageChoise();
    return autoreleased(layer, layer->init(tab, mode));
}

bool StageChoise::init(int tab, int mode) {
    // With 7 normal stages cleared the limit is 7; with 2 special groups open it is 5 x 2 = 10.
    common::DataManager* data = common::DataManager::sharedManager();
    // A damaged save (a negative count) must not lock stage 1.
    limit_ = std::max(
        0, tab == 0 ? data->getNormalClearStageNo() : kGroupSize * data->getSpecialStatus());
    // limit_ has to be set before this call, so that it is ready for any placeEntry call made
    // while the frame is set up.
    return initChooser(
        tab, mode,
        {"ccbResources/other/stageChoise", "select_text.png", "select_title.png", "StageChoise"});
}

// One number is enough on the normal tab, where everything up to limit_ counts as cleared. On the
// special tab limit_ only tells what is released, so each stage's own flag is asked.
bool StageChoise::isCleared(int i) const {
    if (getTab() == 0) return i <= limit_;
    return common::DataManager::sharedManager()->getSpecialClearStageNo(i);
}

// i stays positive for the digits and the clear check, while the tag may carry the special stages'
// minus sign. Returns nullptr when the icon frame is missing, and placeEntry then leaves that
// place empty.
ControlButton* StageChoise::makeStageButton(int i, const char* format, int tag) {
    NineSlice* background = NineSlice::createWithSpriteFrameName("stage_icon.png");
    if (!background) return nullptr;
    createBtnNumber(background, i, format);
    ControlButton* button = makeEntryButton(background, tag);
    if (button && isCleared(i)) stampCleared(button);
    return button;
}

void StageChoise::stampCleared(ControlButton* button) {
    Sprite* stamp = Sprite::createWithSpriteFrameName(kClearStamp);
    if (!stamp) return;
    // Over the top right corner, reaching a little past the edge, clear of the digits.
    const Size size = button->getPreferredSize();
    // On a button of 100 by 90 the stamp lands at (84, 74).
    stamp->setPosition(size.width - kStampInset, size.height - kStampInset);
    button->addChild(stamp, 1);
}

void StageChoise::placeEntry(int i, Layer* page, float x, float y) {
    if (getTab() == 0) {
        // One stage beyond the limit is still playable: with limit_ 7, stages 1 to 7 are stamped
        // buttons, 8 is a plain button and 9 gets the lock. With limit_ 0 only stage 1 is open.
        if (i > limit_ + 1) {
            if (Sprite* lock = Sprite::createWithSpriteFrameName("stage_lock.png")) {
                lock->setPosition(x, y);
                page->addChild(lock);
            }
        } else if (ControlButton* button = makeStageButton(i, "no%d.png", i)) {
            button->setPosition(x, y);
            page->addChild(button);
        }
        return;
    }
    if (i <= limit_) {
        if (ControlButton* button = makeStageButton(i, "sp%d.png", -i)) {
            button->setPosition(x, y);
            page->addChild(button);
        }
        return;
    }
    // Locked special stage: greyed, not a button; the cover over its row opens the unlock dialog.
    if (NineSlice* icon = NineSlice::createWithSpriteFrameName("stage_icon.png")) {
        createBtnNumber(icon, i, "sp%d.png");
        icon->setColor(Color3B{150, 150, 150});
        icon->setPosition(x, y);
        page->addChild(icon);
    }
    // One cover serves a whole row and is made along with the row's last stage: with limit_ 5,
    // stages 6 to 9 add only their icons, and stage 10 also adds the cover with tag 10 / 5 = 2.
    if (i % kGroupSize == 0) {
        NineSlice* cover = NineSlice::createWithSpriteFrameName("lockcover.png");
        ControlButton* button = cover ? ControlButton::create(cover) : nullptr;
        if (!button) return;
        button->setPreferredSize(Size(kCoverWidth, kCoverHeight));
        // The anchor at the middle of the left edge lets the cover span x 35 to 604, centred on
        // the row's y.
        button->setAnchorPoint(Vec2(0, 0.5f));
        button->setPosition(kCoverX, y);
        button->setTouchUpInside([this](Ref* s) { onUnlockBtn(s); });
        button->setSelectorName("onUnlockBtn");
        button->setTag(i / kGroupSize);
        button->setZoomOnTouchDown(false);
        page->addChild(button);
    }
}

void StageChoise::createBtnNumber(NineSlice* background, int number, const char* format) {
    if (!background) return;
    const Size size = background->getContentSize();
    // The two digit places are 20 apart: on an icon 80 wide they are at x 27 and 47.
    putDigits(background, number, format, Vec2(size.width * 0.5f - 13, size.height * 0.5f),
              Vec2(size.width * 0.5f + 7, size.height * 0.5f));
}

void StageChoise::onBtn(Ref* sender) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    // Special stage 1 arrives here as -1, so it does not match the test for 1 and opens without
    // the story.
    const int stageNo = button->getTag();
    // Stage 1 always begins with the opening story, which then leads into the stage.
    Scene* next = stageNo == 1 ? OpeningAnimeScene::scene() : Stage::scene(stageNo);
    if (next)
        Director::instance().replaceScene(next);
    else
        ENGINE_WARN("StageChoise: stage %d could not be built", stageNo);
}

// Every locked group's cover leads here, not just the next one's; the dialog itself checks whether
// the group may be opened and greys its OK if not.
void StageChoise::onUnlockBtn(Ref* sender) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    auto* cover = dynamic_cast<Node*>(sender);
    if (!cover) return;
    if (StageChoiseDialog* dialog = StageChoiseDialog::createDialog(cover->getTag()))
        dialog->show();
    else
        ENGINE_WARN("StageChoise: the unlock dialog could not be built");
}
