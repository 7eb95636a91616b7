#pragma once
// Picking up an item from a fixture, the way most puzzles do it: the fixture is a button whose
// tag is the item's number, with a sprite that shows the item and carries tag 1 while it lies
// there.
#include "StageDelegates.h"
#include "engine/Sprite.h"

/// On a tap of the fixture `sender`: if `item` still lies there (tag 1), logs
/// "アイテムゲット:key", hides it, sets its tag to 0, calls TrickSelector with the button's tag
/// (when a delegate is given) and answers true. Otherwise logs "アイテム取得済み:key" and answers
/// false.
bool pickUpItem(engine::Ref* sender, engine::Sprite* item, TrickDelegate* delegate);
