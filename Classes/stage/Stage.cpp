#include "Stage.h"

#include "ADG.h"
#include "DataManager.h"
#include "GameSetting.h"
#include "GoogleAnalytics.h"
#include "SceneLinks.h"
#include "Sounds.h"
#include "StageComm.h"
#include "StageNaviLayer.h"
#include "StageUi.h"
#include "StageUiLayer.h"
#include "engine/Caches.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
// Thumbnails of items 1..10 in an item-bar slot.
constexpr const char* kThumbnails[] = {
    "ccbResources/item/thumb/sam_catkey.png", "ccbResources/item/thumb/sam_driver.png",
    "ccbResources/item/thumb/sam_boxkey.png", "ccbResources/item/thumb/sam_kubiwa.png",
    "ccbResources/item/thumb/sam_fish.png",   "ccbResources/item/thumb/sam_kirihuki.png",
    "ccbResources/item/thumb/sam_kinoko.png", "ccbResources/item/thumb/sam_star.png",
    "ccbResources/item/thumb/sam_bone.png",   "ccbResources/item/thumb/sam_match.png",
};
constexpr const char* kNoItem = "ccbResources/item/thumb/noitem.png";
}  // namespace

Scene* Stage::scene(int stageNo) {
    Stage* layer = Stage::create(stageNo);
    if (!layer) return nullptr;
    Scene* s = Scene::create();
    layer->setStageNo(stageNo);
    s->addChild(layer);
    return s;
}

Stage* Stage::create(int stageNo) {
    auto* s = new Stage();
    s->stageNo_ = stageNo;
    return autoreleased(s, s->init());
}

Stage::~Stage() {
    NotificationCenter::instance().removeAllObservers(this);
    TextureCache::instance().removeUnusedTextures();
    SpriteFrameCache::instance().removeUnusedSpriteFrames();
}

bool Stage::init() {
    if (!Layer::init()) return false;
    removeUnusedFramesAndTextures();
    // The room container makes its hand pointer and cat figure from this atlas right away, and
    // the purge above may just have dropped it.
    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/default.plist",
                                                         "ccbResources/default.png");

    if (StageComm* comm = StageComm::create(stageNo_)) {
        comm_ = comm;
        addChild(comm);
        comm->setDelegate(this);
    }
    if (StageUiLayer* bar = StageUiLayer::create()) {
        itemBar_ = bar;
        if (StageUi* ui = bar->getStageUi()) ui->setDelegate(this);
        addChild(bar);
        if (StageUi* ui = bar->getStageUi()) ui->setStageNo(stageNo_);
    }
    if (StageNaviLayer* navi = StageNaviLayer::create(stageNo_)) {
        navi_ = navi;
        addChild(navi);
    }
    return true;
}

StageUi* Stage::getStageUi() const {
    return itemBar_ ? itemBar_->getStageUi() : nullptr;
}

std::string Stage::getItemPathName(int itemNo) {
    if (itemNo >= GameSetting::ITEM_FIRST && itemNo <= GameSetting::ITEM_LAST)
        return kThumbnails[itemNo - 1];
    return kNoItem;
}

void Stage::onEnter() {
    Layer::onEnter();
    ext::GoogleAnalytics::trackView("MainGame");
    setKeypadEnabled(true);
    if (common::Sounds::isPlayBgm()) common::Sounds::stopBgm();
    // A stage has no music of its own: whatever is on the channel is a puzzle's loop (a sliding
    // door, a humming dial, a rolling rock). Going to the background ends it; it would otherwise
    // sit paused and outlive the motion that started it.
    NotificationCenter::instance().addObserver(this, GameSetting::EVENT_ENTER_BACKGROUND,
                                               [](Ref*) { common::Sounds::stopBgm(); });
}

void Stage::onExit() {
    TouchDispatcher::instance().removeHandler(this);
    NotificationCenter::instance().removeObserver(this, GameSetting::EVENT_ENTER_BACKGROUND);
    // Leaving by any way (back key, the bar's buttons, the clear) ends a puzzle's loop, so the
    // next screen finds the channel idle and starts its own music.
    common::Sounds::stopBgm();
    ext::ADG::showBanner();
    Layer::onExit();
}

void Stage::keyBackClicked() {
    StageUi* ui = getStageUi();
    int n = ui ? ui->getStageNo() : stageNo_;
    SceneLinks::openStageSelection(n < 0 ? 1 : 0);
}

void Stage::StageItemGetSelector(int itemNo) {
    StageUi* ui = getStageUi();
    if (!ui) return;
    Sprite* thumb = Sprite::create(getItemPathName(itemNo));
    for (int slot = 1; slot <= 4; ++slot) {
        MenuItem* item = ui->getItemSlot(slot);
        if (!item || item->getTag() != 0) continue;
        item->setTag(itemNo);
        if (thumb) item->setNormalImage(thumb);
        return;
    }
    // All four slots are taken: the item is not kept.
}

void Stage::StageThrowAwayItem(int itemNo) {
    StageUi* ui = getStageUi();
    if (!ui) return;
    Sprite* empty = Sprite::create(kNoItem);
    for (int slot = 1; slot <= 4; ++slot) {
        MenuItem* item = ui->getItemSlot(slot);
        if (!item || item->getTag() != itemNo) continue;
        item->setTag(0);
        if (empty) item->setNormalImage(empty);
        break;
    }
    ui->setSelectedItemNo(0, Vec2(0, 0));
}

void Stage::markZoomOpen(int room, int tag) {
    if (StageUi* ui = getStageUi()) {
        if (ui->getChangeRoomButton()) ui->getChangeRoomButton()->setVisible(false);
        if (ui->getBackButton()) ui->getBackButton()->setVisible(true);
    }
    zoomRoom_ = room;
    zoomTag_ = tag;
}

void Stage::StageBackBtnEnableSelector(int room, int tag) {
    markZoomOpen(room, tag);
    if (comm_ && comm_->getCatFigure()) comm_->getCatFigure()->setScale(1.0f);
}

void Stage::StageUiChangeRoomSelector() {
    if (comm_) comm_->changeShowRoom(comm_->getShowRoomNo() == 1 ? 2 : 1);
}

void Stage::StageUiBackSelector() {
    if (comm_) comm_->closeZoom();
}

void Stage::onClearStage(Ref* sender) {
    common::Sounds::playSE("sounds/clearDoor.mp3");
    auto* node = dynamic_cast<Node*>(sender);
    int n = node ? node->getTag() : stageNo_;
    common::DataManager* data = common::DataManager::sharedManager();
    bool first = false;
    if (n < 0) {
        if (!data->getSpecialClearStageNo(-n)) {
            data->setSpecialClearStageNo(-n, true);
            data->addSuzu(1);
            first = true;
        }
    } else if (data->getNormalClearStageNo() < n) {
        data->setNormalClearStageNo(n);
        data->addSuzu(1);
        first = true;
    }
    SceneLinks::openResult(n, first);
}
