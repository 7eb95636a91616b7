#pragma once
// A push button with a nine-slice background per state and an optional title label.
//
// While running it registers as a swallowing touch handler at priority -128. It claims a touch
// that begins inside it while it is enabled and drawn; while pressed it shows the highlighted
// background and, when zoom-on-touch-down is on, is drawn at 1.1x. Lifting the finger inside fires
// the "touch up inside" callback; lifting outside fires nothing. Anchor 0.5,0.5.
#include <functional>
#include <string>

#include "engine/Label.h"
#include "engine/NineSlice.h"
#include "engine/Touch.h"

namespace engine {

using ControlCallback = std::function<void(Ref* sender)>;

enum class ControlState { Normal, Highlighted, Disabled };

class ControlButton : public Node, public TouchHandler {
  public:
    static ControlButton* create(NineSlice* background, Label* title = nullptr);
    static ControlButton* create();
    ControlButton();
    ~ControlButton() override;
    const char* kindName() const override { return "ControlButton"; }

    void setBackgroundForState(NineSlice* bg, ControlState s);
    NineSlice* getBackgroundForState(ControlState s) const;
    /// Frame name of the background currently shown.
    std::string frameName() const;
    void setTitleLabel(Label* l);
    Label* getTitleLabel() const { return title_.get(); }
    void setPreferredSize(Size s);
    Size getPreferredSize() const { return preferred_; }
    /// A size given to the button is its preferred size (backgrounds follow it).
    void setContentSize(Size s) override { setPreferredSize(s); }
    void setEnabled(bool v);
    bool isEnabled() const { return enabled_; }
    void setZoomOnTouchDown(bool v) { zoom_ = v; }
    bool getZoomOnTouchDown() const { return zoom_; }
    bool isHighlighted() const { return pressed_; }

    void setTouchUpInside(ControlCallback cb) { cb_ = std::move(cb); }
    bool hasTouchUpInside() const { return bool(cb_); }
    void setSelectorName(std::string s) { selectorName_ = std::move(s); }
    const std::string& selectorName() const { return selectorName_; }
    /// Fires the touch-up-inside callback with this button as sender.
    void sendTouchUpInside();

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(Touch* t) override;
    void onTouchMoved(Touch* t) override;
    void onTouchEnded(Touch* t) override;
    void onTouchCancelled(Touch* t) override;

    void visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) override;

  private:
    void refreshState();
    RefPtr<NineSlice> bg_[3];
    RefPtr<Label> title_;
    Size preferred_;
    ControlCallback cb_;
    std::string selectorName_;
    bool enabled_ = true, zoom_ = true, pressed_ = false;
};

}  // namespace engine
