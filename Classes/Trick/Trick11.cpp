/*
 * Runs a collecting puzzle over both rooms, two close-ups of room B and its dark view. The collar,
 * mushroom, star and bone go into hollows in the second close-up; when the fourth picture appears,
 * that layer tells room A's layer to unlock the cat door. The bone is exchanged for a goldfish
 * given to the cat in either room, and the mushroom grows when the sprayer is used on the bowl.
 * Layers reach each other through delegates set in assemble, and items go in and out of the bar
 * through the room container. Progress is kept in sprite visibility, tags and the fishGiven_
 * flags.
 */
#include "Trick/Trick11.h"

#include <cstring>
#include <initializer_list>

#include "CloseUpTags.h"
#include "Drawer.h"
#include "GameSetting.h"
#include "RoomA.h"
#include "RoomB.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CatDoor.h"
#include "Trick/kit/CloseUp.h"
#include "Trick/kit/ItemPickup.h"
#include "Trick/kit/SenderTag.h"
#include "engine/Log.h"

using namespace engine;

namespace {

/// This stage's pick-ups log the item's number.
constexpr PickUpLines kNumberedPickUp{"アイテムゲット", true, "アイテム取得済み"};

/// The fish goes to a cat: it leaves the bar, the bone comes in, the cat says so.
void feedFish(TrickDelegate* delegate) {
    if (!delegate) return;
    delegate->TrickThrowAwayItemSelector(GameSetting::ITEM_FISH);
    delegate->TrickSelector(GameSetting::ITEM_BONE);
    delegate->TrickCatActionStage11Selector();
}

}  // namespace

// ---------------------------------------------------------------- Trick11A

bool Trick11A::init() {
    if (!Layer::init()) return false;
    common::Sounds::preloadSe("sounds/openDoorSe.mp3");
    common::Sounds::preloadSe("sounds/lockSe.mp3");
    return true;
}

void Trick11A::onEnter() {
    Layer::onEnter();
    // The resting height is taken once the layout has positioned the fish; onItemKingyo measures
    // the leap from it.
    if (kingyo_) kingyoStartY_ = kingyo_->getPositionY();
}

bool Trick11A::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("catDoor", catDoor_);
    LAYOUT_MEMBER("catDoorKeyhole", keyhole_);
    LAYOUT_MEMBER("catKeyHoleControl", keyholeControl_);
    LAYOUT_MEMBER("rackOpenBottom", rackOpenBottom_);
    LAYOUT_MEMBER("rackOpenTop", rackOpenTop_);
    LAYOUT_MEMBER("itemKubiwa", kubiwa_);
    LAYOUT_MEMBER("kingyo", kingyo_);
    return false;
}

ControlCallback Trick11A::onResolveControlSelector(Ref* target, const char* name) {
    // Trick11B answers to names such as onItem and onCat as well, so a control aimed at another
    // target must not be bound to this layer by name alone.
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);
    LAYOUT_SELECTOR("onRackBottomBtn", onRackBottomBtn);
    LAYOUT_SELECTOR("onRackTopBtn", onRackTopBtn);
    LAYOUT_SELECTOR("onItem", onItem);
    LAYOUT_SELECTOR("onItemKingyo", onItemKingyo);
    LAYOUT_SELECTOR("onCat", onCat);
    return nullptr;
}

void Trick11A::onCatKeyHole(Ref* sender) {
    // The sender has to be the control bound as catKeyHoleControl, because trickClearSelector
    // writes the unlocked tag there.
    if (tagOf(sender) != 1) {
        ENGINE_LOG("猫ドア施錠中");
        common::Sounds::playSE("sounds/lockSe.mp3");
        return;
    }
    ENGINE_LOG("猫ドアオープン(解錠済み");
    openCatDoor(catDoor_.get(), keyhole_.get(), delegate_);
}

void Trick11A::onRackTopBtn(Ref* sender) {
    toggleDrawer(sender, rackOpenTop_.get());
}

void Trick11A::onRackBottomBtn(Ref* sender) {
    toggleDrawer(sender, rackOpenBottom_.get());
}

void Trick11A::onItem(Ref* sender) {
    // The item given is the one numbered by the button's tag. The button disappears after a
    // successful pick-up only, so a refused one leaves it in place.
    if (!pickUpItem(sender, kubiwa_.get(), delegate_, kNumberedPickUp)) return;
    if (auto* button = dynamic_cast<Node*>(sender)) button->setVisible(false);
}

void Trick11A::onItemKingyo(Ref* sender) {
    // An invisible fish has been caught already, so this test prevents a second one.
    if (!kingyo_ || !kingyo_->isVisible()) return;
    // Catching takes two touches: one on the resting fish starts the leap, and another must land
    // while it is high enough. A fish resting at 100 has to be above 100 + kCatchHeight; at
    // exactly that height the touch counts as a miss and runs the leap animation again.
    if (kingyo_->getPositionY() > kingyoStartY_ + kCatchHeight) {
        ENGINE_LOG("金魚ゲット");
        if (delegate_) delegate_->TrickSelector(tagOf(sender));
        kingyo_->setVisible(false);
        return;
    }
    common::Sounds::playSE("sounds/fishSe.mp3");
    if (animations_) animations_->runAnimationsForSequenceNamed("kingyoAnime");
}

