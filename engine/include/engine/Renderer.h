#pragma once
// The engine side of drawing: turns design-point geometry into backend pixel triangles.
// Nodes call it from draw(); the Director owns one and points it at the backend.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/Backend.h"
#include "engine/Geometry.h"

namespace engine {

class Texture;

class Renderer {
  public:
    explicit Renderer(GraphicsBackend* backend = nullptr) : backend_(backend) {}
    void setBackend(GraphicsBackend* b) { backend_ = b; }
    GraphicsBackend* backend() const { return backend_; }

    /// Maps design points to target pixels: pixel = (p - viewOrigin) * scale, y flipped against
    /// the target's pixel height.
    void setView(Vec2 viewOrigin, float scale, int targetPixelHeight, Vec2 pixelOffset = {});

    /// A textured quad: `local` is the rectangle in node space, `uv` the texture rectangle in
    /// 0..1 (u right, v down), `rotatedUV` when the atlas stores the frame turned 90 degrees.
    /// A texture kept at half its file's size (TextureCache::chooseDetailFor) drawn large
    /// enough to show more switches to its full size, unless `stretched`: a part meant to be
    /// stretched (a nine-slice's middle and sides), whose size says nothing of the detail shown.
    void drawTexturedQuad(Texture* tex, const Affine& world, const Rect& local, const Rect& uv,
                          bool rotatedUV, Color4B color, bool stretched = false);
    void drawSolidQuad(const Affine& world, const Rect& local, Color4B color);
    void drawTriangles(Texture* tex, const Affine& world, const std::vector<Vertex>& localPoints);

    /// The target drawing goes to (nullptr = the frame). Setting it tells the backend; whoever
    /// draws into a render texture sets the previous target back afterwards.
    void setTarget(TextureHandle* target);
    TextureHandle* target() const { return target_; }

    /// Dry run: from here until endFingerprint() nothing reaches the backend; every draw and
    /// target change is only folded into a fingerprint of the picture (which textures, where,
    /// in which colours), so the Director can tell a frame that would repeat the last one.
    void beginFingerprint();
    /// Folds one more value that shapes the picture (the frame size) into the fingerprint.
    void foldFingerprint(uint64_t value) { fold(&value, sizeof value); }
    uint64_t endFingerprint();

    /// Number of triangles drawn since the counter was reset (tests, benchmarks).
    long trianglesDrawn() const { return triangles_; }
    void resetCounters() { triangles_ = 0; }

  private:
    Vertex toPixel(const Affine& world, Vec2 p, float u, float v, Color4B c) const;
    GraphicsBackend* backend_;
    Vec2 viewOrigin_;
    float scale_ = 1;
    int targetHeight_ = 0;
    Vec2 pixelOffset_;
    long triangles_ = 0;
    TextureHandle* target_ = nullptr;
    void fold(const void* data, size_t bytes);
    void foldDraw(Texture* tex, const Vertex* v, size_t count);
    bool fingerprinting_ = false;
    uint64_t fingerprint_ = 0;
};

}  // namespace engine
