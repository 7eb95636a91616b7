// Stage 18: the code can be seen only in the dark. The dark view lies in room B's light-off
// overlay; there is no room B layer, and the light switch changes nothing else.
#include "Trick/Trick18.h"
#include "stages/LockStage.h"

namespace {

class Stage18 : public LockStage {
  protected:
    void SetUp() override {
        LockStage::SetUp();
        ASSERT_TRUE(openLockStage(18));
        dark = find<Trick18BOff>(comm()->getRoomB());
        ASSERT_TRUE(dark);
    }
    Trick18BOff* dark = nullptr;
};

TEST_F(Stage18, TheCodeShowsOnlyWithTheLightOff) {
    EXPECT_EQ(dark->getParent(), comm()->getRoomB()->getMainLightOff());
    h->tapNode(ui()->getChangeRoomButton());
    EXPECT_FALSE(dark->isDrawn());
    h->tapNode(ui()->getChangeRoomButton());

    toggleLight();
    h->tapNode(ui()->getChangeRoomButton());
    EXPECT_TRUE(dark->isDrawn());
    h->tapNode(ui()->getChangeRoomButton());
    toggleLight();
    h->tapNode(ui()->getChangeRoomButton());
    EXPECT_FALSE(dark->isDrawn());
}

TEST_F(Stage18, RoomBHasNoLayerOfItsOwnAndTheLightLeavesTheLockAlone) {
    for (engine::Node* n : comm()->getRoomB()->getMainView()->getChildren())
        EXPECT_EQ(n->className().rfind("Trick18", 0), std::string::npos) << n->className();
    openCloseUp();
    press(1);
    h->tapNode(ui()->getBackButton());
    toggleLight();
    toggleLight();
    EXPECT_EQ(lock->getNowOrder(), "1_0_0_0_");
    EXPECT_FALSE(lock->isSolved());
    EXPECT_TRUE(door->getZoomControl()->isVisible());
    EXPECT_FALSE(door->getCatKeyHoleControl()->isVisible());
}

TEST_F(Stage18, TheLockCanBeOpenedInTheDark) {
    toggleLight();
    openCloseUp();
    enter("6_3_2_6_");
    EXPECT_TRUE(lock->isSolved());
    h->stepSeconds(0.8);
    EXPECT_TRUE(door->getCatKeyHoleControl()->isDrawn());
}

}  // namespace
