#pragma once
// Plain holder of the item bar: reads "ccbi/StageControl.ccbi" (custom class "StageUi") and keeps
// the bar as its only child.
#include "engine/Layer.h"
#include "engine/Ref.h"

class StageUi;

class StageUiLayer : public engine::Layer {
  public:
    /// The holder with the bar read; the holder is still made (empty) if the file cannot be read.
    static StageUiLayer* create();
    std::string className() const override { return "StageUiLayer"; }
    StageUi* getStageUi() const { return ui_.get(); }
    bool init() override;

  private:
    engine::RefPtr<StageUi> ui_;
};
