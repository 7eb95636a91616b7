#pragma once
// A card over the stage selection or the cat diary: the screen darkened behind it, the card's
// picture in the middle, every touch outside the card's own menu swallowed (ModalLayer).
#include "ModalLayer.h"
#include "engine/Sprite.h"

class ChooserCard : public ModalLayer {
  public:
    /// Adds the darkening (which carries the card), then shows the dialog over the running scene.
    void show() override;

    engine::Sprite* getDialogPicture() const { return dialog_.get(); }

  protected:
    /// Claims the touches, loads the atlas `atlas` (without ".plist" / ".png") and puts the card
    /// of frame `frame` at the middle of the screen, `lift` points higher. False when the layer,
    /// the darkening or the frame cannot be made.
    bool initCard(const char* atlas, const char* frame, float lift = 0);

    engine::RefPtr<engine::Sprite> dialog_;

  private:
    engine::RefPtr<engine::ColorLayer> dimming_;
};
