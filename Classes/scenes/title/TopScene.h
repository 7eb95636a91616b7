#pragma once
// The title scene's root layer. It holds the layout layer Top, decides which stage the start
// entry opens, keeps the title music going and ends the game on the back key. When the saved
// progress could not be read it shows a ResetNotice over the title, once.
#include "engine/Layer.h"

class Top;

class TopScene : public engine::Layer {
  public:
    /// A new scene holding a title layer (nullptr when the layer cannot be set up).
    static engine::Scene* scene();
    static TopScene* create() { return engine::make<TopScene>(); }
    std::string className() const override { return "TopScene"; }

    /// The last normal stage: the start entry never goes past it.
    static constexpr int kLastNormalStage = 20;

    /// The layout layer (nullptr when "ccbi/Top.ccbi" could not be read).
    Top* getTop() const { return top_; }

    bool init() override;
    void onEnter() override;
    void keyBackClicked() override;

    /// Where the reset notice sits above the title.
    static constexpr int kNoticeZOrder = 100;

  private:
    void showResetNotice();
    Top* top_ = nullptr;  // a child
};
