#pragma once
// Stand-in for the result screen, until the real one is written: a scene whose root layer is a
// ResultScene that remembers the stage and whether it was a first clear, and shows nothing else.
#include "engine/Layer.h"

class ResultScene : public engine::Layer {
public:
    static engine::Scene* scene(int stageNo, bool firstClear);
    std::string className() const override { return "ResultScene"; }
    int getStageNo() const { return stageNo_; }
    bool isFirstClear() const { return firstClear_; }

private:
    int stageNo_ = 0;
    bool firstClear_ = false;
};
