#pragma once
// The symbol-order lock that several stages put on their cat door, and the cat-door layer of
// room A that goes with it.
//
// The lock is a close-up of three or four symbol buttons ("changeItem1" ..). Each press shows
// the next symbol of a fixed cycle on the pressed button; the button keeps the symbol's number
// as its tag. After every press the tags, read left to right, are written as an order string
// ("3_6_1_5_": each number followed by "_") and compared as text with the stage's answer. A
// match opens the lock once: the close-up's keyhole turns, and the stage's cat-door layer is
// told. The answer is only ever compared after a press, so a row that starts out right does not
// open the lock until some press spells it again.
//
// The cat-door layer (room A's main view) holds the door, the zoom button that opens the
// close-up (room A, tag 88) and the keyhole button, hidden until the lock is open. When told,
// it lets the cat react, and 0.8 s later shows the keyhole button and closes the close-up;
// the keyhole button then opens the door and shows room A's way out.
//
// A stage adds only its thin classes: TrickNAZoom (a SymbolOrderLock with the stage's symbols and
// answer) that calls TrickNADelegate::TrickNACatActionSelector, and TrickNA (a LockCatDoor that
// implements that interface by calling lockOpened()).
//
// Variants: a lock that stays live and reports wrong rows overrides acceptsPress(),
// onRightOrder() and onWrongOrder() (and binds its extra members before calling this class's
// onAssignMember); a door whose zoom buttons open more than one close-up overrides
// onZoomControl() and calls openCloseUp() with the chosen tag.
// A door whose keyhole button is there from the start and only works once unlocked overrides
// keyholeUnlocked(); a door that does more once its keyhole is ready overrides onKeyholeReady().
#include <string>

#include "RoomLink.h"
#include "StageDelegates.h"
#include "Trick/kit/CatDoorLayer.h"
#include "Trick/kit/PuzzleLayer.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class StageComm;

/// A cycle of symbols: numbers first..last, each with a frame name. A number outside the range
/// shows the first frame; the number after `last` (or anything above it) is `first`.
struct SymbolSet {
    int first;
    int last;
    const char* const* frames;  // last - first + 1 names, frames[0] for `first`
    const char* atlas;          // the atlas that holds the frames (reloaded if one is missing)

    std::string frameFor(int n) const;
    int next(int n) const;

    /// Stage 7's cat things: 1 cat food, 2 fish, 3 teaser wand, 4 mouse, 5 cap, 6 ball.
    static const SymbolSet& stage7Pictures();
    /// Stage 13's fruit and vegetables: 1 pepper, 2 orange, 3 apple, 4 banana, 5 aubergine.
    static const SymbolSet& stage13Pictures();
    /// Special stage 2's pictures: 0 pig, 1 watermelon, 2 santa, 3 cuttlefish, 4 battery.
    static const SymbolSet& special2Pictures();
    /// The big digits 0 to 9 ("num/0.png" ..).
    static const SymbolSet& digits();
};

/// The lock close-up. Members: "catDoor", "catKeyHole" (sprites), "changeItem1" .. (menu items
/// with sprite images). Menu selector: "onChangeItem" for every symbol button.
class SymbolOrderLock : public LayoutLayer {
  public:
    /// Frame name of a symbol number.
    std::string getItemPathName(int symbol) const { return symbols_->frameFor(symbol); }
    /// The symbol after `symbol` in the cycle.
    int getNextItemNo(int symbol) const { return symbols_->next(symbol); }
    /// The order string of the buttons' current tags ("%d_" per button, button 1 first).
    std::string getNowOrder() const;
    /// Compares the last order string with the answer; a match opens the lock.
    void checkOrder();
    /// A symbol button was pressed (ignored once the lock is open).
    void onChangeItem(engine::Ref* sender);

    const std::string& getAnswer() const { return answer_; }
    const std::string& getCurrentOrder() const { return currentOrder_; }
    bool isSolved() const { return solved_; }
    int getButtonCount() const { return buttons_; }
    /// Symbol button 1..getButtonCount() (nullptr otherwise or when the layout lacks it).
    engine::MenuItem* getChangeItem(int n) const;
    engine::Sprite* getCatDoor() const { return catDoor_.get(); }
    engine::Sprite* getCatKeyHole() const { return catKeyHole_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;

  protected:
    /// `buttons` is 3 or 4; `answer` the order string that opens the lock.
    SymbolOrderLock(const SymbolSet& symbols, std::string answer, int buttons);

    /// Whether a press counts; by default only until the lock is open.
    virtual bool acceptsPress() const { return !solved_; }
    /// The row spells the answer: marks the lock open, turns the keyhole and calls opened().
    virtual void onRightOrder();
    /// The row does not spell the answer; nothing by default (the lock stays live).
    virtual void onWrongOrder() {}
    /// Tells the stage's cat-door layer (through its own interface) that the lock is open.
    virtual void opened() = 0;

    void setSolved(bool v) { solved_ = v; }

  private:
    const SymbolSet* symbols_;
    std::string answer_;
    int buttons_;
    engine::RefPtr<engine::Sprite> catDoor_, catKeyHole_;
    engine::RefPtr<engine::MenuItem> changeItem_[4];
    std::string currentOrder_;
    bool solved_ = false;
};

/// Room A's cat-door layer of a lock stage: the door's parts (CatDoorLayer) and the control
/// selectors "onZoomControl", "onCatKeyHole".
class LockCatDoor : public CatDoorLayer {
  public:
    /// Opens the lock close-up: room A, tag 88.
    virtual void onZoomControl(engine::Ref* sender);
    /// Opens the cat door and shows room A's way out.
    void onCatKeyHole(engine::Ref* sender);
    /// The lock has opened: the cat reacts and trickClearSelector() follows 0.8 s later.
    /// Without a room container nothing happens (the door never reaches its keyhole state).
    void lockOpened();
    /// Shows the unlocked keyhole and its button, hides the zoom button, closes the close-up.
    void trickClearSelector();

    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  protected:
    /// Plays the room-change sound, reports the close-up (room A, `tag`) and shows it in room A's
    /// zoom container in place of the main view.
    void openCloseUp(int tag);
    /// Whether a press of the keyhole button opens the door; when not, the lock sound plays and
    /// nothing else happens. By default always (the button stays hidden until the key is in).
    virtual bool keyholeUnlocked(engine::Ref* /*sender*/) const { return true; }
    /// Runs last in trickClearSelector(), after the close-up was closed; `comm` is the room
    /// container (nullptr when the layer is not in a room). Nothing by default.
    virtual void onKeyholeReady(StageComm* /*comm*/) {}
};
