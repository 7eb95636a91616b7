#pragma once
// Picking up an item from a fixture, the way every puzzle does it: the fixture is a button whose
// tag is the item's number, with a picture of the item beside it.
//
// The one rule: the item still lies there while its picture is shown. Taking it hides the
// picture; a picture the layout marks with tag 1 ("lying here") also gets tag 0, so that a
// layout's own record of the item agrees with what the player sees.
#include "StageDelegates.h"
#include "engine/Sprite.h"

/// The log lines of a pick-up. Stages have always written their own; each keeps them.
struct PickUpLines {
    /// Written when the item is taken (nullptr: nothing). With `takenWithItem` the item's
    /// number follows it after a colon.
    const char* taken;
    bool takenWithItem;
    /// Written on a tap once the item has gone.
    const char* gone;
};

/// "アイテムゲット:key" / "アイテム取得済み:key".
inline constexpr PickUpLines kKeyPickUp{"アイテムゲット:key", false, "アイテム取得済み:key"};

/// Whether the item of this picture still lies there: the picture exists and is shown.
bool itemLiesThere(const engine::Sprite* picture);

/// On a tap of the fixture `sender` (a node; its tag is the item's number): if the item still
/// lies there, writes `lines.taken`, hides the picture (tag 1 becomes 0), calls TrickSelector
/// with the item's number (when a delegate is given) and answers true. Otherwise, or when the
/// sender is not a node, writes `lines.gone` and answers false.
bool pickUpItem(engine::Ref* sender, engine::Sprite* picture, TrickDelegate* delegate,
                const PickUpLines& lines = kKeyPickUp);
