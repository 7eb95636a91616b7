#pragma once
// The item bar at the bottom of the stage screen: four item slots, the change-room button and the
// back button (layout "ccbi/StageControl.ccbi", custom class "StageUi").
//
// A slot's tag is the item number it holds (0 empty) and its normal image is the item's
// thumbnail; the stage scene layer fills and empties slots, the bar itself only selects.
// Every change of the selection is copied into the room container's selectedItemNo.
#include "StageDelegates.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class StageUi : public engine::Layer,
                public engine::MemberAssigner,
                public engine::SelectorResolver {
  public:
    static StageUi* create() { return engine::make<StageUi>(); }
    std::string className() const override { return "StageUi"; }

    void setDelegate(StageUiDelegate* d) { delegate_ = d; }
    void setTutorialDelegate(TutorialDelegate* d) { tutorial_ = d; }
    TutorialDelegate* getTutorialDelegate() const { return tutorial_; }
    void setStageNo(int n) { stageNo_ = n; }
    int getStageNo() const { return stageNo_; }

    /// Selects `itemNo` (selecting the selected item again selects nothing) and puts the
    /// highlight at `point` inside "itemBar"; 0 hides it. Copies the result into the room
    /// container.
    void setSelectedItemNo(int itemNo, engine::Vec2 point);
    int getSelectedItemNo() const { return selectedItemNo_; }

    /// Slot 1..4 (nullptr for other numbers or a missing member).
    engine::MenuItem* getItemSlot(int slot) const;
    engine::ControlButton* getChangeRoomButton() const { return changeRoom_.get(); }
    engine::ControlButton* getBackButton() const { return back_.get(); }
    engine::Sprite* getItemBar() const { return itemBar_.get(); }
    engine::Sprite* getHighlight() const { return highlight_.get(); }

    void onItem1(engine::Ref* sender) { onItem(sender, 1); }
    void onItem2(engine::Ref* sender) { onItem(sender, 2); }
    void onItem3(engine::Ref* sender) { onItem(sender, 3); }
    void onItem4(engine::Ref* sender) { onItem(sender, 4); }
    void onChangeRoom(engine::Ref* sender);
    void onBack(engine::Ref* sender);

    void onEnter() override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    void onItem(engine::Ref* sender, int slot);

    engine::RefPtr<engine::Sprite> itemBar_;
    engine::RefPtr<engine::MenuItem> items_[4];
    engine::RefPtr<engine::ControlButton> changeRoom_, back_;
    int selectedItemNo_ = 0;
    engine::RefPtr<engine::Sprite> highlight_;
    int stageNo_ = 0;
    StageUiDelegate* delegate_ = nullptr;
    TutorialDelegate* tutorial_ = nullptr;
};

class StageUiLoader : public engine::LayerLoader<StageUi> {};
