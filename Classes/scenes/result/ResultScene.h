#pragma once
// The result after a clear: the root layer of the scene. It reads the layout layer Result, fills
// it in for the cleared stage (number, cat, message, next stage, bells, help cat), and on
// entering reports the clear, plays the result sound and asks for the advertisements. The back
// key goes to the stage selection on the tab of the stage just played.
//
// The stage scene has already recorded the clear (and the bell of a first clear) when it opens
// this scene, so the bells shown include that award.
#include "engine/Layer.h"

class Result;

class ResultScene : public engine::Layer {
  public:
    /// A new scene holding the result layer for the stage (nullptr when it cannot be set up).
    static engine::Scene* scene(int stageNo, bool firstClear);
    static ResultScene* create(int stageNo, bool firstClear);
    std::string className() const override { return "ResultScene"; }

    /// Highest normal stage, and the number of special stages in a group.
    static constexpr int kLastNormalStage = 20;
    static constexpr int kSpecialGroupSize = 5;
    /// The lowest special stage there is (special stage 5).
    static constexpr int kLastSpecialStage = -5;
    /// Above this width-to-height ratio the screen is too short for the help cat.
    static constexpr float kHelpCatMaxRatio = 0.58f;

    int getStageNo() const { return stageNo_; }
    bool isFirstClear() const { return firstClear_; }
    /// The layout layer (nullptr when "ccbi/Result.ccbi" could not be read).
    Result* getResult() const { return result_.get(); }

    /// The construction step for the cleared stage; false only when the layer cannot be set up.
    virtual bool init(int stageNo, bool firstClear);
    using engine::Layer::init;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    ResultScene() = default;
    ~ResultScene() override;

  private:
    void fillIn(int stageNo, bool firstClear);

    engine::RefPtr<Result> result_;
    bool firstClear_ = false;
    int stageNo_ = 0;
};
