/*
 * Keeps up to three backgrounds, one per control state, behind an optional title, and calls back
 * when a claimed touch is released over the button. Setters and touch handlers change fields and
 * then run refreshState(), which derives size, child positions and the visible background from
 * them. The button is registered for touches between onEnter() and onExit(). A touch passes
 * through onTouchBegan(), which claims it by returning true, then onTouchMoved(), and finishes in
 * onTouchEnded() or onTouchCancelled().
 */
#include "engine/ControlButton.h"

namespace engine {

namespace {
constexpr float kZoomOnPress = 1.1f;
// Room around a title when no background or preferred size gives the button its size.
constexpr float kTitleMarginX = 12, kTitleMarginY = 8;

int index(ControlState s) {
    return static_cast<int>(s);
}
}  // namespace

ControlButton::ControlButton() {
    anchor_ = Vec2(0.5f, 0.5f);
    cascadeOpacity_ = true;
}

// The touch handler base unregisters itself as it is destroyed.
ControlButton::~ControlButton() = default;

ControlButton* ControlButton::create() {
    return make<ControlButton>();
}

ControlButton* ControlButton::create(NineSlice* background, Label* title) {
    ControlButton* b = make<ControlButton>();
    if (!b) return nullptr;
    b->setBackgroundForState(background, ControlState::Normal);
    b->setTitleLabel(title);
    return b;
}

void ControlButton::setBackgroundForState(NineSlice* bg, ControlState s) {
    RefPtr<NineSlice>& slot = bg_[index(s)];
    if (slot.get() == bg) return;
    // Holds a reference, so the picture survives the slot being overwritten until the checks below
    // are done.
    RefPtr<NineSlice> old = slot;
    slot = bg;
    // The old picture leaves unless another state still uses it.
    if (old && old->getParent() == this && old != bg_[0] && old != bg_[1] && old != bg_[2])
        removeChild(old.get(), true);
    // A picture already serving another state is a child by now and is not added twice.
    if (bg && bg->getParent() != this) {
        if (bg->getParent()) bg->removeFromParent();
        addChild(bg, -1);
    }
    refreshState();
}

NineSlice* ControlButton::getBackgroundForState(ControlState s) const {
    return bg_[index(s)].get();
}

std::string ControlButton::frameName() const {
    ControlState s = !enabled_  ? ControlState::Disabled
                     : pressed_ ? ControlState::Highlighted
                                : ControlState::Normal;
    NineSlice* bg = bg_[index(s)] ? bg_[index(s)].get() : bg_[0].get();
    return bg ? bg->frameName() : std::string();
}

void ControlButton::setTitleLabel(Label* l) {
    if (title_.get() == l) return;
    if (title_ && title_->getParent() == this) removeChild(title_.get(), true);
    title_ = l;
    if (l) {
        if (l->getParent()) l->removeFromParent();
        addChild(l, 1);
    }
    refreshState();
}

void ControlButton::setPreferredSize(Size s) {
    preferred_ = s;
    refreshState();
}

void ControlButton::setEnabled(bool v) {
    enabled_ = v;
    // Disabling during a press ends the held look at once; enabling again shows the normal state.
    if (!v) pressed_ = false;
    refreshState();
}

void ControlButton::refreshState() {
    // Size: the preferred size, else the normal background's own size, else the title's.
    Size size = preferred_;
    // One side at zero or below discards the whole preferred size: 200 by 0 counts as unset.
    if (size.width <= 0 || size.height <= 0) {
        if (bg_[0] && bg_[0]->getSpriteFrame()) {
            size = bg_[0]->getSpriteFrame()->originalSize();
        } else if (title_) {
            Size t = title_->getContentSize();
            // A title of 100 by 20 gives a button of 124 by 36.
            size = Size(t.width + 2 * kTitleMarginX, t.height + 2 * kTitleMarginY);
        } else {
            size = getContentSize();
        }
    }
    Node::setContentSize(size);
    const Vec2 centre(size.width / 2, size.height / 2);

    ControlState s = !enabled_  ? ControlState::Disabled
                     : pressed_ ? ControlState::Highlighted
                                : ControlState::Normal;
    // A state without its own background borrows the normal one.
    NineSlice* shown = bg_[index(s)] ? bg_[index(s)].get() : bg_[0].get();
    for (auto& bg : bg_) {
        if (!bg) continue;
        bg->setPreferredSize(size);
        bg->setAnchorPoint(Vec2(0.5f, 0.5f));
        bg->setPosition(centre);
        // Compares pictures, not slots: one picture shared by two states would otherwise be hidden
        // again by its second slot.
        bg->setVisible(bg.get() == shown);
    }
    if (title_) title_->setPosition(centre);
}

void ControlButton::sendTouchUpInside() {
    if (!cb_) return;
    RefPtr<ControlButton> keep(this);  // the callback may remove the button
    // Runs a copy, since the callback may replace cb_ while it is running.
    ControlCallback cb = cb_;
    cb(this);
}

void ControlButton::onEnter() {
    TouchDispatcher::instance().addTargetedHandler(this, -128, true);
    Node::onEnter();
}

void ControlButton::onExit() {
    TouchDispatcher::instance().removeHandler(this);
    // Leaving while held must clear the press: onTouchBegan() refuses touches while pressed_ is
    // set, so the button would come back deaf.
    if (pressed_) {
        pressed_ = false;
        refreshState();
    }
    Node::onExit();
}

bool ControlButton::onTouchBegan(Touch* t) {
    if (!enabled_ || !isRunning() || !isDrawn() || pressed_) return false;
    if (!hitTest(t->getLocation())) return false;
    pressed_ = true;
    refreshState();
    return true;
}

void ControlButton::onTouchMoved(Touch* t) {
    if (!enabled_) return;
    bool inside = hitTest(t->getLocation());
    // Refreshes just when the finger crosses the edge; sliding off releases the look, sliding back
    // restores it.
    if (inside != pressed_) {
        pressed_ = inside;
        refreshState();
    }
}

void ControlButton::onTouchEnded(Touch* t) {
    bool inside = hitTest(t->getLocation());
    pressed_ = false;
    refreshState();
    // Comes last, after the state is reset: the callback may drop the final reference to the
    // button, so no member may be used afterwards.
    if (inside && enabled_ && isDrawn()) sendTouchUpInside();
}

void ControlButton::onTouchCancelled(Touch* t) {
    (void)t;
    pressed_ = false;
    refreshState();
}

void ControlButton::visit(Renderer& r, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!(pressed_ && zoom_)) {
        Node::visit(r, parentWorld, parentOpacity);
        return;
    }
    // Drawn larger while held, without changing the scale the button reports.
    const float sx = scaleX_, sy = scaleY_;
    scaleX_ = sx * kZoomOnPress;
    scaleY_ = sy * kZoomOnPress;
    // Marks the transform stale so the visit uses the enlarged scale, 2.2 for a button scaled by
    // 2; the second mark below stops that scale from lingering for hit tests.
    transformDirty_ = true;
    Node::visit(r, parentWorld, parentOpacity);
    scaleX_ = sx;
    scaleY_ = sy;
    transformDirty_ = true;
}

}  // namespace engine
