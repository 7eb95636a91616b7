// Picking up an item: the item lies there while its picture is shown, whatever the stage, and
// each stage keeps the log lines it has always written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StageDelegates.h"
#include "Trick/kit/ItemPickup.h"
#include "engine/ControlButton.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

namespace {

struct GivenItems : TrickDelegate {
    std::vector<int> given;
    void TrickSelector(int item) override { given.push_back(item); }
};

bool logged(const std::string& line) {
    for (const std::string& l : engine::Log::instance().lines())
        if (l == line) return true;
    return false;
}

struct PickUpCase {
    const char* what;
    bool shown;  // the picture's visibility before the tap
    int tag;     // the picture's tag before the tap
    bool taken;
};

TEST(ItemPickup, ThePictureBeingShownIsWhatSaysTheItemLiesThere) {
    const PickUpCase cases[] = {
        {"marked by the layout, shown", true, 1, true},
        {"unmarked, shown", true, -1, true},
        {"hidden though still marked", false, 1, false},
        {"hidden", false, 0, false},
    };
    for (const PickUpCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Log::instance().clear();
        engine::RefPtr<engine::Sprite> picture = engine::Sprite::create();
        engine::RefPtr<engine::Node> button = engine::Node::create();
        button->setTag(7);
        picture->setVisible(c.shown);
        picture->setTag(c.tag);
        GivenItems bar;
        EXPECT_EQ(pickUpItem(button.get(), picture.get(), &bar), c.taken);
        EXPECT_FALSE(picture->isVisible());
        EXPECT_EQ(bar.given, c.taken ? std::vector<int>{7} : std::vector<int>{});
        EXPECT_EQ(logged("アイテムゲット:key"), c.taken);
        EXPECT_EQ(logged("アイテム取得済み:key"), !c.taken);
        if (c.taken) {
            EXPECT_EQ(picture->getTag(), c.tag == 1 ? 0 : c.tag);
        }
    }
}

TEST(ItemPickup, IsTakenOnceAndKeepsTheStagesOwnLines) {
    const PickUpLines numbered{"アイテムゲット", true, "アイテム取得済み"};
    engine::Log::instance().clear();
    engine::RefPtr<engine::Sprite> picture = engine::Sprite::create();
    engine::RefPtr<engine::Node> button = engine::Node::create();
    button->setTag(6);
    GivenItems bar;
    EXPECT_TRUE(pickUpItem(button.get(), picture.get(), &bar, numbered));
    EXPECT_FALSE(pickUpItem(button.get(), picture.get(), &bar, numbered));
    EXPECT_EQ(bar.given, std::vector<int>{6});
    EXPECT_TRUE(logged("アイテムゲット:6"));
    EXPECT_TRUE(logged("アイテム取得済み"));

    // No picture, or a sender that is not a node: nothing is given.
    EXPECT_FALSE(pickUpItem(button.get(), nullptr, &bar, numbered));
    engine::RefPtr<engine::Sprite> other = engine::Sprite::create();
    EXPECT_FALSE(pickUpItem(nullptr, other.get(), &bar, numbered));
    EXPECT_TRUE(other->isVisible());
    EXPECT_EQ(bar.given, std::vector<int>{6});
    // Without a delegate the item still goes.
    EXPECT_TRUE(pickUpItem(button.get(), other.get(), nullptr, numbered));
    EXPECT_FALSE(other->isVisible());
}

}  // namespace
