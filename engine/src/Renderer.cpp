#include "engine/Renderer.h"

#include <cmath>

#include "engine/Texture.h"

namespace engine {

namespace {

// The backends draw a picture from its half-size level only once it lands at 1/2^0.7 of its
// pixels or smaller (see backends::levelFor). A picture kept halved shows its full size when it
// is drawn larger than that along both of its axes: a sprite or close-up shown enlarged, not
// the stretched middle and sides of a nine-slice, whose other axis stays at the file's scale.
constexpr double kFullDetailAbove = 0.6156;  // pixels a file texel, 1 / 2^0.7

// Pixels a texel along the least enlarged axis of the triangle's texture-to-screen mapping
// (the smaller singular value of its Jacobian); 0 for a degenerate triangle.
double leastScale(const Vertex& a, const Vertex& b, const Vertex& c, double w, double h) {
    const double t1x = (b.u - a.u) * w, t1y = (b.v - a.v) * h;
    const double t2x = (c.u - a.u) * w, t2y = (c.v - a.v) * h;
    const double det = t1x * t2y - t2x * t1y;
    if (std::fabs(det) < 1e-9) return 0;
    const double p1x = b.x - a.x, p1y = b.y - a.y, p2x = c.x - a.x, p2y = c.y - a.y;
    // J = [p1 p2] * inverse([t1 t2])
    const double j11 = (p1x * t2y - p2x * t1y) / det, j12 = (p2x * t1x - p1x * t2x) / det;
    const double j21 = (p1y * t2y - p2y * t1y) / det, j22 = (p2y * t1x - p1y * t2x) / det;
    const double sum = j11 * j11 + j12 * j12 + j21 * j21 + j22 * j22;
    const double d = j11 * j22 - j12 * j21;
    const double least2 = (sum - std::sqrt(std::max(0.0, sum * sum - 4 * d * d))) / 2;
    return std::sqrt(std::max(0.0, least2));
}

// Asks a halved texture for its full size when these triangles draw it large.
void chooseDetail(Texture* tex, const Vertex* v, size_t count) {
    if (!tex || !tex->isHalved()) return;
    const double w = tex->pixelWidth(), h = tex->pixelHeight();
    for (size_t i = 0; i + 2 < count; i += 3) {
        if (leastScale(v[i], v[i + 1], v[i + 2], w, h) > kFullDetailAbove) {
            tex->useFullDetail();
            return;
        }
    }
}

}  // namespace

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
                                const Rect& uv, bool rotatedUV, Color4B color, bool stretched) {
    if (!backend_) return;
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
    if (!stretched) chooseDetail(tex, v, 6);
    if (tex && !tex->handle()) return;  // lost its pixels: draw nothing rather than a white box
    if (fingerprinting_) return foldDraw(tex, v, 6);
    backend_->drawTriangles(tex ? tex->handle() : nullptr, v, 6);
    triangles_ += 2;
}

void Renderer::drawSolidQuad(const Affine& world, const Rect& local, Color4B color) {
    drawTexturedQuad(nullptr, world, local, Rect(0, 0, 1, 1), false, color);
}

void Renderer::drawTriangles(Texture* tex, const Affine& world,
                             const std::vector<Vertex>& localPoints) {
    if (!backend_) return;
    size_t n = localPoints.size() - localPoints.size() % 3;
    if (n == 0) return;
    std::vector<Vertex> out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vertex& p = localPoints[i];
        out.push_back(toPixel(world, {p.x, p.y}, p.u, p.v, p.color));
    }
    chooseDetail(tex, out.data(), out.size());
    if (tex && !tex->handle()) return;  // lost its pixels: draw nothing rather than a white box
    if (fingerprinting_) return foldDraw(tex, out.data(), out.size());
    backend_->drawTriangles(tex ? tex->handle() : nullptr, out.data(), int(out.size()));
    triangles_ += long(n / 3);
}

}  // namespace engine
