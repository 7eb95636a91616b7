/*
 * Draws one picture, a rectangle of a texture, as a tinted quad in the scene. The current
 * SpriteFrame is the sprite's single source for texture, rectangle, turn and offset, so setting a
 * texture also ends in the frame being swapped. The factories look the picture up first and give
 * null when it is missing, while the setters that take a name leave the old picture in place. draw
 * then turns the frame's pixels into points and applies the flips.
 */
#include "engine/Sprite.h"

#include "engine/Caches.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

Sprite::Sprite() {
    anchor_ = Vec2(0.5f, 0.5f);
}

Sprite* Sprite::create() {
    return make<Sprite>();
}

Sprite* Sprite::create(const std::string& imagePath) {
    Texture* tex = TextureCache::instance().addImage(imagePath);
    if (!tex) {
        ENGINE_WARN("Sprite: cannot load image %s", imagePath.c_str());
        return nullptr;
    }
    return createWithTexture(tex);
}

Sprite* Sprite::createWithTexture(Texture* tex) {
    if (!tex) return nullptr;
    Sprite* s = make<Sprite>();
    if (s) s->setTexture(tex);
    return s;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return nullptr;
    Sprite* s = make<Sprite>();
    if (s) s->setSpriteFrame(frame);
    return s;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* f = SpriteFrameCache::instance().find(frameName);
    if (!f) {
        ENGINE_WARN("Sprite: no sprite frame named %s", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(f);
}

// The content size is the untrimmed original, so frames trimmed by different amounts can still
// take the same room in a layout. Null clears the picture and gives a default Size.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    frame_ = frame;
    setContentSize(frame ? frame->originalSize() : Size());
}

bool Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* f = SpriteFrameCache::instance().find(frameName);
    if (!f) {
        ENGINE_WARN("Sprite: no sprite frame named %s", frameName.c_str());
        return false;
    }
    setSpriteFrame(f);
    return true;
}

std::string Sprite::frameName() const {
    return frame_ ? frame_->name() : std::string();
}

void Sprite::setTexture(Texture* tex) {
    if (!tex) {
        // Keeps the rectangle but shows nothing.
        if (frame_)
            frame_ = SpriteFrame::create(nullptr, frame_->rectInPixels(), frame_->isRotated(),
                                         frame_->offsetInPixels(), frame_->originalSizeInPixels(),
                                         frame_->name());
        return;
    }
    if (frame_ && frame_->texture() == tex) return;
    if (!frame_ || frame_->rectInPixels().size == Size()) {
        setSpriteFrame(SpriteFrame::createWithTexture(tex));
        return;
    }
    // Same rectangle, other pixels: the size in points stays what it was.
    std::string name = tex->path().empty() ? frame_->name() : tex->path();
    // A new frame is built because the old one may come from SpriteFrameCache and be shown by
    // other sprites, which must keep their texture.
    frame_ = SpriteFrame::create(tex, frame_->rectInPixels(), frame_->isRotated(),
                                 frame_->offsetInPixels(), frame_->originalSizeInPixels(), name);
}

Texture* Sprite::getTexture() const {
    return frame_ ? frame_->texture() : nullptr;
}

bool Sprite::setTexture(const std::string& imagePath) {
    Texture* tex = TextureCache::instance().addImage(imagePath);
    if (!tex) {
        ENGINE_WARN("Sprite: cannot load image %s", imagePath.c_str());
        return false;
    }
    setTexture(tex);
    return true;
}

void Sprite::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (!frame_ || !frame_->texture() || opacity == 0) return;
    const Size orig = frame_->originalSize();
    const Size rect = frame_->rectSize();
    const float ppp =
        frame_->texture()->pixelsPerPoint() > 0 ? frame_->texture()->pixelsPerPoint() : 1.f;
    Vec2 off = frame_->offsetInPixels() * (1.f / ppp);
    // The offset flips along with the picture, or a trimmed one would jump sideways. With width
    // 100, trimmed width 60 and offset 5, x is 20 + 5 = 25; flipped it is 20 - 5 = 15.
    if (flipX_) off.x = -off.x;
    if (flipY_) off.y = -off.y;
    // The trimmed picture sits centred in the original size, moved by the offset (y up).
    float x = (orig.width - rect.width) / 2 + off.x;
    float y = (orig.height - rect.height) / 2 + off.y;
    Rect local(x, y, rect.width, rect.height);
    // Flipping mirrors the texture coordinates; a turned frame has its axes swapped.
    Rect uv = frame_->uvRect();
    auto mirrorU = [&] { uv = Rect(uv.maxX(), uv.minY(), -uv.size.width, uv.size.height); };
    auto mirrorV = [&] { uv = Rect(uv.minX(), uv.maxY(), uv.size.width, -uv.size.height); };
    // In a turned frame the picture's horizontal axis runs along the texture's v, so flipX mirrors
    // v there. In an upright one, u from 0.25 to 0.75 becomes start 0.75, width -0.5.
    if (flipX_) frame_->isRotated() ? mirrorV() : mirrorU();
    if (flipY_) frame_->isRotated() ? mirrorU() : mirrorV();
    Color4B c{color_.r, color_.g, color_.b, opacity};
    r.drawTexturedQuad(frame_->texture(), world, local, uv, frame_->isRotated(), c);
}

}  // namespace engine
