#pragma once
// A stage whose cat door is shut by a symbol-order lock, opened from its scene: finds the door
// layer and the lock, and works the lock the way a finger does.
#include <string>

#include "RoomA.h"
#include "RoomB.h"
#include "Trick/kit/SymbolOrderLock.h"
#include "engine/ControlButton.h"
#include "engine/Menu.h"
#include "game/StageTestEnv.h"

class LockStage : public StageTestEnv {
  protected:
    /// Opens the stage and finds its two lock layers (fails the test when either is missing).
    bool openLockStage(int stageNo) {
        if (!open(stageNo)) return false;
        door = find<LockCatDoor>(comm());
        lock = find<SymbolOrderLock>(comm());
        EXPECT_TRUE(door && lock) << "stage " << stageNo;
        return door && lock;
    }
    template <class T>
    static T* find(engine::Node* root) {
        return dynamic_cast<T*>(testsupport::Harness::find(
            root, [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    engine::Node* findSelector(engine::Node* root, const std::string& selector) const {
        return testsupport::Harness::find(root, [&](engine::Node* n) {
            if (auto* b = dynamic_cast<engine::ControlButton*>(n))
                return b->selectorName() == selector;
            if (auto* m = dynamic_cast<engine::MenuItem*>(n)) return m->selectorName() == selector;
            return false;
        });
    }

    void openCloseUp() { h->tapNode(door->getZoomControl()); }
    void press(int button) { h->tapNode(lock->getChangeItem(button)); }
    /// Presses a button until it shows `symbol` (at most one full cycle).
    void pressUntil(int button, int symbol) {
        for (int i = 0; i < 12 && lock->getChangeItem(button)->getTag() != symbol; ++i)
            press(button);
        ASSERT_EQ(lock->getChangeItem(button)->getTag(), symbol) << "button " << button;
    }
    /// Sets the buttons to the symbols of an order string such as "3_6_1_5_", button 1 first.
    void enter(const std::string& order) {
        int button = 1;
        for (size_t at = 0; at < order.size(); ++button) {
            size_t end = order.find('_', at);
            pressUntil(button, std::stoi(order.substr(at, end - at)));
            at = end + 1;
        }
    }
    void toggleLight() { h->tapNode(findSelector(comm()->getRoomA(), "onLightBtn")); }

    static std::string frameOf(const engine::Node* n) {
        if (auto* s = dynamic_cast<const engine::Sprite*>(n))
            return s->getSpriteFrame() ? s->getSpriteFrame()->name() : "";
        if (auto* m = dynamic_cast<const engine::MenuItem*>(n)) return m->frameName();
        return "";
    }

    LockCatDoor* door = nullptr;
    SymbolOrderLock* lock = nullptr;
};
