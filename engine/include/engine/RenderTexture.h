#pragma once
// A snapshot: draws a node tree (typically the running scene) into an offscreen texture once,
// then shows it like a sprite. Used for the hint view's backdrop and stage screenshots.
#include "engine/Sprite.h"

namespace engine {

class RenderTexture : public Node {
  public:
    /// A target of `size` points (pixels = points x the Director's pixels-per-point).
    static RenderTexture* create(Size size);
    RenderTexture();
    const char* kindName() const override { return "RenderTexture"; }

    /// Draws `root` (with its own transform) into the target, cleared first to `clearColor`.
    /// False when the backend has no render targets.
    bool capture(Node* root, Color4B clearColor = {0, 0, 0, 0});
    /// The sprite that shows the captured picture (a child of this node, anchored at 0,0).
    Sprite* getSprite() const { return sprite_.get(); }
    Texture* getTexture() const { return tex_.get(); }

  private:
    RefPtr<Texture> tex_;
    RefPtr<Sprite> sprite_;
};

}  // namespace engine
