/*
 * Builds the contents of one stage's room container and routes calls between its puzzle layers,
 * its rooms and the stage scene layer. The parts that need only the stage number are made in
 * init(). The close-up containers, the puzzle, the overlays and the hint view wait for the first
 * onEnter(), because the hint view needs a Stage ancestor. Rooms, sprites and overlays may be
 * missing when a resource cannot be read, so the code checks for null before using them. The scene
 * layer, not this class, knows which close-up is open, and the closing methods ask it.
 */
#include "StageComm.h"

#include <cmath>
#include <cstdio>

#include "CloseUpTags.h"
#include "GameSetting.h"
#include "HintView.h"
#include "RoomA.h"
#include "RoomB.h"
#include "RoomH.h"
#include "Sounds.h"
#include "Stage.h"
#include "StageAssembly.h"
#include "StageLook.h"
#include "StageNavi.h"
#include "StageNaviLayer.h"
#include "StageUi.h"
#include "engine/Action.h"
#include "engine/Caches.h"
#include "engine/Director.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Touch.h"

using namespace engine;

namespace {
// The loader library knows just this one class, so the layout's root must be of that class. A
// failed read and a root of another type both end as nullptr with a log line. The callers store
// the result in a RefPtr member at once, which keeps the room alive even when it gets no parent.
template <class T, class L>
T* readRoom(const char* path, const char* className) {
    LoaderLibrary lib;
    lib.registerLoader(className, std::make_unique<L>());
    RefPtr<LayoutReader> reader = LayoutReader::create(&lib);
    T* room = dynamic_cast<T*>(reader->readNodeGraphFromFile(path));
    if (!room) ENGINE_WARN("StageComm: %s gave no %s", path, className);
    return room;
}

// Black at alpha 200 of 255 leaves roughly a fifth of the picture showing through. Overlays start
// hidden, so a stage begins with the light on.
ColorLayer* makeOverlay() {
    ColorLayer* l = ColorLayer::create(Color4B{0, 0, 0, 200});
    l->setVisible(false);
    return l;
}

// Tag of the hint view inside its container, and of the container inside room A's close-ups.
constexpr int kHintViewTag = 11;
constexpr int kHintContainerTag = closeup::kHint;
constexpr int kRoomHTag = closeup::kPoster;
}  // namespace

// The stage number must be set before init() runs, since init() already picks the room pictures by
// it.
StageComm* StageComm::create(int stageNo) {
    auto* c = new StageComm();
    c->stageNo_ = stageNo;
    return autoreleased(c, c->init());
}

StageComm::~StageComm() = default;

Stage* StageComm::getStage() const {
    return findAncestor<Stage>();
}

bool StageComm::init() {
    if (!Layer::init()) return false;
    // Paired with removeHandler() in onExit().
    TouchDispatcher::instance().addTargetedHandler(this, 0, false);

    roomA_ = readRoom<RoomA, RoomALoader>("ccbi/stage_comm_a.ccbi", "RoomA");
    if (roomA_) {
        roomA_->setDelegate(this);
        StageLook::dress(*roomA_, stageNo_);
        addChild(roomA_);
    }
    roomB_ = readRoom<RoomB, RoomBLoader>("ccbi/stage_comm_b.ccbi", "RoomB");
    if (roomB_) {
        roomB_->setDelegate(this);
        StageLook::dress(*roomB_, stageNo_);
        addChild(roomB_);
    }

    hand_ = Sprite::createWithSpriteFrameName("ui/hand.png");
    // An empty sprite stands in for a missing frame, so the setters below need no null check. The
    // cat, its dark copy and the bubble do the same.
    if (!hand_) hand_ = Sprite::create();
    addChild(hand_);
    hand_->setVisible(false);
    // The finger's position falls at 65% of the picture's height, horizontally centred.
    hand_->setAnchorPoint(Vec2(0.5f, 0.65f));

    comment_ = Layer::create();
    addChild(comment_);
    comment_->setPosition(0, 0);
    comment_->setVisible(false);

    cat_ = Sprite::createWithSpriteFrameName("cat.png");
    if (!cat_) cat_ = Sprite::create();
    addChild(cat_);
    cat_->setScale(kCatFigureScale);
    // Anchored at the bottom centre, so a change of scale between room and close-up keeps the
    // figure standing on the same spot.
    cat_->setAnchorPoint(Vec2(0.5f, 0));
    cat_->setPosition(getContentSize().width / 2, 200);

    // The same picture tinted black at the overlays' opacity, laid exactly over the cat. As its
    // child it follows the cat's position, scale and visibility; RoomLightSelector() shows it in
    // the dark.
    darkCat_ = Sprite::createWithSpriteFrameName("cat.png");
    if (!darkCat_) darkCat_ = Sprite::create();
    cat_->addChild(darkCat_);
    darkCat_->setColor(Color3B{0, 0, 0});
    darkCat_->setOpacity(200);
    darkCat_->setAnchorPoint(Vec2(0, 0));
    darkCat_->setPosition(0, 0);
    darkCat_->setVisible(false);

    bubble_ = Sprite::createWithSpriteFrameName("action.png");
    if (!bubble_) bubble_ = Sprite::create();
    cat_->addChild(bubble_);
    // In the cat's own coordinates, so the offset shrinks with the figure: at scale 0.65, 254.9
    // across becomes about 166.
    bubble_->setPosition(254.9f, 149.8f);
    bubble_->setVisible(false);
    return true;
}

