#pragma once
// A page of the cat diary: the large picture of a rescued cat on a card, with a close button.
#include "ModalLayer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class CatDiaryDialog : public ModalLayer {
  public:
    /// The page of cat `entryNo` on `tab` (0 normal, 1 special), or nullptr.
    static CatDiaryDialog* createDialog(int entryNo, int tab);
    std::string className() const override { return "CatDiaryDialog"; }

    /// Adds the dimming layer, then shows the page over the running scene.
    void show() override;
    void hide() override;
    virtual bool initDialog(int entryNo, int tab);

    void onEnter() override;
    void onExit() override;
    /// The close item: the button sound, then hide().
    void onBtn(engine::Ref* sender);

    engine::Sprite* getDialogPicture() const { return dialog_.get(); }
    engine::Sprite* getCatPicture() const { return cat_; }
    engine::MenuItem* getCloseItem() const { return closeItem_.get(); }

  private:
    engine::RefPtr<engine::ColorLayer> dimming_;
    engine::RefPtr<engine::Sprite> dialog_;
    engine::Sprite* cat_ = nullptr;  // a child of the dialog picture
    engine::RefPtr<engine::MenuItem> closeItem_;
};
