#pragma once
// The cat diary: the cat of every stage on the chooser frame. A cleared stage shows its cat's
// icon and number and opens the cat's diary page; the others show a placeholder cat.
//
//   normal tab: cat i is shown when i <= highest normal stage cleared
//   special tab: special cat i is shown when special stage i has been cleared (whatever groups
//   are unlocked)
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/NineSlice.h"

class ChoiseBase;

class CatDiary : public engine::Layer {
  public:
    static constexpr float kButtonWidth = 102, kButtonHeight = 101;
    /// Scale of the number in the icon's upper right corner.
    static constexpr float kNumberScale = 1.1f;

    /// A new scene holding the cat diary on `tab` (0 normal, 1 special); nullptr when the
    /// chooser frame cannot be read.
    static engine::Scene* scene(int tab, int mode);
    static CatDiary* create(int tab, int mode);
    std::string className() const override { return "CatDiary"; }

    virtual bool init(int tab, int mode);
    using engine::Layer::init;

    engine::Layer* createPage();
    /// Puts cat `number`'s icon (a picture file named by `format`) on `background`; 0 puts the
    /// placeholder cat there.
    void createBtnCat(engine::NineSlice* background, int number, const char* format);
    /// Puts the two digits of |number| in the upper right corner of `background`.
    void createBtnNumber(engine::NineSlice* background, int number, const char* format);

    void onBtn(engine::Ref* sender);

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    int getTab() const { return tab_; }
    ChoiseBase* getChoiseBase() const { return choiseBase_; }

    CatDiary() = default;
    ~CatDiary() override;

  private:
    /// Has the stage of entry i on the tab been cleared?
    bool isCleared(int i, int normalCleared) const;

    int tab_ = 0;
    ChoiseBase* choiseBase_ = nullptr;  // a child
};
