#include "CatDiary.h"

#include <cstdio>
#include <cstdlib>

#include "CatDiaryDialog.h"
#include "ChoiseBase.h"
#include "ChoiseBaseLayer.h"
#include "DataManager.h"
#include "GoogleAnalytics.h"
#include "SceneLinks.h"
#include "Sounds.h"
#include "engine/Caches.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

Scene* CatDiary::scene(int tab, int mode) {
    return Scene::createWith(CatDiary::create(tab, mode));
}

CatDiary* CatDiary::create(int tab, int mode) {
    auto* layer = new CatDiary();
    return autoreleased(layer, layer->init(tab, mode));
}

CatDiary::~CatDiary() {
    removeUnusedFramesAndTextures();
}

bool CatDiary::isCleared(int i, int normalCleared) const {
    if (tab_ == 0) return i <= normalCleared;
    return common::DataManager::sharedManager()->getSpecialClearStageNo(i);
}

bool CatDiary::init(int tab, int mode) {
    if (!Layer::init()) return false;
    tab_ = tab;
    removeUnusedFramesAndTextures();

    ChoiseBaseLayer* frame = ChoiseBaseLayer::create(tab, mode);
    if (!frame || !frame->getChoiseBase()) {
        ENGINE_WARN("CatDiary: the chooser frame could not be built");
        return false;
    }
    choiseBase_ = frame->getChoiseBase();
    addChild(choiseBase_);

    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/other/catDiary.plist",
                                                         "ccbResources/other/catDiary.png");
    Layer* first = createPage();
    if (!first) return false;
    choiseBase_->addToBoard(first);
    choiseBase_->setPage(1, first);

    const char* digits = tab == 0 ? "no%d.png" : "sp%d.png";
    const char* icons = tab == 0 ? "ccbResources/cat/icon/icon_cat%02d.png"
                                 : "ccbResources/cat/icon/icon_catsp%02d.png";
    const int normalCleared = common::DataManager::sharedManager()->getNormalClearStageNo();
    choiseBase_->placeEntries([this] { return createPage(); },
                              [&](int i, Layer* page, float x, float y) {
                                  NineSlice* background =
                                      NineSlice::createWithSpriteFrameName("diary_icon.png");
                                  if (!background) return;
                                  if (!isCleared(i, normalCleared)) {
                                      createBtnCat(background, 0, icons);
                                      background->setPosition(x, y);
                                      page->addChild(background);
                                      return;
                                  }
                                  createBtnCat(background, i, icons);
                                  createBtnNumber(background, i, digits);
                                  ControlButton* button = ControlButton::create(background);
                                  if (!button) return;
                                  button->setPreferredSize(Size(kButtonWidth, kButtonHeight));
                                  button->setTouchUpInside([this](Ref* s) { onBtn(s); });
                                  button->setSelectorName("onBtn");
                                  button->setTag(i);
                                  button->setPosition(x, y);
                                  page->addChild(button);
                              });

    if (Sprite* message = choiseBase_->getCatMessage())
        message->setSpriteFrame(std::string("diary_text.png"));
    if (Sprite* title = choiseBase_->getTitle())
        title->setSpriteFrame(std::string("diary_title.png"));
    return true;
}

Layer* CatDiary::createPage() {
    Layer* page = Layer::create();
    if (page) page->setAnchorPoint(Vec2(0, 1));
    return page;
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
    const int n = std::abs(number);
    char name[32];
    std::snprintf(name, sizeof name, format, n / 10 % 10);
    Sprite* tens = Sprite::createWithSpriteFrameName(name);
    std::snprintf(name, sizeof name, format, n % 10);
    Sprite* ones = Sprite::createWithSpriteFrameName(name);
    const Size size = background->getContentSize();
    if (tens) {
        background->addChild(tens);
        tens->setScale(kNumberScale);
        tens->setPosition(size.width - 47, size.height - 27);
    }
    if (ones) {
        background->addChild(ones);
        ones->setScale(kNumberScale);
        ones->setPosition(size.width - 27, size.height - 27);
    }
}

void CatDiary::onEnter() {
    Layer::onEnter();
    ext::GoogleAnalytics::trackView("CatDiary");
    setKeypadEnabled(true);
}

void CatDiary::onExit() {
    TouchDispatcher::instance().removeHandler(this);
    Layer::onExit();
}

void CatDiary::keyBackClicked() {
    SceneLinks::openTitle();
}

void CatDiary::onBtn(Ref* sender) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    if (CatDiaryDialog* page = CatDiaryDialog::createDialog(button->getTag(), tab_))
        page->show();
    else
        ENGINE_WARN("CatDiary: the diary page could not be built");
}
