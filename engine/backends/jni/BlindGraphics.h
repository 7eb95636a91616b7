#pragma once
// A drawing backend that draws nothing. Pictures get their sizes from their PNG or JPEG headers
// and text a size worked out from its length, so layouts, atlases, touches and every rule of the
// game work as with real drawing. The native library falls back on it when no drawing backend has
// been set by the time the first surface arrives (the JVM test, which has no GL context).
#include "engine/Backend.h"

namespace engine {

class BlindGraphics : public GraphicsBackend {
  public:
    BlindGraphics(int frameWidth, int frameHeight) : w_(frameWidth), h_(frameHeight) {}

    int frameWidth() const override { return w_; }
    int frameHeight() const override { return h_; }
    /// The frame takes the surface's new size (sizes of 0 or less are ignored).
    void resizeFrame(int w, int h) {
        if (w > 0 && h > 0) w_ = w, h_ = h;
    }
    /// Width and height from the file's PNG or JPEG header; no pixels. False for anything else.
    bool decodeImage(const std::string& path, Image& out) override;
    std::unique_ptr<TextureHandle> createTexture(const Image& img) override;
    std::unique_ptr<TextureHandle> createRenderTarget(int w, int h) override;
    /// Each character (UTF-8 code point) half the pixel size wide, one pixel size a line high.
    bool renderText(const TextRequest& req, Image& out) override;

    void setTarget(TextureHandle*) override {}
    void clear(Color4B) override {}
    void drawTriangles(TextureHandle*, const Vertex*, int) override {}
    void setClip(int, int, int, int) override {}
    /// A transparent frame of the target's size.
    bool readPixels(Image& out) override;
    void present() override {}

  private:
    int w_, h_;
    int targetW_ = 0, targetH_ = 0;
};

}  // namespace engine
