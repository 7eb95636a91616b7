/*
 * Describes a rectangle of a texture and derives sizes in points and texture coordinates from it
 * on request. Everything is stored in pixels, so the texture's pixelsPerPoint is applied at the
 * time of the call. Without a texture the divisors fall back to 1, and a frame still answers with
 * its pixel numbers.
 */
#include "engine/SpriteFrame.h"

namespace engine {

namespace {
float pixelsPerPointOf(const Texture* t) {
    return t && t->pixelsPerPoint() > 0 ? t->pixelsPerPoint() : 1.f;
}
}  // namespace

// The frame is autoreleased, so a caller that keeps it must hold a reference.
SpriteFrame* SpriteFrame::create(Texture* tex, Rect rectPx, bool rotated, Vec2 offsetPx,
                                 Size originalPx, std::string name) {
    auto* f = new SpriteFrame();
    f->tex_ = tex;
    f->rect_ = rectPx;
    f->rotated_ = rotated;
    f->offset_ = offsetPx;
    f->original_ = originalPx;
    f->name_ = std::move(name);
    f->autorelease();
    return f;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* tex, std::string name) {
    float w = tex ? float(tex->pixelWidth()) : 0.f;
    float h = tex ? float(tex->pixelHeight()) : 0.f;
    if (name.empty() && tex) name = tex->path();
    return create(tex, Rect(0, 0, w, h), false, Vec2(), Size(w, h), std::move(name));
}

Size SpriteFrame::originalSize() const {
    float s = pixelsPerPointOf(tex_.get());
    return {original_.width / s, original_.height / s};
}

Size SpriteFrame::rectSize() const {
    float s = pixelsPerPointOf(tex_.get());
    return {rect_.size.width / s, rect_.size.height / s};
}

Rect SpriteFrame::uvRect() const {
    return uvRect(Rect(0, 0, rect_.size.width, rect_.size.height));
}

Rect SpriteFrame::uvRect(const Rect& sub) const {
    float tw = tex_ && tex_->pixelWidth() > 0 ? float(tex_->pixelWidth()) : 1.f;
    float th = tex_ && tex_->pixelHeight() > 0 ? float(tex_->pixelHeight()) : 1.f;
    if (!rotated_) {
        return Rect((rect_.origin.x + sub.origin.x) / tw, (rect_.origin.y + sub.origin.y) / th,
                    sub.size.width / tw, sub.size.height / th);
    }
    // Turned clockwise: picture pixel (px, py) sits at texture (x + h - py, y + px).
    float h = rect_.size.height;
    // With rect (10, 20, 30, 50) and sub (5, 0, 10, 20) this gives x = 10 + 50 - 0 - 20 = 40 and y
    // = 25, with width and height swapped to 20 and 10.
    float x = rect_.origin.x + h - sub.origin.y - sub.size.height;
    float y = rect_.origin.y + sub.origin.x;
    return Rect(x / tw, y / th, sub.size.height / tw, sub.size.width / th);
}

}  // namespace engine
