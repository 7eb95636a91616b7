#include "engine/Renderer.h"

#include "engine/Texture.h"

namespace engine {

void Renderer::setView(Vec2 viewOrigin, float scale, int targetPixelHeight, Vec2 pixelOffset) {
    viewOrigin_ = viewOrigin;
    scale_ = scale;
    targetHeight_ = targetPixelHeight;
    pixelOffset_ = pixelOffset;
}

void Renderer::setTarget(TextureHandle* target) {
    target_ = target;
    if (fingerprinting_) {
        fold(&target, sizeof target);
        return;
    }
    if (backend_) backend_->setTarget(target);
}

void Renderer::beginFingerprint() {
    fingerprinting_ = true;
    fingerprint_ = 1469598103934665603ull;  // FNV-1a
}

uint64_t Renderer::endFingerprint() {
    fingerprinting_ = false;
    return fingerprint_;
}

void Renderer::fold(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) fingerprint_ = (fingerprint_ ^ p[i]) * 1099511628211ull;
}

void Renderer::foldDraw(Texture* tex, const Vertex* v, size_t count) {
    const uint64_t serial = tex ? tex->serial() : 0;
    fold(&serial, sizeof serial);
    fold(v, count * sizeof(Vertex));
}

Vertex Renderer::toPixel(const Affine& world, Vec2 p, float u, float v, Color4B c) const {
    Vec2 w = world.apply(p);
    float x = (w.x - viewOrigin_.x) * scale_ + pixelOffset_.x;
    float y = float(targetHeight_) - (w.y - viewOrigin_.y) * scale_ + pixelOffset_.y;
    return Vertex{x, y, u, v, c};
}

void Renderer::drawTexturedQuad(Texture* tex, const Affine& world, const Rect& local,
                                const Rect& uv, bool rotatedUV, Color4B color) {
    if (!backend_) return;
    if (tex && !tex->handle()) return;  // lost its pixels: draw nothing rather than a white box
    const float x0 = local.minX(), x1 = local.maxX(), y0 = local.minY(), y1 = local.maxY();
    const float u0 = uv.minX(), u1 = uv.maxX(), v0 = uv.minY(), v1 = uv.maxY();
    // Corners of the quad in node space (y up) and the texture point each one shows (v down).
    Vertex bl, br, tr, tl;
    if (!rotatedUV) {
        bl = toPixel(world, {x0, y0}, u0, v1, color);
        br = toPixel(world, {x1, y0}, u1, v1, color);
        tr = toPixel(world, {x1, y1}, u1, v0, color);
        tl = toPixel(world, {x0, y1}, u0, v0, color);
    } else {
        // The picture is stored turned clockwise: its left edge runs along the top of `uv`.
        bl = toPixel(world, {x0, y0}, u0, v0, color);
        br = toPixel(world, {x1, y0}, u0, v1, color);
        tr = toPixel(world, {x1, y1}, u1, v1, color);
        tl = toPixel(world, {x0, y1}, u1, v0, color);
    }
    const Vertex v[6] = {bl, br, tr, bl, tr, tl};
    if (fingerprinting_) return foldDraw(tex, v, 6);
    backend_->drawTriangles(tex ? tex->handle() : nullptr, v, 6);
    triangles_ += 2;
}

void Renderer::drawSolidQuad(const Affine& world, const Rect& local, Color4B color) {
    drawTexturedQuad(nullptr, world, local, Rect(0, 0, 1, 1), false, color);
}

void Renderer::drawTriangles(Texture* tex, const Affine& world,
                             const std::vector<Vertex>& localPoints) {
    if (!backend_ || (tex && !tex->handle())) return;
    size_t n = localPoints.size() - localPoints.size() % 3;
    if (n == 0) return;
    std::vector<Vertex> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vertex& p = localPoints[i];
        out.push_back(toPixel(world, {p.x, p.y}, p.u, p.v, p.color));
    }
    if (fingerprinting_) return foldDraw(tex, out.data(), out.size());
    backend_->drawTriangles(tex ? tex->handle() : nullptr, out.data(), int(out.size()));
    triangles_ += long(n / 3);
}

}  // namespace engine
