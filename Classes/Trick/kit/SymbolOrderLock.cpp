/*
 * Runs a lock whose state lives in its buttons' tags, and carries a solved lock on to the cat
 * door. A press advances one tag, redraws that button, rebuilds the order string and compares it;
 * a match marks the lock solved and calls opened(). On the door's side, lockOpened waits out the
 * cat's reaction, trickClearSelector readies the keyhole and leaves the close-up, and onCatKeyHole
 * opens the door. The symbol sets are shared static tables that locks only point to.
 */
#include "Trick/kit/SymbolOrderLock.h"

#include <cstring>

#include "CloseUpTags.h"
#include "RoomA.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CatDoor.h"
#include "Trick/kit/CloseUp.h"
#include "engine/Caches.h"
#include "engine/Log.h"

using namespace engine;

// ---------------------------------------------------------------- symbol sets

std::string SymbolSet::frameFor(int n) const {
    // Keeps the index inside the table: in a set from 1 to 6, number 3 reads frames[2], while 0
    // and 7 both read frames[0].
    if (n < first || n > last) return frames[0];
    return frames[n - first];
}

int SymbolSet::next(int n) const {
    // Only the upper end wraps: in a set from 1 to 5, 4 gives 5, and 5 or 9 gives 1. A number
    // below first climbs by one per press until it enters the range.
    return n >= last ? first : n + 1;
}

const SymbolSet& SymbolSet::stage7Pictures() {
    static const char* const names[] = {"c_cotfood.png", "c_fish.png", "c_jarasi.png",
                                        "c_mouse.png",   "c_cap.png",  "c_boll.png"};
    // Static like the names, because a lock keeps a pointer to the set and the set a pointer to
    // the names. The range must match the number of names.
    static const SymbolSet set{1, 6, names, "ccbResources/trick/stage7.plist"};
    return set;
}

const SymbolSet& SymbolSet::stage13Pictures() {
    static const char* const names[] = {"c_piman.png", "c_orange.png", "c_apple.png",
                                        "c_banana.png", "c_nasu.png"};
    static const SymbolSet set{1, 5, names, "ccbResources/trick/lock.plist"};
    return set;
}

const SymbolSet& SymbolSet::special2Pictures() {
    static const char* const names[] = {"c_pig.png", "c_watermelon.png", "c_santa.png",
                                        "c_cuttlefish.png", "c_batterya.png"};
    // Numbering starts at 0 here, so an answer for this set must count from 0 too.
    static const SymbolSet set{0, 4, names, "ccbResources/trick/lock.plist"};
    return set;
}

const SymbolSet& SymbolSet::digits() {
    static const char* const names[] = {"num/0.png", "num/1.png", "num/2.png", "num/3.png",
                                        "num/4.png", "num/5.png", "num/6.png", "num/7.png",
                                        "num/8.png", "num/9.png"};
    static const SymbolSet set{0, 9, names, "ccbResources/comm.plist"};
    return set;
}

// ---------------------------------------------------------------- the lock

SymbolOrderLock::SymbolOrderLock(const SymbolSet& symbols, std::string answer, int buttons)
    : symbols_(&symbols),
      answer_(std::move(answer)),
      buttons_(buttons < 1   ? 1
               : buttons > 4 ? 4
                             : buttons) {
    common::Sounds::preloadSe("sounds/deviceBtnSe.mp3");
}

MenuItem* SymbolOrderLock::getChangeItem(int n) const {
    return n >= 1 && n <= buttons_ ? changeItem_[n - 1].get() : nullptr;
}

bool SymbolOrderLock::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("catDoor", catDoor_);
    LAYOUT_MEMBER("catKeyHole", catKeyHole_);
    static const char* const names[] = {"changeItem1", "changeItem2", "changeItem3", "changeItem4"};
    // The constructor clamps buttons_ to 1 to 4, so i stays inside both names and changeItem_.
    for (int i = 0; i < buttons_; ++i) LAYOUT_MEMBER(names[i], changeItem_[i]);
    return false;
}

