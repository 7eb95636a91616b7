#pragma once
// The title's layout layer ("ccbi/Top.ccbi", custom class "Top"): five entries bound to
// "onMenu", told apart by their tags, and the bells menu item "suzuIcon".
//
//   tag 0  get bells (offer wall)          tag 3  cat diary
//   tag 1  start: the next unplayed stage  tag 4  recommendation wall
//   tag 2  stage selection
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class Top : public engine::Layer, public engine::MemberAssigner, public engine::SelectorResolver {
  public:
    enum Entry {
        SuzuGetMenu = 0,
        StartMenu = 1,
        StageSelectMenu = 2,
        CatDiaryMenu = 3,
        OsusumeMenu = 4
    };

    static Top* create() { return engine::make<Top>(); }
    std::string className() const override { return "Top"; }

    /// The stage the start entry opens (1 = the opening first).
    void setStartStageNo(int n) { startStageNo_ = n; }
    int getStartStageNo() const { return startStageNo_; }
    engine::MenuItem* getSuzuIcon() const { return suzuIcon_.get(); }
    /// The wall ("background"), scaled on entering to cover the whole window.
    engine::Sprite* getBackground() const { return background_.get(); }

    void onEnter() override;

    /// Handler of every title entry; the sender's tag says which.
    void onMenu(engine::Ref* sender);

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref*, const char*) override {
        return nullptr;
    }

  private:
    engine::RefPtr<engine::MenuItem> suzuIcon_;
    engine::RefPtr<engine::Sprite> background_;
    int startStageNo_ = 1;
};

class TopLoader : public engine::LayerLoader<Top> {};