void Trick11A::onCat(Ref*) {
    // The exchange is allowed once, so this flag is tested before the selected item.
    if (fishGiven_) return;
    if (selectedItem() != GameSetting::ITEM_FISH) return;
    ENGINE_LOG("猫に金魚をあげた(部屋A)");
    common::Sounds::playSE("sounds/catVoiceSe.mp3");
    feedFish(delegate_);
    fishGiven_ = true;
    // Each room layer keeps its own fishGiven_, so room B's layer has to be told that the fish
    // went to the cat here.
    if (bDelegate_) bDelegate_->Trick11BKingyoBoneGetSelector();
}

// Trick11BZoom1 calls this when its last hollow is filled. The door itself stays closed until the
// keyhole is touched.
void Trick11A::Trick11ACatActionSelector() {
    if (delegate_) delegate_->TrickCatActionSelector();
    trickClearSelector();
}

void Trick11A::trickClearSelector() {
    // The new picture alone would not unlock anything: onCatKeyHole looks at the tag, which is why
    // both are set here.
    showUnlockedKeyhole(keyhole_.get());
    if (keyholeControl_) keyholeControl_->setTag(1);
}

// ---------------------------------------------------------------- Trick11B

bool Trick11B::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("itemKinoko", kinoko_);
    LAYOUT_MEMBER("bowlControl", bowlControl_);
    return false;
}

ControlCallback Trick11B::onResolveControlSelector(Ref* target, const char* name) {
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onZoomControl", onZoomControl);
    LAYOUT_SELECTOR("onBowl", onBowl);
    LAYOUT_SELECTOR("onItem", onItem);
    LAYOUT_SELECTOR("onCat", onCat);
    return nullptr;
}

void Trick11B::onZoomControl(Ref* sender) {
    // These are the tags under which assemble places the close-ups: kFirst for Trick11BZoom,
    // kSecond for Trick11BZoom1 with the hollows. A button whose tag is not 1 opens the first.
    int tag = tagOf(sender) == 1 ? closeup::kSecond : closeup::kFirst;
    openCloseUp(this, 2, tag, delegate_);
}

void Trick11B::onBowl(Ref*) {
    if (selectedItem() != GameSetting::ITEM_SPRAYER) return;
    ENGINE_LOG("キノコが生えた");
    common::Sounds::playSE("sounds/kinokoSe.mp3");
    // The sprayer is used up here. This method has no flag of its own, so losing the item is what
    // keeps the mushroom from being grown again.
    if (delegate_) delegate_->TrickThrowAwayItemSelector(GameSetting::ITEM_SPRAYER);
    if (kinoko_) kinoko_->setVisible(true);
}

void Trick11B::onItem(Ref* sender) {
    pickUpItem(sender, kinoko_.get(), delegate_, kNumberedPickUp);
}

void Trick11B::onCat(Ref*) {
    if (fishGiven_) return;
    if (selectedItem() != GameSetting::ITEM_FISH) return;
    ENGINE_LOG("猫に金魚をあげた(部屋B)");
    feedFish(delegate_);
    fishGiven_ = true;
    // This mirrors the call in Trick11A::onCat, so that both rooms know about the gift whichever
    // cat received it.
    if (aDelegate_) aDelegate_->Trick11AKingyoBoneGetSelector();
}

// ---------------------------------------------------------------- Trick11BZoom

bool Trick11BZoom::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("itemKirifuki", kirifuki_);
    return false;
}

ControlCallback Trick11BZoom::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onItem", onItem);
    return nullptr;
}

void Trick11BZoom::onItem(Ref* sender) {
    pickUpItem(sender, kirifuki_.get(), delegate_, kNumberedPickUp);
}

// ---------------------------------------------------------------- Trick11BZoom1

bool Trick11BZoom1::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("wallKinoko", wallKinoko_);
    LAYOUT_MEMBER("wallFish", wallFish_);
    LAYOUT_MEMBER("wallKubiwa", wallKubiwa_);
    LAYOUT_MEMBER("wallStar", wallStar_);
    return false;
}

ControlCallback Trick11BZoom1::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onItemHollow", onItemHollow);
    return nullptr;
}

// Links an item number to the picture it reveals. The names differ for the bone, whose picture is
// bound as wallFish. Other numbers give null, which onItemHollow takes as no match.
Sprite* Trick11BZoom1::getWallPicture(int itemNo) const {
    switch (itemNo) {
        case GameSetting::ITEM_COLLAR:
            return wallKubiwa_.get();
        case GameSetting::ITEM_MUSHROOM:
            return wallKinoko_.get();
        case GameSetting::ITEM_STAR:
            return wallStar_.get();
        case GameSetting::ITEM_BONE:
            return wallFish_.get();
        default:
            return nullptr;
    }
}

bool Trick11BZoom1::isComplete() const {
    // The pictures' visibility is the sole record of what has been fitted, so the layout has to
    // start with them hidden. A picture it does not bind keeps the set incomplete.
    for (const Sprite* s : {wallKinoko_.get(), wallFish_.get(), wallKubiwa_.get(), wallStar_.get()})
        if (!s || !s->isVisible()) return false;
    return true;
}

