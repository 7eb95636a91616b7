#pragma once
// A layer shown over the running scene that darkens it and takes every touch, so that nothing
// underneath reacts while it is open. Its own menus register after it and so still work.
//
// show() puts it on top of the running scene; hide() takes it away again, and as nothing else
// keeps it, that is also its end.
#include "engine/Layer.h"

class ModalLayer : public engine::Layer {
  public:
    /// Touch priority of a dialog: the same as menus and buttons, but registered after them.
    static constexpr int kTouchPriority = -128;
    /// Alpha of the black that darkens the scene underneath.
    static constexpr uint8_t kDimAlpha = 200;

    static ModalLayer* create() { return engine::make<ModalLayer>(); }
    std::string className() const override { return "ModalLayer"; }

    /// Adds the dialog to the running scene, above everything it shows.
    virtual void show();
    /// Removes the dialog from its parent.
    virtual void hide();

    bool init() override;
    void onExit() override;
    /// Claims every touch (swallowing it).
    bool onTouchBegan(engine::Touch* touch) override;

    ~ModalLayer() override;

  protected:
    /// Registers with the touch dispatcher as a swallowing handler at the dialog priority.
    void claimTouches();
};
