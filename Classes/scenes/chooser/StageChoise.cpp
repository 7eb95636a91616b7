#include "StageChoise.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "ChoiseBase.h"
#include "ChoiseBaseLayer.h"
#include "DataManager.h"
#include "GoogleAnalytics.h"
#include "OpeningAnimeScene.h"
#include "SceneLinks.h"
#include "Sounds.h"
#include "Stage.h"
#include "StageChoiseDialog.h"
#include "engine/Caches.h"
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

StageChoise::~StageChoise() {
    removeUnusedFramesAndTextures();
}

bool StageChoise::init(int tab, int mode) {
    if (!Layer::init()) return false;
    removeUnusedFramesAndTextures();

    ChoiseBaseLayer* frame = ChoiseBaseLayer::create(tab, mode);
    if (!frame || !frame->getChoiseBase()) {
        ENGINE_WARN("StageChoise: the chooser frame could not be built");
        return false;
    }
    choiseBase_ = frame->getChoiseBase();
    addChild(choiseBase_);

    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/other/stageChoise.plist",
                                                         "ccbResources/other/stageChoise.png");
    Layer* first = createPage();
    if (!first) return false;
    choiseBase_->addToBoard(first);
    choiseBase_->setPage(1, first);

    common::DataManager* data = common::DataManager::sharedManager();
    // A damaged save (a negative count) must not lock stage 1.
    const int limit = std::max(
        0, tab == 0 ? data->getNormalClearStageNo() : kGroupSize * data->getSpecialStatus());
    choiseBase_->placeEntries(
        [this] { return createPage(); },
        [&](int i, Layer* page, float x, float y) { placeEntry(i, page, x, y, tab, limit); });

    if (Sprite* message = choiseBase_->getCatMessage())
        message->setSpriteFrame(std::string("select_text.png"));
    if (Sprite* title = choiseBase_->getTitle())
        title->setSpriteFrame(std::string("select_title.png"));
    return true;
}

Layer* StageChoise::createPage() {
    Layer* page = Layer::create();
    if (page) page->setAnchorPoint(Vec2(0, 1));
    return page;
}

ControlButton* StageChoise::makeStageButton(int i, const char* format, int tag) {
    NineSlice* background = NineSlice::createWithSpriteFrameName("stage_icon.png");
    if (!background) return nullptr;
    createBtnNumber(background, i, format);
    ControlButton* button = ControlButton::create(background);
    if (!button) return nullptr;
    button->setPreferredSize(Size(kButtonWidth, kButtonHeight));
    button->setTouchUpInside([this](Ref* s) { onBtn(s); });
    button->setSelectorName("onBtn");
    button->setTag(tag);
    return button;
}

void StageChoise::placeEntry(int i, Layer* page, float x, float y, int tab, int limit) {
    if (tab == 0) {
        if (i > limit + 1) {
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
    if (i <= limit) {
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
    if (i % kGroupSize == 0) {
        NineSlice* cover = NineSlice::createWithSpriteFrameName("lockcover.png");
        ControlButton* button = cover ? ControlButton::create(cover) : nullptr;
        if (!button) return;
        button->setPreferredSize(Size(kCoverWidth, kCoverHeight));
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
    const int n = std::abs(number);
    char name[32];
    std::snprintf(name, sizeof name, format, n / 10 % 10);
    Sprite* tens = Sprite::createWithSpriteFrameName(name);
    std::snprintf(name, sizeof name, format, n % 10);
    Sprite* ones = Sprite::createWithSpriteFrameName(name);
    const Size size = background->getContentSize();
    if (tens) {
        background->addChild(tens);
        tens->setPosition(size.width * 0.5f - 13, size.height * 0.5f);
    }
    if (ones) {
        background->addChild(ones);
        ones->setPosition(size.width * 0.5f + 7, size.height * 0.5f);
    }
}

void StageChoise::onEnter() {
    Layer::onEnter();
    ext::GoogleAnalytics::trackView("StageChoise");
    setKeypadEnabled(true);
}

void StageChoise::onExit() {
    TouchDispatcher::instance().removeHandler(this);
    Layer::onExit();
}

void StageChoise::keyBackClicked() {
    SceneLinks::openTitle();
}

void StageChoise::onBtn(Ref* sender) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    auto* button = dynamic_cast<Node*>(sender);
    if (!button) return;
    const int stageNo = button->getTag();
    // Stage 1 always begins with the opening story, which then leads into the stage.
    Scene* next = stageNo == 1 ? OpeningAnimeScene::scene() : Stage::scene(stageNo);
    if (next)
        Director::instance().replaceScene(next);
    else
        ENGINE_WARN("StageChoise: stage %d could not be built", stageNo);
}

void StageChoise::onUnlockBtn(Ref* sender) {
    common::Sounds::playSE("sounds/commBtnSe.mp3");
    auto* cover = dynamic_cast<Node*>(sender);
    if (!cover) return;
    if (StageChoiseDialog* dialog = StageChoiseDialog::createDialog(cover->getTag()))
        dialog->show();
    else
        ENGINE_WARN("StageChoise: the unlock dialog could not be built");
}
