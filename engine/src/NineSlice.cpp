#include "engine/NineSlice.h"

#include <algorithm>

#include "engine/Caches.h"
#include "engine/Log.h"
#include "engine/Renderer.h"

namespace engine {

NineSlice::NineSlice() {
    anchor_ = Vec2(0.5f, 0.5f);
}

NineSlice* NineSlice::create(SpriteFrame* frame, Insets insets) {
    if (!frame) return nullptr;
    NineSlice* n = make<NineSlice>();
    if (!n) return nullptr;
    n->setSpriteFrame(frame);
    n->setInsets(insets);
    return n;
}

NineSlice* NineSlice::createWithSpriteFrameName(const std::string& frameName, Insets insets) {
    SpriteFrame* f = SpriteFrameCache::instance().find(frameName);
    if (!f) {
        ENGINE_WARN("NineSlice: no sprite frame named %s", frameName.c_str());
        return nullptr;
    }
    return create(f, insets);
}

NineSlice* NineSlice::create(const std::string& imagePath, Insets insets) {
    Texture* tex = TextureCache::instance().addImage(imagePath);
    if (!tex) {
        ENGINE_WARN("NineSlice: cannot load image %s", imagePath.c_str());
        return nullptr;
    }
    return create(SpriteFrame::createWithTexture(tex), insets);
}

void NineSlice::setSpriteFrame(SpriteFrame* frame) {
    bool first = !frame_;
    frame_ = frame;
    // The first frame gives the size; later ones keep the size already chosen.
    if (frame && (first || getContentSize() == Size())) setContentSize(frame->originalSize());
}

std::string NineSlice::frameName() const {
    return frame_ ? frame_->name() : std::string();
}

void NineSlice::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (!frame_ || !frame_->texture() || opacity == 0) return;
    const Size W = getContentSize();
    if (W.width <= 0 || W.height <= 0) return;
    Texture* tex = frame_->texture();
    const float ppp = tex->pixelsPerPoint() > 0 ? tex->pixelsPerPoint() : 1.f;
    const Size orig = frame_->originalSize();
    const Size rect = frame_->rectSize();
    if (orig.width <= 0 || orig.height <= 0 || rect.width <= 0 || rect.height <= 0) return;

    // Where the trimmed picture lies when the original is stretched to the content size.
    const float kx = W.width / orig.width, ky = W.height / orig.height;
    const Vec2 off = frame_->offsetInPixels() * (1.f / ppp);
    const Rect box(((orig.width - rect.width) / 2 + off.x) * kx,
                   ((orig.height - rect.height) / 2 + off.y) * ky, rect.width * kx,
                   rect.height * ky);

    // Insets in points; none given means thirds of the picture.
    Insets in = insets_;
    if (in.left == 0 && in.right == 0 && in.top == 0 && in.bottom == 0)
        in = Insets{rect.width / 3, rect.height / 3, rect.width / 3, rect.height / 3};
    in.left = std::clamp(in.left, 0.f, rect.width);
    in.right = std::clamp(in.right, 0.f, rect.width - in.left);
    in.bottom = std::clamp(in.bottom, 0.f, rect.height);
    in.top = std::clamp(in.top, 0.f, rect.height - in.bottom);

    // Corners keep their size unless the box is too small for them; then they shrink alike.
    float cl = in.left, cr = in.right, cb = in.bottom, ct = in.top;
    if (cl + cr > box.size.width && cl + cr > 0) {
        float k = box.size.width / (cl + cr);
        cl *= k;
        cr *= k;
    }
    if (cb + ct > box.size.height && cb + ct > 0) {
        float k = box.size.height / (cb + ct);
        cb *= k;
        ct *= k;
    }
    const float dx[4] = {box.minX(), box.minX() + cl, box.maxX() - cr, box.maxX()};
    const float dy[4] = {box.minY(), box.minY() + cb, box.maxY() - ct, box.maxY()};  // bottom up
    const float fw = frame_->rectInPixels().size.width, fh = frame_->rectInPixels().size.height;
    const float sx[4] = {0, in.left * ppp, fw - in.right * ppp, fw};
    const float sy[4] = {0, in.top * ppp, fh - in.bottom * ppp, fh};  // top down

    const Color4B c{color_.r, color_.g, color_.b, opacity};
    for (int row = 0; row < 3; ++row) {  // dest rows from the bottom
        const int srcRow = 2 - row;      // the bottom row of the picture is its last
        for (int col = 0; col < 3; ++col) {
            float w = dx[col + 1] - dx[col], h = dy[row + 1] - dy[row];
            float sw = sx[col + 1] - sx[col], sh = sy[srcRow + 1] - sy[srcRow];
            if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) continue;
            Rect uv = frame_->uvRect(Rect(sx[col], sy[srcRow], sw, sh));
            // Only the corners keep the picture's scale; the rest is stretched to fit.
            const bool corner = row != 1 && col != 1;
            r.drawTexturedQuad(tex, world, Rect(dx[col], dy[row], w, h), uv, frame_->isRotated(), c,
                               !corner);
        }
    }
}

}  // namespace engine
