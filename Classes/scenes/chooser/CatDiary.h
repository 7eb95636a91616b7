#pragma once
// The cat diary: the cat of every stage on the chooser frame. A cleared stage shows its cat's
// icon and number and opens the cat's diary page; the others show a placeholder cat.
//
//   normal tab: cat i is shown when i <= highest normal stage cleared
//   special tab: special cat i is shown when special stage i has been cleared (whatever groups
//   are unlocked)
#include "ChooserScreen.h"

class CatDiary : public ChooserScreen {
  public:
    /// Scale of the number in the icon's upper right corner.
    static constexpr float kNumberScale = 1.1f;

    /// A new scene holding the cat diary on `tab` (0 normal, 1 special); nullptr when the
    /// chooser frame cannot be read.
    static engine::Scene* scene(int tab, int mode);
    static CatDiary* create(int tab, int mode);
    std::string className() const override { return "CatDiary"; }

    virtual bool init(int tab, int mode);
    using engine::Layer::init;

    /// Puts cat `number`'s icon (a picture file named by `format`) on `background`; 0 puts the
    /// placeholder cat there.
    void createBtnCat(engine::NineSlice* background, int number, const char* format);
    /// Puts the two digits of |number| in the upper right corner of `background`.
    void createBtnNumber(engine::NineSlice* background, int number, const char* format);

    void onBtn(engine::Ref* sender) override;

  private:
    void placeEntry(int i, engine::Layer* page, float x, float y) override;
    /// Has the stage of entry i on the tab been cleared?
    bool isCleared(int i) const;

    int normalCleared_ = 0;
};
