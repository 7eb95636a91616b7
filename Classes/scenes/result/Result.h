#pragma once
// The result screen's layout layer ("ccbi/Result.ccbi", custom class "Result"): the cleared
// stage's number and cat, the clear message, a help cat with a random tip, the bells, and the
// buttons on to the next stage, the stage selection, the cat diary, the title and the
// recommendation wall.
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class Result : public engine::Layer,
               public engine::MemberAssigner,
               public engine::SelectorResolver {
  public:
    static Result* create() { return engine::make<Result>(); }
    std::string className() const override { return "Result"; }

    /// Stage opened by the next-stage button.
    void setNextStageNo(int n) { nextStageNo_ = n; }
    int getNextStageNo() const { return nextStageNo_; }
    /// 0 after a normal stage, 1 after a special one; also the tab of the screens it leads to.
    void setSpecial(int flag) { special_ = flag; }
    int getSpecial() const { return special_; }

    engine::Sprite* getCat() const { return cat_.get(); }
    engine::Sprite* getMessage() const { return message_.get(); }
    engine::Sprite* getHelpCat() const { return helpCat_.get(); }
    engine::Sprite* getCatMessage() const { return catMessage_.get(); }
    engine::Sprite* getTensDigit() const { return tensDigit_.get(); }
    engine::Sprite* getOnesDigit() const { return onesDigit_.get(); }
    /// The special stages' mark beside the stage number (hidden for normal stages).
    engine::Sprite* getSpMark() const { return spMark_.get(); }
    engine::Sprite* getPointBase() const { return pointBase_.get(); }
    engine::MenuItem* getNextStageBtn() const { return nextStageBtn_.get(); }
    engine::Sprite* getCommingSoon() const { return commingSoon_.get(); }
    /// The wall ("background"), scaled on entering to cover the whole window.
    engine::Sprite* getBackground() const { return background_.get(); }

    void onNextDay(engine::Ref* sender);
    void onStageChoise(engine::Ref* sender);
    void onHome(engine::Ref* sender);
    void onCatDiary(engine::Ref* sender);
    void onOSusume(engine::Ref* sender);

    /// Picks the help cat's tip at random and covers the window with the wall, each time the
    /// screen is entered.
    void onEnter() override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> cat_, message_, helpCat_, catMessage_, tensDigit_, onesDigit_,
        pointBase_, spMark_;
    engine::RefPtr<engine::MenuItem> nextStageBtn_;
    engine::RefPtr<engine::Sprite> commingSoon_, background_;
    int nextStageNo_ = 0;
    int special_ = 0;
};

class ResultLoader : public engine::LayerLoader<Result> {};
