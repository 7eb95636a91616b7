/*
 * Fills the diary's board with cats and opens a cat's page when a cleared one is tapped. The
 * shared chooser code calls placeEntry() once for each entry while init() is still running. A
 * cleared entry becomes a button tagged with its number, and onBtn() later turns that tag and the
 * open tab into a diary page.
 */
#include "CatDiary.h"

#include <cstdio>

#include "CatDiaryDialog.h"
#include "DataManager.h"
#include "Sounds.h"
#include "engine/Log.h"

using namespace engine;

Scene* CatDiary::scene(int tab, int mode) {
    return Scene::createWith(CatDiary::create(tab, mode));
}

CatDiary* CatDiary::create(int tab, int mode) {
    auto* layer = new CatDiary();
    return autoreleased(layer, layer->init(tab, mode));
}

// With normalCleared_ at 7, entries 1 to 7 count as cleared and 8 does not. Special stages are
// asked for one at a time, so there may be gaps between them.
bool CatDiary::isCleared(int i) const {
    if (getTab() == 0) return i <= normalCleared_;
    return common::DataManager::sharedManager()->getSpecialClearStageNo(i);
}

bool CatDiary::init(int tab, int mode) {
    // Has to be read before initChooser(), which already asks isCleared() about the entries; at
    // its initial 0 the normal tab would show placeholders only.
    normalCleared_ = common::DataManager::sharedManager()->getNormalClearStageNo();
    return initChooser(
        tab, mode,
        {"ccbResources/other/catDiary", "diary_text.png", "diary_title.png", "CatDiary"});
}

void CatDiary::placeEntry(int i, Layer* page, float x, float y) {
    const bool normal = getTab() == 0;
    const char* icons = normal ? "ccbResources/cat/icon/icon_cat%02d.png"
                               : "ccbResources/cat/icon/icon_catsp%02d.png";
    NineSlice* background = NineSlice::createWithSpriteFrameName("diary_icon.png");
    if (!background) return;
    // An uncleared entry is added as a bare picture, with no button around it, so it never reaches
    // onBtn().
    if (!isCleared(i)) {
        createBtnCat(background, 0, icons);
        background->setPosition(x, y);
        page->addChild(background);
        return;
    }
    createBtnCat(background, i, icons);
    createBtnNumber(background, i, normal ? "no%d.png" : "sp%d.png");
    if (ControlButton* button = makeEntryButton(background, i)) {
        button->setPosition(x, y);
        page->addChild(button);
    }
}

void CatDiary::createBtnCat(NineSlice* background, int number, const char* format) {
    if (!background) return;
    Sprite* icon = nullptr;
    if (number != 0) {
        char path[64];
        std::snprintf(path, sizeof path, format, number);
        icon = Sprite::create(path);
        if (!icon) ENGINE_WARN("CatDiary: icon %s could not be loaded", path);
    } else {
        icon = Sprite::createWithSpriteFrameName("icon_cat00.png");
    }
    if (!icon) return;
    icon->setAnchorPoint(Vec2(0, 0));
    icon->setPosition(0, 0);
    background->addChild(icon);
}

void CatDiary::createBtnNumber(NineSlice* background, int number, const char* format) {
    if (!background) return;
    const Size size = background->getContentSize();
    // Both digits sit 27 below the top edge and 20 apart; cat 7 reads "07".
    putDigits(background, number, format, Vec2(size.width - 47, size.height - 27),
              Vec2(size.width - 27, size.height - 27), kNumberScale);
}

void CatDiary::onBtn(Ref* sender) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    if (CatDiaryDialog* page = CatDiaryDialog::createDialog(button->getTag(), getTab()))
        page->show();
    else
        ENGINE_WARN("CatDiary: the diary page could not be built");
}
