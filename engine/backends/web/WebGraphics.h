#pragma once
// Drawing in the browser: the engine's triangles on a WebGL 1 canvas (OpenGL ES 2), images
// decoded with stb_image and text laid out with stb_truetype (WebText).
//
// Pixels of the current target have their origin at the top left, y down, like every backend;
// render targets are framebuffer textures kept upright, so drawing one back needs no flip.
// Blending is straight alpha ("over"), as the software picture blends. The clip belongs to the
// target it was set on. Texture handles outlive the backend safely (they become empty).
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "web/WebText.h"

namespace backends {

class WebGraphics : public engine::GraphicsBackend {
  public:
    /// Opens a WebGL 1 context on the canvas named by the CSS selector ("#canvas"), with the
    /// drawing buffer kept between frames (screenshots read it). Check valid().
    WebGraphics(const std::string& canvasSelector, int frameWidth, int frameHeight);
    ~WebGraphics() override;
    WebGraphics(const WebGraphics&) = delete;
    WebGraphics& operator=(const WebGraphics&) = delete;

    bool valid() const { return context_ != 0; }
    /// The canvas drawing buffer takes a new size in pixels.
    void resizeFrame(int width, int height);

    int frameWidth() const override { return frameW_; }
    int frameHeight() const override { return frameH_; }
    bool decodeImage(const std::string& path, engine::Image& out) override;
    std::unique_ptr<engine::TextureHandle> createTexture(const engine::Image& img) override;
    std::unique_ptr<engine::TextureHandle> createRenderTarget(int w, int h) override;
    bool renderText(const engine::TextRequest& req, engine::Image& out) override;
    void setTarget(engine::TextureHandle* target) override;
    void clear(engine::Color4B c) override;
    void drawTriangles(engine::TextureHandle* tex, const engine::Vertex* v, int count) override;
    void setClip(int x, int y, int w, int h) override;
    bool readPixels(engine::Image& out) override;
    void present() override {}

    /// The frame's pixels, whatever the current target.
    bool readFrame(engine::Image& out);
    /// The frame encoded as PNG bytes (empty on failure).
    std::string framePng();

  private:
    struct Gl;
    class Texture;
    Texture* own(engine::TextureHandle* h) const;
    void bindTarget();
    void applyClip();
    bool readCurrent(engine::Image& out, bool frame);

    int context_ = 0;
    int frameW_ = 0, frameH_ = 0;
    std::unique_ptr<Gl> gl_;
    Texture* target_ = nullptr;
    WebText text_;
};

}  // namespace backends
