#pragma once
// The navigation bar at the top of the stage screen (layout "ccbi/StageNavi.ccbi", custom class
// "StageNavi"): the stage number in two digit pictures, the special-stage mark, the bells count,
// and buttons to the stage selection, the title and the recommendation wall. The hint view asks
// it to redraw the bells after spending (StageNaviDelegate).
#include "StageDelegates.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class StageNavi : public engine::Layer,
                  public engine::MemberAssigner,
                  public engine::SelectorResolver,
                  public StageNaviDelegate {
  public:
    static StageNavi* create() { return engine::make<StageNavi>(); }
    std::string className() const override { return "StageNavi"; }

    /// Also sets the special flag (stage number below 1).
    void setStageNo(int n);
    int getStageNo() const { return stageNo_; }
    bool isSpecial() const { return special_ != 0; }

    /// Redraws the bells count from the progress store.
    void updatePoint() override;
    engine::Label* getPointLabel() const { return point_.get(); }

    void onSelect(engine::Ref* sender);
    void onHome(engine::Ref* sender);
    void onOsusume(engine::Ref* sender);

    void onEnter() override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref*, const char*) override {
        return nullptr;
    }

  private:
    engine::RefPtr<engine::Sprite> naviBar_, tensDigit_, onesDigit_, pointBar_, spMark_;
    engine::RefPtr<engine::Label> point_;
    int stageNo_ = 1;
    int special_ = 0;
};

class StageNaviLoader : public engine::LayerLoader<StageNavi> {};
