#pragma once
// The one interface between the engine and a drawing backend (SDL window, offscreen software
// target, or a test double). The engine never includes SDL; a front end creates a backend and
// hands it to the Director with Director::setBackend().
//
// All coordinates given to the backend are in pixels of the current target, origin top-left,
// y down (the engine's Renderer does the design-point conversion).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Texture.h"

namespace engine {

struct Vertex {
    float x, y;  // pixels
    float u, v;  // 0..1 texture coordinates
    Color4B color;
};

/// Decoded RGBA8 pixels, rows top to bottom.
struct Image {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    /// The clear pixels already carry their visible neighbours' colour (a picture the asset
    /// build prepared): the backends upload it as it is, without bleeding its edges again.
    bool edgesBled = false;
    /// Whoever asked for the texture can make it again from where these pixels came from (a
    /// picture decoded from its file). A backend that loses its textures with its drawing
    /// context then keeps no copy of the pixels once they are uploaded: after the context is
    /// made again such a texture draws nothing until its owner replaces it (the texture cache
    /// does in TextureCache::reloadAll). Pixels handed over while the context is lost are kept
    /// until the new context takes them. Without this flag a backend keeps what it needs to
    /// make the texture again itself.
    bool remadeByOwner = false;
};

enum class TextAlign { Left, Center, Right };

struct TextRequest {
    std::string text;      // UTF-8, may hold '\n'
    std::string fontPath;  // resolved font file (see FontAliases)
    float pixelSize = 24;  // font size in pixels
    int wrapWidth = 0;     // pixels, 0 = no wrapping
    TextAlign align = TextAlign::Left;
};

class GraphicsBackend {
  public:
    virtual ~GraphicsBackend() = default;

    /// Size of the window/frame in pixels.
    virtual int frameWidth() const = 0;
    virtual int frameHeight() const = 0;

    /// Decodes an image file (PNG, JPEG) from an absolute path. False when unreadable.
    virtual bool decodeImage(const std::string& path, Image& out) = 0;
    /// Reads an image file's pixel size without decoding it. A backend that answers lets the
    /// texture cache defer decoding until the picture is first drawn; the default (false)
    /// makes the cache decode at once.
    virtual bool imageSize(const std::string& path, int& width, int& height) {
        (void)path, (void)width, (void)height;
        return false;
    }
    /// Uploads pixels into a new texture handle; nullptr on failure.
    virtual std::unique_ptr<TextureHandle> createTexture(const Image& img) = 0;
    /// A texture that can be drawn into, cleared to transparent; nullptr on failure.
    virtual std::unique_ptr<TextureHandle> createRenderTarget(int w, int h) = 0;
    /// Lays text out in white on transparent (the label tints it); false when the font is
    /// unusable. An empty text gives a 1x1 transparent image.
    virtual bool renderText(const TextRequest& req, Image& out) = 0;

    /// Starts drawing into `target` (nullptr = the frame). Nested calls are not supported: the
    /// Renderer restores the previous target itself.
    virtual void setTarget(TextureHandle* target) = 0;
    virtual void clear(Color4B c) = 0;
    /// Draws a triangle list (count a multiple of 3) with the texture (nullptr = solid colour),
    /// alpha-blended, vertex colours multiplied in.
    virtual void drawTriangles(TextureHandle* tex, const Vertex* v, int count) = 0;
    /// Restricts drawing to a rectangle of the current target (pixels); w = 0 lifts it.
    virtual void setClip(int x, int y, int w, int h) = 0;
    /// Reads the current target's pixels (RGBA, rows top to bottom).
    virtual bool readPixels(Image& out) = 0;
    /// The texture drawing goes into now (nullptr = the frame). A backend without render
    /// targets keeps the default.
    virtual TextureHandle* currentTarget() const { return nullptr; }
    /// The finished frame's pixels, whatever the current target: drawing into a render target
    /// is left for the read and taken up again after it.
    bool readFrame(Image& out) {
        TextureHandle* keep = currentTarget();
        if (!keep) return readPixels(out);
        setTarget(nullptr);
        const bool ok = readPixels(out);
        setTarget(keep);
        return ok;
    }
    /// Shows the finished frame (no-op offscreen).
    virtual void present() = 0;
};

}  // namespace engine
