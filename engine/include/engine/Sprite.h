#pragma once
// A textured quad: from an atlas frame, an image file or a texture.
//
// setSpriteFrame() takes the frame's rectangle and size; setTexture() keeps the sprite's current
// rectangle (and only changes the pixels it samples). Anchor 0.5,0.5 by default. Colour tints
// the texture (multiply), opacity fades it.
#include <string>

#include "engine/Node.h"
#include "engine/SpriteFrame.h"

namespace engine {

class Sprite : public Node {
  public:
    static Sprite* create();  // empty: draws nothing until given a frame or texture
    /// Image file below the resource root ("ccbResources/item/thumb/noitem.png").
    static Sprite* create(const std::string& imagePath);
    static Sprite* createWithTexture(Texture* tex);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// A frame by name from the SpriteFrameCache.
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    Sprite();
    const char* kindName() const override { return "Sprite"; }

    void setSpriteFrame(SpriteFrame* frame);
    /// By name from the SpriteFrameCache; false (and unchanged) when the cache lacks it.
    bool setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }
    /// Name of the frame shown (atlas frame name, or the image path), "" if none.
    std::string frameName() const;
    /// Keeps the current rectangle; a sprite without a rectangle takes the whole texture.
    void setTexture(Texture* tex);
    Texture* getTexture() const;
    /// Image file texture (via the TextureCache); false when it cannot be loaded.
    bool setTexture(const std::string& imagePath);

    void setFlippedX(bool v) { flipX_ = v; }
    void setFlippedY(bool v) { flipY_ = v; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;

  protected:
    RefPtr<SpriteFrame> frame_;
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
