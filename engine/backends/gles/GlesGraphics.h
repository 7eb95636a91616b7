#pragma once
// The drawing backend on OpenGL ES 2.0. Triangles are gathered into one vertex buffer and drawn
// together until the texture, the target or the clip changes; each draw call is counted.
// Textures are drawn filtered (straight alpha, the same blending and the same pixel centres as
// the software backend, so both give the same picture within filtering), with half-size copies
// for pictures drawn much smaller than their pixels. Render targets are framebuffer objects;
// the frame is one too, so a finished frame can be read back or shown at any place of a window.
//
// When the context is made again (contextLost() and contextRestored()) every object is rebuilt
// from its source: each texture from the pixels it was made from, each render target from a
// copy of its picture, read back when drawing into it ends. A texture whose owner can make it
// again (Image::remadeByOwner: pictures from files) keeps no pixels once uploaded; after the
// restore it draws nothing until its owner replaces it (TextureCache::reloadAll, run by
// Director::drawingContextRecreated(), which every caller of contextRestored() calls next).
// Textures and render targets asked for while the context is lost are handed out at once and
// made in the new context when it comes (a render target then starts transparent: what was
// drawn into it meanwhile went nowhere).
//
// It needs a current context when made and whenever it is called; it never makes one itself
// (see EglContext for a headless one, the window or the phone's view for the others). Image
// decoding and text come from outside (Sources), so the drawing code needs no other library.
//
// Textures made here stay valid handles after the backend is gone (they become empty), so a
// texture cache may outlive it safely.
#include <cstddef>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "gles/Gl.h"

namespace backends {

struct GlesLife;

class GlesGraphics : public engine::GraphicsBackend {
  public:
    struct Sources {
        std::function<bool(const std::string&, engine::Image&)> decode;
        std::function<bool(const engine::TextRequest&, engine::Image&)> text;
        /// Reads a picture's size from its file's header (optional: without it pictures are
        /// decoded when made, not when first drawn, and at full size).
        std::function<bool(const std::string&, int&, int&)> size;
    };
    /// Needs a current OpenGL ES 2 context. Check valid().
    GlesGraphics(int frameWidth, int frameHeight, Sources sources);
    ~GlesGraphics() override;
    GlesGraphics(const GlesGraphics&) = delete;
    GlesGraphics& operator=(const GlesGraphics&) = delete;

    /// True when the shaders built and the frame exists; error() says why not.
    bool valid() const { return ready_; }
    const std::string& error() const { return error_; }
    /// Gives the frame a new size (its content is cleared); textures are kept.
    bool resizeFrame(int width, int height);

    int frameWidth() const override { return frameW_; }
    int frameHeight() const override { return frameH_; }
    bool decodeImage(const std::string& path, engine::Image& out) override;
    bool imageSize(const std::string& path, int& width, int& height) override;
    std::unique_ptr<engine::TextureHandle> createTexture(const engine::Image& img) override;
    std::unique_ptr<engine::TextureHandle> createRenderTarget(int w, int h) override;
    bool renderText(const engine::TextRequest& req, engine::Image& out) override;
    void setTarget(engine::TextureHandle* target) override;
    void clear(engine::Color4B c) override;
    void drawTriangles(engine::TextureHandle* tex, const engine::Vertex* v, int count) override;
    void setClip(int x, int y, int w, int h) override;
    bool readPixels(engine::Image& out) override;
    engine::TextureHandle* currentTarget() const override;
    /// Finishes the frame's drawing, then runs the present hook (a window shows the frame there).
    void present() override;
    void setPresentHook(std::function<void()> hook) { presentHook_ = std::move(hook); }

    /// Draws the finished frame into the default framebuffer (`fbWidth` x `fbHeight` pixels)
    /// at x, y (from the top left) in w x h pixels, filtered when the sizes differ.
    void drawFrameToScreen(int fbWidth, int fbHeight, int x, int y, int w, int h);
    /// Draws an image given in pixels straight into the default framebuffer at x, y (top left),
    /// alpha-blended; used for the window's strips. Does not touch the frame.
    void drawImageToScreen(int fbWidth, int fbHeight, const engine::Image& img, int x, int y);
    /// Fills a rectangle of the default framebuffer (x, y from the top left) with `c`; the whole
    /// framebuffer when w or h is 0. Does not touch the frame.
    void fillScreen(int fbWidth, int fbHeight, engine::Color4B c, int x = 0, int y = 0, int w = 0,
                    int h = 0);
    /// Reads the default framebuffer (`fbWidth` x `fbHeight`), row 0 at the top.
    bool readScreen(int fbWidth, int fbHeight, engine::Image& out);