void StageComm::onEnter() {
    Layer::onEnter();
    if (assembled_) return;  // the stage is assembled once, on the first entry
    assembled_ = true;

    // Room A's way out starts hidden until TrickClearControlSelector() shows it. Room B's is only
    // tagged here and keeps the visibility its layout gave it. The tag is the stage number, which
    // is negative for special stages.
    if (roomA_ && roomA_->getClearControl()) {
        roomA_->getClearControl()->setVisible(false);
        roomA_->getClearControl()->setTag(stageNo_);
    }
    if (roomB_ && roomB_->getClearControl()) roomB_->getClearControl()->setTag(stageNo_);
    initClearCat(stageNo_);
    changeShowRoom(1);

    // The close-up containers must exist before the steps below, which put the poster, the
    // overlays and the hint view into them.
    if (roomA_) {
        Layer* zoomA = Layer::create();
        roomA_->setZoomContainer(zoomA);
        roomA_->addChild(zoomA);
        zoomA->setVisible(false);
    }
    if (roomB_) {
        Layer* zoomB = Layer::create();
        roomB_->setZoomContainer(zoomB);
        roomB_->addChild(zoomB);
        zoomB->setVisible(false);
    }

    roomH_ = readRoom<RoomH, RoomHLoader>("ccbi/stage_comm_h.ccbi", "RoomH");
    if (roomH_) {
        roomH_->setVisible(false);
        // The tag lets moreZoomNowClose() find the poster like other close-ups of room B.
        if (roomB_ && roomB_->getZoomContainer())
            roomB_->getZoomContainer()->addChild(roomH_, 2, kRoomHTag);
    }

    // The order matters: dressCloseUps() only reaches close-ups that are already in the
    // containers, and the dark-only layers added by createLightOffView() need the overlays built
    // there. The hint container joins afterwards, so it is not dressed.
    StageAssembly::assemble(*this, stageNo_);
    if (roomA_) StageLook::dressCloseUps(roomA_->getZoomContainer(), stageNo_);
    if (roomB_) StageLook::dressCloseUps(roomB_->getZoomContainer(), stageNo_);
    createLightOffView();

    if (roomA_ && roomA_->getZoomContainer()) {
        Layer* hintContainer = Layer::create();
        roomA_->setHintContainer(hintContainer);
        hintContainer->setZOrder(20);
        hintContainer->setVisible(false);
        LoaderLibrary lib;
        lib.registerLoader("HintView", std::make_unique<HintViewLoader>());
        RefPtr<LayoutReader> reader = LayoutReader::create(&lib);
        auto* view = dynamic_cast<HintView*>(reader->readNodeGraphFromFile("ccbi/HintView.ccbi"));
        if (view) {
            view->setStageNo(stageNo_);
            view->setZOrder(10);
            view->setTag(kHintViewTag);
            view->setDelegate(this);
            Stage* s = getStage();
            StageNaviLayer* naviLayer = s ? s->getNaviLayer() : nullptr;
            // Null when there is no stage or navigation layer.
            view->setNaviDelegate(naviLayer ? naviLayer->getStageNavi() : nullptr);
            hintContainer->addChild(view, 10, kHintViewTag);
        } else {
            ENGINE_WARN("StageComm: ccbi/HintView.ccbi gave no hint view");
        }
        // Under its own tag in room A's container, the hint view can be closed as a close-up of
        // room 1.
        roomA_->getZoomContainer()->addChild(hintContainer, 20, kHintContainerTag);
        // Done last, once the view has its stage number and delegates and hangs in the tree.
        if (view) view->setHintTexts();
    }
}

// The delegate is dropped first, so a callback made while the children are being removed does not
// reach the stage. The RefPtr members still hold their nodes until the container is destroyed.
void StageComm::onExit() {
    delegate_ = nullptr;
    removeAllChildren();
    TouchDispatcher::instance().removeHandler(this);
    Layer::onExit();
}

