// Puzzle layers know their room container by the link the assembly gives them, not by counting
// parents: a wrapper node put between a layer and its room's view changes nothing, and the
// stage still clears.
#include "GameSetting.h"
#include "RoomA.h"
#include "Trick/Trick2.h"
#include "Trick/Trick3.h"
#include "engine/ControlButton.h"
#include "game/StageTestEnv.h"

namespace {

class WrappedLayer : public StageTestEnv {
  protected:
    template <class T>
    T* find() const {
        return dynamic_cast<T*>(testsupport::Harness::find(
            comm(), [](engine::Node* n) { return dynamic_cast<T*>(n) != nullptr; }));
    }
    engine::ControlButton* button(engine::Node* in, const std::string& selector) const {
        return dynamic_cast<engine::ControlButton*>(
            testsupport::Harness::find(in, [&](engine::Node* n) {
                auto* b = dynamic_cast<engine::ControlButton*>(n);
                return b && b->selectorName() == selector;
            }));
    }
    /// Puts a plain node between `layer` and its parent, as an extra node in a layout would.
    static void wrap(engine::Node* layer) {
        engine::RefPtr<engine::Node> keep = layer;
        engine::Node* parent = layer->getParent();
        ASSERT_TRUE(parent);
        engine::Node* wrapper = engine::Node::create();
        parent->addChild(wrapper, layer->getZOrder(), -1);
        layer->removeFromParent();
        wrapper->addChild(layer);
    }
    void expectClearedTo(int stageNo) {
        engine::ControlButton* exit = comm()->getRoomA()->getClearControl();
        ASSERT_TRUE(exit->isDrawn());
        h->tapNode(exit);
        h->step();
        EXPECT_EQ(h->scene()->getChildren().front()->className(), "ResultScene");
        EXPECT_EQ(data()->getNormalClearStageNo(), stageNo);
    }
};

TEST_F(WrappedLayer, Stage3ReadsTheSelectedKeyThroughItsLink) {
    ASSERT_TRUE(open(3));
    auto* a = find<Trick3A>();
    ASSERT_TRUE(a);
    wrap(a);
    h->tapNode(button(a, "onRackBottomBtn"));
    h->tapNode(button(a, "onKey"));
    h->tapNode(ui()->getItemSlot(1));
    ASSERT_EQ(ui()->getSelectedItemNo(), GameSetting::ITEM_CATKEY);
    h->tapNode(a->getCatKeyHoleControl());
    EXPECT_EQ(a->getCatKeyHoleControl()->getTag(), 1);
    h->tapNode(a->getCatKeyHoleControl());
    expectClearedTo(3);
}

TEST_F(WrappedLayer, Stage2OpensAndClosesItsCloseUpThroughItsLink) {
    ASSERT_TRUE(open(2));
    auto* a = find<Trick2A>();
    auto* zoom = find<Trick2AZoom>();
    ASSERT_TRUE(a && zoom);
    wrap(a);
    h->tapNode(a->getCatDoorControl());
    ASSERT_TRUE(zoom->isDrawn());
    EXPECT_FALSE(comm()->getRoomA()->getMainView()->isVisible());
    engine::Vec2 rest = zoom->getArrow()->getPosition();
    h->down(rest);
    h->step();
    h->move({440, rest.y});
    h->step();
    h->up({440, rest.y});
    h->step(48);
    // The close-up closed through the room container and the room is back.
    EXPECT_FALSE(zoom->isVisible());
    EXPECT_TRUE(comm()->getRoomA()->getMainView()->isVisible());
    expectClearedTo(2);
}

}  // namespace
