#pragma once
// Plain holder of the navigation bar: reads "ccbi/StageNavi.ccbi" (custom class "StageNavi") and
// keeps the bar as its only child, told the stage number.
#include "engine/Layer.h"
#include "engine/Ref.h"

class StageNavi;

class StageNaviLayer : public engine::Layer {
  public:
    /// The holder for the stage; still made (empty) if the file cannot be read.
    static StageNaviLayer* create(int stageNo);
    std::string className() const override { return "StageNaviLayer"; }
    StageNavi* getStageNavi() const { return navi_.get(); }

  private:
    engine::RefPtr<StageNavi> navi_;
};