void Trick11BZoom1::onItemHollow(Ref* sender) {
    int hollow = tagOf(sender);
    // A hollow's tag is the number of the item that fits it. Touching the collar's hollow with the
    // star selected ends here, and the star stays in the bar.
    if (selectedItem() != hollow) return;
    Sprite* picture = getWallPicture(hollow);
    // This test stands before the item is thrown away, so a hollow without a picture costs the
    // player nothing.
    if (!picture) return;
    ENGINE_LOG("くぼみにはめた:%d", hollow);
    picture->setVisible(true);
    common::Sounds::playSE("sounds/deviceBtnSe.mp3");
    if (delegate_) delegate_->TrickThrowAwayItemSelector(hollow);
    // The picture was made visible above, so the check counts the item just fitted. The order of
    // fitting is free: after three items this returns, and the fourth goes on to unlock the door.
    if (!isComplete()) return;
    ENGINE_LOG("くぼみが全部埋まった");
    common::Sounds::playSE("sounds/useKeySe.mp3");
    if (aDelegate_) aDelegate_->Trick11ACatActionSelector();
}

// ---------------------------------------------------------------- Trick11BOff

bool Trick11BOff::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("itemStar", star_);
    return false;
}

ControlCallback Trick11BOff::onResolveControlSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onItem", onItem);
    return nullptr;
}

void Trick11BOff::onItem(Ref* sender) {
    pickUpItem(sender, star_.get(), delegate_, kNumberedPickUp);
}

// ---------------------------------------------------------------- Trick11

bool Trick11::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick11A, Trick11ALoader>("ccbi/trick_11_a.ccbi", "Trick11A");
    // The container holds the manager until assemble passes it to room A's layer, which plays the
    // goldfish's leap through it.
    if (a) aAnimations = AnimationManager::of(a);
    b = StageAssembly::readLayer<Trick11B, Trick11BLoader>("ccbi/trick_11_b.ccbi", "Trick11B");
    zoom = StageAssembly::readLayer<Trick11BZoom, Trick11BZoomLoader>("ccbi/trick_11_b_zoom.ccbi",
                                                                      "Trick11BZoom");
    zoom1 = StageAssembly::readLayer<Trick11BZoom1, Trick11BZoom1Loader>(
        "ccbi/trick_11_b_zoom_1.ccbi", "Trick11BZoom1");
    return true;
}

void Trick11::assemble(StageComm& comm) {
    Trick11* t = Trick11::create();
    if (!t) return;
    if (t->a) {
        t->a->setAnimationManager(t->aAnimations.get());
        StageAssembly::place(comm, t->a, StagePlace::AMain);
        t->a->setDelegate(&comm);
        // Rooms A and B point at each other. Both were read in init before any wiring, so the
        // order of these blocks does not matter for the links, and a null partner is tested for at
        // the calls.
        t->a->setBDelegate(t->b);
    }
    if (t->b) {
        StageAssembly::place(comm, t->b, StagePlace::BMain);
        t->b->setDelegate(&comm);
        t->b->setADelegate(t->a);
    }
    StageAssembly::placeWired(comm, t->zoom, StagePlace::BZoom, 0, closeup::kFirst, &comm);
    if (t->zoom1) {
        StageAssembly::place(comm, t->zoom1, StagePlace::BZoom, 0, closeup::kSecond);
        t->zoom1->setDelegate(&comm);
        // This link lets the close-up in room B unlock the door in room A directly, without
        // passing through Trick11B.
        t->zoom1->setADelegate(t->a);
    }
    // Room A's own goldfish bowl makes way for this stage's, whose fish can leap.
    if (RoomA* roomA = comm.getRoomA())
        if (Sprite* kingyo = roomA->getKingyo()) kingyo->setVisible(false);
    // What the cat says when it gets the fish. The comment layer comes before the guide cat in
    // the container, which would hide the words: in this stage it is drawn above it.
    if (Layer* comment = comm.getCommentLayer()) {
        comment->setZOrder(1);
        if (Sprite* yum = Sprite::create("ccbResources/item/text_uma.png")) {
            // The anchor is the middle of the bottom edge, so the position says where the words
            // stand. In a container 640 wide, x is about 237, left of the centre at 320.
            yum->setAnchorPoint({0.5f, 0});
            yum->setPosition(comm.getContentSize().width / 2.7f, 240);
            comment->addChild(yum);
        }
    }
}

void Trick11::addDarkLayers(StageComm& comm) {
    // The dark layer is read here and not in init, because this function is reached through its
    // own entry in the stage table. It needs the room container alone, so nothing is carried over
    // from the Trick11 object.
    Trick11BOff* off = StageAssembly::readLayer<Trick11BOff, Trick11BOffLoader>(
        "ccbi/trick_11_b_off.ccbi", "Trick11BOff");
    if (!off) return;
    StageAssembly::place(comm, off, StagePlace::BDark);
    off->setDelegate(&comm);
}
