/*
 * Builds one cat's diary page on the shared card and closes it again. initDialog() needs
 * initCard() to succeed first, because the cat picture and the close menu are both placed by the
 * size of the card picture and added to it. The page appears once the caller calls show(), and the
 * close item ends it through onBtn().
 */
#include "CatDiaryDialog.h"

#include <cstdio>

#include "Sounds.h"
#include "engine/Caches.h"
#include "engine/Log.h"

using namespace engine;

CatDiaryDialog* CatDiaryDialog::createDialog(int entryNo, int tab) {
    auto* dialog = new CatDiaryDialog();
    return autoreleased(dialog, dialog->initDialog(entryNo, tab));
}

bool CatDiaryDialog::initDialog(int entryNo, int tab) {
    // The page stands a little above the middle, leaving room for its close button below.
    if (!initCard("ccbResources/other/catDiary", "diary_dialog.png", kLift)) return false;
    const Size picture = dialog_->getContentSize();

    char path[64];
    std::snprintf(path, sizeof path,
                  tab != 0 ? "ccbResources/cat/diary/diary_catsp%d.png"
                           : "ccbResources/cat/diary/diary_cat%d.png",
                  entryNo);
    // A picture that cannot be loaded costs only a warning: the page still opens and can be
    // closed.
    cat_ = Sprite::create(path);
    if (cat_) {
        // Anchored by its top centre, the picture hangs from the card's upper edge whatever its
        // height.
        cat_->setAnchorPoint(Vec2(0.5f, 1));
        cat_->setPosition(picture.width * 0.5f, picture.height);
        dialog_->addChild(cat_);
    } else {
        ENGINE_WARN("CatDiaryDialog: picture %s could not be loaded", path);
    }

    closeItem_ = MenuItem::create(Sprite::createWithSpriteFrameName("diary_close.png"),
                                  Sprite::createWithSpriteFrameName("diary_close.png"), nullptr,
                                  [this](Ref* s) { onBtn(s); });
    if (!closeItem_) return false;
    closeItem_->setSelectorName("onBtn");
    Menu* menu = Menu::create();
    if (!menu) return false;
    menu->addChild(closeItem_.get());
    menu->alignItemsHorizontallyWithPadding(15);
    menu->setAnchorPoint(Vec2(0.5f, 1));
    menu->setPosition(picture.width * 0.5f, 0);
    dialog_->addChild(menu);
    return true;
}

void CatDiaryDialog::onBtn(Ref*) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    hide();
}
