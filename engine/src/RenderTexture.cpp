/*
 * Draws a node tree into an off-screen texture and shows the result through a child sprite. Each
 * capture makes a target sized from the content size times the director's pixels per point, visits
 * the tree with a temporary Renderer, then gives the backend its former target back. The first
 * successful capture creates the sprite and later ones swap its frame, so a capture that fails
 * leaves the previous picture showing.
 */
#include "engine/RenderTexture.h"

#include <cmath>

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

RenderTexture::RenderTexture() = default;

RenderTexture* RenderTexture::create(Size size) {
    RenderTexture* rt = make<RenderTexture>();
    if (!rt) return nullptr;
    rt->setContentSize(size);
    return rt;
}

bool RenderTexture::capture(Node* root, Color4B clearColor) {
    Director& dir = Director::instance();
    GraphicsBackend* backend = dir.backend();
    if (!backend) {
        ENGINE_WARN("RenderTexture: no graphics backend");
        return false;
    }
    const Size size = getContentSize();
    float ppp = dir.pixelsPerPoint();
    // Written as a negation so that NaN also falls back to 1.
    if (!(ppp > 0)) ppp = 1;
    // Rounded up so that a partly covered pixel is kept: 100.5 points at 1.5 pixels per point are
    // 150.75, which gives 151.
    const int pw = int(std::ceil(size.width * ppp)), ph = int(std::ceil(size.height * ppp));
    if (pw <= 0 || ph <= 0 || pw > 16384 || ph > 16384) {
        ENGINE_WARN("RenderTexture: unusable size %gx%g", size.width, size.height);
        return false;
    }
    // A fresh target each time: a sprite showing the previous picture keeps it.
    auto handle = backend->createRenderTarget(pw, ph);
    if (!handle) {
        ENGINE_WARN("RenderTexture: the graphics backend has no render targets");
        return false;
    }
    // Taken before the handle is moved into the texture, because setTarget below still needs it.
    TextureHandle* target = handle.get();
    Texture* tex = Texture::create(std::move(handle), pw, ph);
    tex->setPixelsPerPoint(ppp);

    // Our own picture must not be drawn into itself when we lie inside `root`.
    const bool spriteWasVisible = sprite_ && sprite_->isVisible();
    if (sprite_) sprite_->setVisible(false);

    Renderer& main = dir.renderer();
    TextureHandle* previous = main.target();
    Renderer offscreen(backend);
    offscreen.setView(Vec2(), ppp, ph);
    offscreen.setTarget(target);
    backend->clear(clearColor);
    if (root) root->visit(offscreen, Affine{}, 255);
    backend->setTarget(previous);

    tex_ = tex;
    if (!sprite_) {
        sprite_ = Sprite::createWithTexture(tex);
        sprite_->setAnchorPoint(Vec2(0, 0));
        sprite_->setPosition(Vec2(0, 0));
        addChild(sprite_.get());
    } else {
        sprite_->setSpriteFrame(SpriteFrame::createWithTexture(tex));
        sprite_->setVisible(spriteWasVisible);
    }
    return true;
}

}  // namespace engine