// Stage 7 reads cat_7.png and stage -3 reads cat_sp3.png; unlike StageLook::key(), the number is
// not padded with a zero. When the picture cannot be read, both sprites keep what their layouts
// gave them.
void StageComm::initClearCat(int stageNo) {
    char path[64];
    if (stageNo >= 1)
        std::snprintf(path, sizeof path, "ccbResources/cat/cat_%d.png", stageNo);
    else
        std::snprintf(path, sizeof path, "ccbResources/cat/cat_sp%d.png", -stageNo);
    Texture* tex = TextureCache::instance().addImage(path);
    if (!tex) {
        ENGINE_WARN("StageComm: no cat picture %s", path);
        return;
    }
    // The whole picture, whatever its size: the cats are not all drawn on one canvas size.
    if (roomA_ && roomA_->getClearCat())
        roomA_->getClearCat()->setSpriteFrame(SpriteFrame::createWithTexture(tex, path));
    if (roomB_ && roomB_->getClearCat())
        roomB_->getClearCat()->setSpriteFrame(SpriteFrame::createWithTexture(tex, path));
}

// The value is stored as passed, so getShowRoomNo() can return something other than 1 or 2.
void StageComm::changeShowRoom(int room) {
    showRoomNo_ = room;
    bool showA = room != 2;
    if (roomA_) roomA_->setVisible(showA);
    if (roomB_) roomB_->setVisible(!showA);
    if (room != 1 && room != 2 && roomH_) roomH_->setVisible(false);
}

// Hides both the tagged close-up and its container: were the close-up left visible, it would
// reappear with the container when another one is opened. Without a stage nothing changes.
void StageComm::moreZoomNowClose() {
    Stage* s = getStage();
    if (!s) return;
    int tag = s->getZoomTag();
    Layer* zoom = nullptr;
    Layer* main = nullptr;
    if (s->getZoomRoom() == 1) {
        if (roomA_) zoom = roomA_->getZoomContainer(), main = roomA_->getMainView();
    } else {
        if (roomB_) zoom = roomB_->getZoomContainer(), main = roomB_->getMainView();
    }
    if (zoom) {
        if (Node* shown = zoom->getChildByTag(tag)) shown->setVisible(false);
        zoom->setVisible(false);
    }
    if (main) main->setVisible(true);
}

void StageComm::closeZoom() {
    moreZoomNowClose();
    Stage* s = getStage();
    if (StageUi* ui = s ? s->getStageUi() : nullptr) {
        if (ui->getChangeRoomButton()) ui->getChangeRoomButton()->setVisible(true);
        if (ui->getBackButton()) ui->getBackButton()->setVisible(false);
    }
    if (cat_) {
        cat_->setVisible(true);
        cat_->setScale(kCatFigureScale);
    }
}

// Must run after the close-up containers and room H exist, as a missing parent simply gets no
// overlay. Each overlay is handed to its room, where RoomLightSelector() looks it up.
void StageComm::createLightOffView() {
    float height = getContentSize().height;
    if (roomA_ && roomA_->getMainView()) {
        ColorLayer* main = makeOverlay();
        main->setAnchorPoint(Vec2(0, 1));
        if (Sprite* glow = Sprite::createWithSpriteFrameName("light_off.png")) {
            glow->setIgnoreAnchorPointForPosition(true);
            glow->setAnchorPoint(Vec2(0, 1));
            // Keeps a picture 1136 high flush with the top edge: at a layer height of 960 it
            // starts at -176, at 1136 it starts at 0.
            glow->setPosition(0, height - 1136);
            main->addChild(glow);
        }
        roomA_->getMainView()->addChild(main);
        roomA_->setMainLightOff(main);
    }
    if (roomA_ && roomA_->getZoomContainer()) {
        ColorLayer* zoom = makeOverlay();
        roomA_->getZoomContainer()->addChild(zoom);
        roomA_->setZoomLightOff(zoom);
    }
    if (roomB_ && roomB_->getMainView()) {
        ColorLayer* main = makeOverlay();
        roomB_->getMainView()->addChild(main);
        roomB_->setMainLightOff(main);
    }
    if (roomB_ && roomB_->getZoomContainer()) {
        ColorLayer* zoom = makeOverlay();
        roomB_->getZoomContainer()->addChild(zoom);
        roomB_->setZoomLightOff(zoom);
    }
    if (roomH_) {
        ColorLayer* h = makeOverlay();
        roomH_->addChild(h);
        roomH_->setLightOff(h);
    }
    StageAssembly::addDarkLayers(*this, stageNo_);
}

