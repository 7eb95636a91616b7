#pragma once
// A frame stretched to a preferred size with fixed corners (insets in points from each edge).
#include "engine/Sprite.h"

namespace engine {

struct Insets {
    float left = 0, top = 0, right = 0, bottom = 0;
};

class NineSlice : public Node {
  public:
    static NineSlice* create(SpriteFrame* frame, Insets insets = {});
    static NineSlice* createWithSpriteFrameName(const std::string& frameName, Insets insets = {});
    static NineSlice* create(const std::string& imagePath, Insets insets = {});
    NineSlice();
    const char* kindName() const override { return "NineSlice"; }

    void setSpriteFrame(SpriteFrame* frame);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    std::string frameName() const;
    void setInsets(Insets i) { insets_ = i; }
    Insets getInsets() const { return insets_; }
    /// The size it is drawn at (the content size). Defaults to the frame's size.
    void setPreferredSize(Size s) { setContentSize(s); }
    Size getPreferredSize() const { return getContentSize(); }

    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

  private:
    RefPtr<SpriteFrame> frame_;
    Insets insets_;
};

}  // namespace engine
