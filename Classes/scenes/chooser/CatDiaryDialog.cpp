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
    if (!Layer::init()) return false;
    claimTouches();
    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/other/catDiary.plist",
                                                         "ccbResources/other/catDiary.png");
    const Size size = getContentSize();
    dimming_ = ColorLayer::create(Color4B{0, 0, 0, kDimAlpha}, size.width, size.height);
    if (!dimming_) return false;

    dialog_ = Sprite::createWithSpriteFrameName("diary_dialog.png");
    if (!dialog_) {
        ENGINE_WARN("CatDiaryDialog: frame diary_dialog.png is missing");
        return false;
    }
    dialog_->setAnchorPoint(Vec2(0.5f, 0.5f));
    dialog_->setPosition(size.width * 0.5f, size.height * 0.5f + 35);
    dimming_->addChild(dialog_.get());
    const Size picture = dialog_->getContentSize();

    char path[64];
    std::snprintf(path, sizeof path,
                  tab != 0 ? "ccbResources/cat/diary/diary_catsp%d.png"
                           : "ccbResources/cat/diary/diary_cat%d.png",
                  entryNo);
    cat_ = Sprite::create(path);
    if (cat_) {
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

void CatDiaryDialog::show() {
    if (dimming_ && !dimming_->getParent()) addChild(dimming_.get());
    ModalLayer::show();
}

void CatDiaryDialog::hide() {
    ModalLayer::hide();
}

void CatDiaryDialog::onEnter() {
    ModalLayer::onEnter();
}

void CatDiaryDialog::onExit() {
    ModalLayer::onExit();
}

void CatDiaryDialog::onBtn(Ref*) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    hide();
}