MenuCallback SymbolOrderLock::onResolveMenuSelector(Ref* target, const char* name) {
    LAYOUT_SELECTOR("onChangeItem", onChangeItem);
    return nullptr;
}

std::string SymbolOrderLock::getNowOrder() const {
    std::string order;
    for (int i = 0; i < buttons_; ++i) {
        if (!changeItem_[i]) continue;  // a layout without this button can never match
        order += std::to_string(changeItem_[i]->getTag());
        // The separator keeps neighbouring numbers apart: tags 1 and 12 give 1_12_, tags 11 and 2
        // give 11_2_.
        order += '_';
    }
    return order;
}

void SymbolOrderLock::onChangeItem(Ref* sender) {
    if (!acceptsPress()) return;
    auto* button = dynamic_cast<MenuItem*>(sender);
    if (!button) return;
    common::Sounds::playSE("sounds/deviceBtnSe.mp3");

    int next = getNextItemNo(button->getTag());
    button->setTag(next);
    std::string frameName = getItemPathName(next);
    SpriteFrame* frame = SpriteFrameCache::instance().find(frameName);
    if (!frame && symbols_->atlas) {
        // Someone emptied the cache of frames not on screen; the symbols' atlas brings them back.
        SpriteFrameCache::instance().addSpriteFramesWithFile(symbols_->atlas);
        frame = SpriteFrameCache::instance().find(frameName);
    }
    if (frame) {
        // The button shows the same picture pressed and released.
        button->setNormalImage(Sprite::createWithSpriteFrame(frame));
        // A second sprite is made because a node can hang under only one parent.
        button->setSelectedImage(Sprite::createWithSpriteFrame(frame));
    } else {
        // The tag has already moved on, so the comparison below uses the new symbol even when its
        // picture was not found.
        ENGINE_WARN("SymbolOrderLock: no frame %s for symbol %d", frameName.c_str(), next);
    }

    // checkOrder reads the stored string, not the tags, so it has to be refreshed first.
    currentOrder_ = getNowOrder();
    checkOrder();
}

void SymbolOrderLock::checkOrder() {
    ENGINE_LOG("now:%s, checkItem:%s", currentOrder_.c_str(), answer_.c_str());
    if (currentOrder_ == answer_)
        onRightOrder();
    else
        onWrongOrder();
}

void SymbolOrderLock::onRightOrder() {
    ENGINE_LOG("正解！");
    common::Sounds::playSE("sounds/useKeySe.mp3");
    // Set before opened(), so by default further presses are refused while the close-up is still
    // on screen during the cat's reaction.
    solved_ = true;
    StageAssembly::loadDefaultAtlas();
    if (catKeyHole_) {
        catKeyHole_->setSpriteFrame(std::string("room_c_key2.png"));
        sparkleAround(catKeyHole_);
    }
    opened();
}

// ---------------------------------------------------------------- the cat-door layer

ControlCallback LockCatDoor::onResolveControlSelector(Ref* target, const char* name) {
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onZoomControl", onZoomControl);
    LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);
    return nullptr;
}

void LockCatDoor::onZoomControl(Ref*) {
    ENGINE_LOG("Zoom");
    openCloseUp(closeup::kFirst);
}

// Inside this member the plain name finds the member itself and hides the free function, hence the
// leading :: in the call.
void LockCatDoor::openCloseUp(int tag) {
    ::openCloseUp(this, 1, tag, delegate_);
}

void LockCatDoor::lockOpened() {
    // The finished row stays in view for the delay; the close-up is left only when the timer
    // fires.
    catReactsThen("trickClearSelector", [this] { trickClearSelector(); });
}

void LockCatDoor::trickClearSelector() {
    showKeyholeReady();
    closeCloseUp();
    onKeyholeReady(roomContainer());
}

void LockCatDoor::onCatKeyHole(Ref* sender) {
    // A refusal returns before openDoor, so the item, the keyhole and the door stay as they are
    // and the button can be pressed again.
    if (!keyholeUnlocked(sender)) {
        common::Sounds::playSE("sounds/lockSe.mp3");
        return;
    }
    ENGINE_LOG("猫ドアオープン(解錠済み");
    openDoor();
}
