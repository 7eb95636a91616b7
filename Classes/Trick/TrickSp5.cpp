#include "Trick/TrickSp5.h"

#include <algorithm>
#include <cstring>

#include "CloseUpTags.h"
#include "Drawer.h"
#include "RoomA.h"
#include "RoomB.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CloseUp.h"
#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

namespace {

/// Shows room B's close-up `tag` in place of its main view (for layers outside the main view).
void showRoomBCloseUp(RoomB* room, int tag) {
    if (!room) return;
    if (room->getMainView()) room->getMainView()->setVisible(false);
    if (Layer* zoom = room->getZoomContainer()) {
        zoom->setVisible(true);
        if (Node* closeUp = zoom->getChildByTag(tag)) closeUp->setVisible(true);
    }
}

void hideCat(StageComm* comm) {
    if (comm && comm->getCatFigure()) comm->getCatFigure()->setVisible(false);
}

}  // namespace

// ---------------------------------------------------------------- the backdrop of the close-ups

RenderTexture* TrickSp5::addBackdrop(StageComm* comm, Layer* zoom, int shadeZ) {
    if (!zoom) return nullptr;
    Director& director = Director::instance();
    Size win = director.getWinSize();
    Size whole(float(int(win.width)), float(int(win.height)));
    RenderTexture* picture = RenderTexture::create(whole);
    bool taken = false;
    if (picture) {
        // The picture starts at the node's origin: at the window's lower-left corner its centre
        // is the window's centre.
        picture->setPosition(0, 0);
        // The paw under the finger is not part of the room.
        Sprite* hand = comm ? comm->getHandPointer() : nullptr;
        const bool handShown = hand && hand->isVisible();
        if (hand) hand->setVisible(false);
        if (Scene* running = director.getRunningScene()) taken = picture->capture(running);
        if (hand) hand->setVisible(handShown);
        if (taken) zoom->addChild(picture, 1);
    }
    zoom->addChild(ColorLayer::create(Color4B{0, 0, 0, 200}), shadeZ);
    return taken ? picture : nullptr;
}

// ---------------------------------------------------------------- room A

bool TrickSp5A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("rackOpenTop", rackOpenTop_);
    LAYOUT_MEMBER("rackOpenBottom", rackOpenBottom_);
    return LockCatDoor::onAssignMember(target, memberName, node);
}

ControlCallback TrickSp5A::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onRackTopBtn", onRackTopBtn);
    LAYOUT_SELECTOR("onRackBottomBtn", onRackBottomBtn);
    return LockCatDoor::onResolveControlSelector(target, name);
}

void TrickSp5A::onZoomControl(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    const int buttonTag = button ? button->getTag() : -1;
    const bool note = buttonTag == 1;
    StageComm* comm = roomContainer();
    if (note && !snapshotTaken_ && comm && comm->getRoomA() &&
        comm->getRoomA()->getZoomContainer()) {
        // Once: the room as it is now stays behind the note for the rest of the stage.
        snapshotTaken_ = true;
        snapshot_ = TrickSp5::addBackdrop(comm, comm->getRoomA()->getZoomContainer(), 2);
    }
    openCloseUp(note ? closeup::kSecond : closeup::kFirst);
    if (note) hideCat(comm);
}

void TrickSp5A::toggleRack(Ref* sender, Sprite* openPicture, const char* what) {
    ENGINE_LOG("TrickSp5A::%s", what);
    toggleDrawer(sender, openPicture);
}

void TrickSp5A::onRackTopBtn(Ref* sender) {
    toggleRack(sender, rackOpenTop_.get(), "onRackTopBtn");
}
void TrickSp5A::onRackBottomBtn(Ref* sender) {
    toggleRack(sender, rackOpenBottom_.get(), "onRackBottomBtn");
}

// ---------------------------------------------------------------- room B

ControlCallback TrickSp5B::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onZoomControl", onZoomControl);
    return nullptr;
}

void TrickSp5B::onEnter() {
    Layer::onEnter();
    if (snapshotTaken_) return;
    StageComm* comm = roomContainer();
    auto* room = dynamic_cast<RoomB*>(this->room());
    if (!comm || !room || !room->getZoomContainer()) return;
    snapshotTaken_ = true;
    // Room B as it is when the stage begins, photographed while room A stands aside.
    RoomA* roomA = comm->getRoomA();
    const bool aShown = roomA && roomA->isVisible();
    const bool bShown = room->isVisible();
    if (roomA) roomA->setVisible(false);
    room->setVisible(true);
    snapshot_ = TrickSp5::addBackdrop(comm, room->getZoomContainer(), 1);
    if (roomA) roomA->setVisible(aShown);
    room->setVisible(bShown);
}

int TrickSp5B::closeUpTagFor(int buttonTag) {
    return buttonTag == 2 ? closeup::kSecond : closeup::kFirst;
}

void TrickSp5B::onZoomControl(Ref* sender) {
    auto* button = dynamic_cast<Node*>(sender);
    const int buttonTag = button ? button->getTag() : -1;
    ENGINE_LOG("zoomTag:%d", buttonTag);
    openCloseUp(this, 2, closeUpTagFor(buttonTag), delegate_);
    if (buttonTag == 2) hideCat(roomContainer());
}

// ---------------------------------------------------------------- further close-ups of room B

ControlCallback MoreZoomLayer::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onZoomControl", onZoomControl);
    return nullptr;
}