// The counter rises for switching on as well as off, and before the listener runs, so the first
// use reports 1. The listener is called last and finds the overlays already changed.
void StageComm::RoomLightSelector(bool lightOn) {
    bool dark = !lightOn;
    Node* overlays[] = {
        roomA_ ? roomA_->getMainLightOff() : nullptr, roomA_ ? roomA_->getZoomLightOff() : nullptr,
        roomB_ ? roomB_->getMainLightOff() : nullptr, roomB_ ? roomB_->getZoomLightOff() : nullptr,
        roomH_ ? roomH_->getLightOff() : nullptr,
    };
    for (Node* o : overlays)
        if (o) o->setVisible(dark);
    if (darkCat_) darkCat_->setVisible(dark);
    ++lightToggles_;
    if (lightSwitchListener_) lightSwitchListener_(*this, lightToggles_);
}

void StageComm::RoomCloseZoomZelector(int, int) {
    closeZoom();
}

void StageComm::TrickSelector(int itemNo) {
    // The bone is picked up without this sound. For other items it plays even when no delegate is
    // held.
    if (itemNo != GameSetting::ITEM_BONE) common::Sounds::playSE("sounds/ItemGetSe.mp3");
    if (delegate_) delegate_->StageItemGetSelector(itemNo);
}

void StageComm::TrickThrowAwayItemSelector(int itemNo) {
    if (delegate_) delegate_->StageThrowAwayItem(itemNo);
}

void StageComm::TrickClearControlSelector() {
    if (roomA_ && roomA_->getClearControl()) roomA_->getClearControl()->setVisible(true);
}
void StageComm::TrickNotClearControlSelector() {
    if (roomA_ && roomA_->getClearControl()) roomA_->getClearControl()->setVisible(false);
}
void StageComm::TrickClearBControlSelector() {
    if (roomB_ && roomB_->getClearControl()) roomB_->getClearControl()->setVisible(true);
}
void StageComm::TrickNotClearBControlSelector() {
    if (roomB_ && roomB_->getClearControl()) roomB_->getClearControl()->setVisible(false);
}

// Adds 30 degrees, taking off a full turn once the result would pass 594. From 560 the hand goes
// to 590; from 570 it would reach 600, so it goes to 240, which is the same direction. The cast
// drops any fraction of a degree.
void StageComm::TrickClockHourHandChangeSelector() {
    Sprite* hand = roomB_ ? roomB_->getHourHand() : nullptr;
    if (!hand) return;
    int h = static_cast<int>(hand->getRotation());
    hand->setRotation(static_cast<float>(h + 30 > 594 ? h - 330 : h + 30));
}

void StageComm::TrickCatActionSelector() {
    // The bubble is a child of the cat, so it would stay unseen while the cat is hidden.
    if (cat_) cat_->setVisible(true);
    if (bubble_)
        bubble_->runAction(
            Actions::sequence({Actions::show(), Actions::delay(0.8f), Actions::hide()}));
}

void StageComm::TrickCatActionStage11Selector() {
    if (!comment_) return;
    comment_->setVisible(true);
    comment_->runAction(
        Actions::sequence({Actions::show(), Actions::delay(1.5f), Actions::hide()}));
}

void StageComm::TrickSetZoomInfo(int room, int tag) {
    if (delegate_) delegate_->StageBackBtnEnableSelector(room, tag);
}

// The layer is set only by the stage that uses it, but the sound plays regardless. The flash grows
// to 5.5 times its scale in 0.2 seconds, holds for 0.8 and is hidden.
void StageComm::TrickStage19WhiteOutAnimeSelector() {
    if (whiteOut_)
        whiteOut_->runAction(Actions::sequence({Actions::show(), Actions::scaleBy(0.2f, 5.5f),
                                                Actions::delay(0.8f), Actions::hide()}));
    common::Sounds::playSE("sounds/explosionSe.mp3");
}

bool StageComm::onTouchBegan(Touch* t) {
    if (!hand_) return false;
    // Stops a fade still running from the previous touch, which would otherwise go on lowering the
    // opacity reset on the next line.
    hand_->stopAllActions();
    hand_->setOpacity(255);
    hand_->setVisible(true);
    hand_->setPosition(convertToNodeSpace(t->getLocation()));
    return true;
}

void StageComm::onTouchMoved(Touch* t) {
    if (hand_) hand_->setPosition(convertToNodeSpace(t->getLocation()));
}

// The fade leaves the hand's visible flag set with opacity at zero; the next touch restores the
// opacity.
void StageComm::onTouchEnded(Touch*) {
    if (hand_) hand_->runAction(Actions::fadeOut(0.5f));
}
