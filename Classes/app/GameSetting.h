#pragma once
// Numbers every part of the game shares: collectable items and the stage range.
//
// Stage numbers: 1 to 20 are the normal stages, -1 to -5 the special stages 1 to 5. A number
// below 1 always means a special stage; its own number is the absolute value.

class GameSetting {
  public:
    // Items (also the tag of an item-bar slot holding the item). 0 is an empty slot.
    static constexpr int ITEM_NONE = 0;
    static constexpr int ITEM_CATKEY = 1;   // key of the cat door
    static constexpr int ITEM_DRIVER = 2;   // screwdriver
    static constexpr int ITEM_SAFEKEY = 3;  // key of a safe or box
    static constexpr int ITEM_COLLAR = 4;   // cat collar
    static constexpr int ITEM_FISH = 5;
    static constexpr int ITEM_SPRAYER = 6;  // mist sprayer
    static constexpr int ITEM_MUSHROOM = 7;
    static constexpr int ITEM_STAR = 8;
    static constexpr int ITEM_BONE = 9;
    static constexpr int ITEM_MATCH = 10;
    static constexpr int ITEM_FIRST = ITEM_CATKEY;
    static constexpr int ITEM_LAST = ITEM_MATCH;

    static constexpr int NORMAL_STAGE_COUNT = 20;
    static constexpr int SPECIAL_STAGE_COUNT = 5;
    /// Special stages open in groups of this many, each for this many bells.
    static constexpr int SPECIAL_GROUP_SIZE = 5;
    static constexpr int SPECIAL_GROUP_PRICE = 5;

    /// Posted (no object) when the application goes to the background, before sound is paused.
    static constexpr const char* EVENT_ENTER_BACKGROUND = "event_come_to_background";

    static constexpr bool isSpecialStage(int stageNo) { return stageNo < 1; }
    /// The stage's own number: n for normal stage n, k for special stage -k.
    static constexpr int stageOwnNumber(int stageNo) { return stageNo < 0 ? -stageNo : stageNo; }
};
