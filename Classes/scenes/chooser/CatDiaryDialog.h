#pragma once
// A page of the cat diary: the large picture of a rescued cat on a card, with a close button.
#include "ChooserCard.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class CatDiaryDialog : public ChooserCard {
  public:
    /// How far above the middle of the screen the page stands.
    static constexpr float kLift = 35;

    /// The page of cat `entryNo` on `tab` (0 normal, 1 special), or nullptr.
    static CatDiaryDialog* createDialog(int entryNo, int tab);
    std::string className() const override { return "CatDiaryDialog"; }

    virtual bool initDialog(int entryNo, int tab);

    /// The close item: the button sound, then hide().
    void onBtn(engine::Ref* sender);

    engine::Sprite* getCatPicture() const { return cat_; }
    engine::MenuItem* getCloseItem() const { return closeItem_.get(); }

  private:
    engine::Sprite* cat_ = nullptr;  // a child of the dialog picture
    engine::RefPtr<engine::MenuItem> closeItem_;
};
