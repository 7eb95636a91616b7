#pragma once
// The six small interfaces through which the parts of a stage talk to each other.
//
// Every operation has a default body, so an implementer overrides only what it needs. Holders
// keep plain, non-owning pointers and skip the call when they hold none; a holder that leaves
// the scene drops its pointer so that a late callback goes nowhere.
//
//   puzzle layers --TrickDelegate--> StageComm --StageDelegate--> Stage
//   StageUi --StageUiDelegate--> Stage
//   rooms, HintView --RoomDelegate--> StageComm
//   HintView --StageNaviDelegate--> StageNavi
//   Trick1A, Trick1B, StageUi --TutorialDelegate--> Trick1Tutorial (stage 1 only)
#include "engine/Log.h"

/// Implemented by the stage scene layer, held by the room container.
class StageDelegate {
  public:
    virtual ~StageDelegate() = default;
    /// Puts the item into the first empty item-bar slot.
    virtual void StageItemGetSelector(int itemNo) {
        ENGINE_LOG("StageDelegate::StageItemGetSelector itemNo:%d called", itemNo);
    }
    /// Takes the item out of its slot and clears the selection.
    virtual void StageThrowAwayItem(int itemNo) { (void)itemNo; }
    /// A close-up has opened in `room` (1 = A, 2 = B) with the close-up's `tag`.
    virtual void StageBackBtnEnableSelector(int room, int tag) { (void)room, (void)tag; }
};

/// Implemented by the stage scene layer, held by the item bar.
class StageUiDelegate {
  public:
    virtual ~StageUiDelegate() = default;
    /// The change-room button was pressed.
    virtual void StageUiChangeRoomSelector() {
        ENGINE_LOG("StageUiDelegate::StageUiSelector called");
    }
    /// The back button was pressed: close the open close-up.
    virtual void StageUiBackSelector() {}
};

/// Implemented by the navigation bar, held by the hint view.
class StageNaviDelegate {
  public:
    virtual ~StageNaviDelegate() = default;
    /// The bells count changed: redraw it.
    virtual void updatePoint() {}
};

/// Implemented by the room container, held by the puzzle layers.
class TrickDelegate {
  public:
    virtual ~TrickDelegate() = default;
    /// An item was picked up.
    virtual void TrickSelector(int itemNo) {
        ENGINE_LOG("TrickDelegate::TrickSelector itemNo:%d called", itemNo);
    }
    /// An item was used up and leaves the item bar.
    virtual void TrickThrowAwayItemSelector(int itemNo) { (void)itemNo; }
    /// Shows / hides room A's clear control (the open cat door is the way out).
    virtual void TrickClearControlSelector() {}
    virtual void TrickNotClearControlSelector() {}
    /// Shows / hides room B's clear control.
    virtual void TrickClearBControlSelector() {}
    virtual void TrickNotClearBControlSelector() {}
    /// Turns room B's clock hour hand on by 30 degrees.
    virtual void TrickClockHourHandChangeSelector() {}
    /// The cat figure reacts with its exclamation bubble.
    virtual void TrickCatActionSelector() {}
    /// Shows stage 11's cat comment briefly.
    virtual void TrickCatActionStage11Selector() {}
    /// A puzzle layer opened a close-up in `room` with `tag`.
    virtual void TrickSetZoomInfo(int room, int tag) { (void)room, (void)tag; }
    /// Stage 19's white flash.
    virtual void TrickStage19WhiteOutAnimeSelector() {}
};

/// Implemented by the room container, held by the rooms and the hint view.
class RoomDelegate {
  public:
    virtual ~RoomDelegate() = default;
    /// The room light was switched (true = on).
    virtual void RoomLightSelector(bool lightOn) { (void)lightOn; }
    /// Closes the open close-up; both arguments are ignored (the stage remembers what is open).
    virtual void RoomCloseZoomZelector(int room, int tag) { (void)room, (void)tag; }
};

/// Implemented by stage 1's tutorial, held by Trick1A, Trick1B and the item bar.
class TutorialDelegate {
  public:
    virtual ~TutorialDelegate() = default;
    /// Event codes: 0 the cat door was opened, 1 the key was picked up, 2 the change-room button
    /// was pressed, 3 the first item slot was pressed.
    virtual void TutorialSelector(int event) { (void)event; }
};