    /// Draw calls since the last resetDrawCalls(), and in the last presented frame.
    long drawCalls() const { return drawCalls_; }
    void resetDrawCalls() { drawCalls_ = 0; }
    long lastFrameDrawCalls() const { return lastFrameDrawCalls_; }

    /// Call before destroying the context on purpose: keeps what the GPU alone holds (the
    /// pictures in render targets) and frees the GL objects.
    void releaseContext();
    /// Call when the context is already gone (the objects went with it).
    void contextLost();
    /// Between the loss and the restore: nothing is drawn, new textures wait for the context.
    bool isContextLost() const { return lost_; }
    /// With a new context current: rebuilds the shaders, the frame and every texture and render
    /// target from its source (those whose owner makes them again stay empty: see above).
    /// False (see error()) when the new context cannot draw.
    bool contextRestored();

    /// Bytes of pixels held outside the GPU to make objects again in a new context: the
    /// textures' sources and the render targets' pictures. For memory figures and their tests.
    size_t heldPixelBytes() const;

    /// GL_RENDERER and GL_VERSION of the context it was made in.
    std::string driverName() const { return driver_; }

    /// One vertex as the GPU takes it, with the texture unit it samples.
    struct GpuVertex {
        float x, y, u, v;
        engine::Color4B color;
        float unit;
    };

  private:
    class Texture;
    friend class Texture;
    struct Batch;
    bool buildPipeline();
    /// Reads w x h pixels of the bound framebuffer into `out`, rows top first (`bottomUp`: the
    /// framebuffer's row 0 is its bottom, so the rows are turned over). False on a GL error.
    bool readBound(int w, int h, bool bottomUp, engine::Image& out);
    void dropGlObjects(bool deleteThem);
    bool uploadTexture(Texture& t);
    bool buildTarget(Texture& t, const engine::Image* picture);
    void textureGone(Texture* t);
    Texture* own(engine::TextureHandle* h) const;
    void bindTarget();
    void applyClip();
    void flush();
    void keepTargetPicture();
    void drawQuadsNow(const std::vector<unsigned>& textures, const std::vector<GpuVertex>& v,
                      float sx, float sy, float ox, float oy);

    std::shared_ptr<GlesLife> life_;
    Sources sources_;
    bool ready_ = false;
    bool lost_ = false;  // lost or released, not yet restored
    std::string error_, driver_;
    int frameW_ = 0, frameH_ = 0;
    // Textures one draw call may take. Two: Mesa's software rasterizer builds a shader variant
    // for each combination of the bound textures' properties, and with more units it keeps
    // building new ones (seconds a frame); two already bring the busiest room to 11 calls.
    static constexpr int kMaxUnits = 2;
    int units_ = 1;
    static constexpr int kPrograms = 2;  // for 1 and 2 textures
    unsigned programs_[kPrograms] = {0, 0};
    int programUnits_[kPrograms] = {1, 1};
    unsigned vbo_ = 0;
    unsigned frameTex_ = 0, frameFbo_ = 0;
    unsigned whiteTex_ = 0;  // one white texel: solid colours are drawn as textured
    int locXform_[kPrograms] = {-1, -1};
    Texture* target_ = nullptr;  // nullptr = the frame
    int frameClip_[4] = {0, 0, 0, 0};
    bool targetDrawn_ = false;
    std::set<Texture*> textures_;
    std::vector<GpuVertex> batch_;
    std::vector<unsigned> batchTex_;  // the batch's textures, by unit
    long drawCalls_ = 0, lastFrameDrawCalls_ = 0, frameStartCalls_ = 0;
    std::function<void()> presentHook_;
};

}  // namespace backends
