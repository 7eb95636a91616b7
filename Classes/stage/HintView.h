#pragma once
// The hint close-up opened by room A's hint button (layout "ccbi/HintView.ccbi", custom class
// "HintView"). Each stage has a normal and an extreme hint, one bell each; what was bought is
// stored at once (hint status 0 -> 1 -> 2) so reopening or replaying shows it without charging.
//
// Menu items answer the offers: tag 1 spends a bell and shows the hint, any other tag closes the
// view. Too few bells: the hint sound plays and nothing else happens.
#include <string>

#include "StageDelegates.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class HintView : public engine::Layer,
                 public engine::MemberAssigner,
                 public engine::SelectorResolver {
  public:
    static HintView* create() { return engine::make<HintView>(); }
    std::string className() const override { return "HintView"; }

    void setDelegate(RoomDelegate* d) { delegate_ = d; }
    void setNaviDelegate(StageNaviDelegate* d) { navi_ = d; }
    void setStageNo(int n) { stageNo_ = n; }
    int getStageNo() const { return stageNo_; }

    /// Reads the stage's two texts from "hint.plist" (key: the stage number in decimal) and puts
    /// them into the two text areas under their headings. A stage without an entry gets
    /// kMissingHint instead.
    void setHintTexts();
    static constexpr const char* kNormalHeading = "■提示\n";
    static constexpr const char* kExtremeHeading = "■终极提示\n";
    static constexpr const char* kMissingHint = "This hint has not been written yet.";
    /// Shows the offers and texts that belong to the stored hint status.
    void hintUnLockStatusCheck();

    void onAlert(engine::Ref* sender);
    void onExtremeAlert(engine::Ref* sender);

    void onExit() override;

    engine::Sprite* getNormalHint() const { return normalHint_.get(); }
    engine::Sprite* getExtremeHint() const { return extremeHint_.get(); }
    engine::Layer* getNormalHintArea() const { return normalArea_.get(); }
    engine::Layer* getExtremeHintArea() const { return extremeArea_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref*, const char*) override {
        return nullptr;
    }

  private:
    /// Spends one bell for hint status `status`; false when there is none to spend.
    bool buy(int status, const char* label);
    void addText(engine::Layer* area, const std::string& text);

    engine::RefPtr<engine::Sprite> normalHint_, extremeHint_;
    engine::RefPtr<engine::Layer> normalArea_, extremeArea_;
    int stageNo_ = 0;
    RoomDelegate* delegate_ = nullptr;
    StageNaviDelegate* navi_ = nullptr;
};

class HintViewLoader : public engine::LayerLoader<HintView> {};