void MoreZoomLayer::onZoomControl(Ref*) {
    common::Sounds::playSE("sounds/roomChange.mp3");
    // The close-up open now goes; the item bar keeps its back button for the next one.
    StageComm* comm = roomContainer();
    if (comm) comm->moreZoomNowClose();
    const int tag = nextTag();
    if (delegate_) {
        ENGINE_LOG("TrickSp5BZoomのでりげーと%d", tag);
        delegate_->TrickSetZoomInfo(2, tag);
    }
    showRoomBCloseUp(comm ? comm->getRoomB() : nullptr, tag);
    hideCat(comm);
}

// ---------------------------------------------------------------- the banknotes

bool BanknoteCloseUp::init() {
    if (!Layer::init()) return false;
    schedule([this](float dt) { aUpdate(dt); }, "aUpdate", 0);
    return true;
}

bool BanknoteCloseUp::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("number", number_);
    return false;
}

int BanknoteCloseUp::inkOpacity(float z) {
    if (!(z > kFaceDown)) return 0;
    // Whole numbers, cut toward zero; held to what a sprite can show (z beyond about 2.1 would
    // otherwise wrap round to a faint number again).
    // Held in range before the conversion: a huge tilt must give full ink, not a wrapped int.
    return int(std::clamp((double(z) - 0.4) * 150, 0.0, 255.0));
}

void BanknoteCloseUp::aUpdate(float) {
    if (!isVisible()) {
        if (isAccelerometerEnabled()) {
            setAccelerometerEnabled(false);
            // The next opening starts from its own samples, not from how the phone was held
            // when the note was put away.
            sample_ = TiltInput{};
        }
        return;
    }
    TiltInput::start(*this);
    if (number_) number_->setOpacity(static_cast<uint8_t>(inkOpacity(sample_.z)));
}

void BanknoteCloseUp::didAccelerate(const Acceleration& a) {
    sample_.store(a);
    if (logsSamples()) ENGINE_LOG("加速度 x:%f, y:%f, z:%f", sample_.x, sample_.y, sample_.z);
}

// ---------------------------------------------------------------- the container

bool TrickSp5::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<TrickSp5A, TrickSp5ALoader>("ccbi/trick_sp_5_a.ccbi", "TrickSp5A");
    b = StageAssembly::readLayer<TrickSp5B, TrickSp5BLoader>("ccbi/trick_sp_5_b.ccbi", "TrickSp5B");
    h = StageAssembly::readLayer<TrickSp5H, TrickSp5HLoader>("ccbi/trick_sp_5_h.ccbi", "TrickSp5H");
    zoom = StageAssembly::readLayer<TrickSp5AZoom, TrickSp5AZoomLoader>(
        "ccbi/trick_sp_5_a_zoom.ccbi", "TrickSp5AZoom");
    senen = StageAssembly::readLayer<TrickSp5AZoomSenen, TrickSp5AZoomSenenLoader>(
        "ccbi/trick_sp_5_a_zoom_senen.ccbi", "TrickSp5AZoomSenen");
    bZoom = StageAssembly::readLayer<TrickSp5BZoom, TrickSp5BZoomLoader>(
        "ccbi/trick_sp_5_b_zoom.ccbi", "TrickSp5BZoom");
    ichiManen = StageAssembly::readLayer<TrickSp5BZoom1Manen, TrickSp5BZoom1ManenLoader>(
        "ccbi/trick_sp_5_b_zoom_1manen.ccbi", "TrickSp5BZoom1Manen");
    goSenen = StageAssembly::readLayer<TrickSp5BZoom5Senen, TrickSp5BZoom5SenenLoader>(
        "ccbi/trick_sp_5_b_zoom_5senen.ccbi", "TrickSp5BZoom5Senen");
    niSenen = StageAssembly::readLayer<TrickSp5BZoom2Senen, TrickSp5BZoom2SenenLoader>(
        "ccbi/trick_sp_5_b_zoom_2senen.ccbi", "TrickSp5BZoom2Senen");
    return true;
}

void TrickSp5::assemble(StageComm& comm) {
    TrickSp5* t = TrickSp5::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    if (t->b) {
        StageAssembly::place(comm, t->b, StagePlace::BMain);  // takes room B's snapshot
        t->b->setDelegate(&comm);
    }
    StageAssembly::placeWired(comm, t->h, StagePlace::H, &comm);
    StageAssembly::placeWired(comm, t->zoom, StagePlace::AZoom, 0, closeup::kFirst, t->a);
    if (t->senen) StageAssembly::place(comm, t->senen, StagePlace::AZoom, 0, closeup::kSecond);
    StageAssembly::placeWired(comm, t->bZoom, StagePlace::BZoom, 0, closeup::kFirst, &comm);
    if (t->niSenen) StageAssembly::place(comm, t->niSenen, StagePlace::BZoom, 0, closeup::kSecond);
    if (t->goSenen) StageAssembly::place(comm, t->goSenen, StagePlace::BZoom, 0, closeup::kThird);
    if (t->ichiManen)
        StageAssembly::place(comm, t->ichiManen, StagePlace::BZoom, 0, closeup::kFourth);
    // Above the snapshots, the shades and the dark overlays that come later.
    for (Node* closeUp : {static_cast<Node*>(t->zoom), static_cast<Node*>(t->senen),
                          static_cast<Node*>(t->bZoom), static_cast<Node*>(t->niSenen),
                          static_cast<Node*>(t->goSenen), static_cast<Node*>(t->ichiManen)})
        if (closeUp && closeUp->getParent()) closeUp->setZOrder(kCloseUpZ);
}
