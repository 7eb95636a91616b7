#pragma once
// Drawing in the browser: the shared OpenGL ES 2 backend (GlesGraphics) on a WebGL 1 context of
// the page's canvas, with images decoded by stb_image and text laid out by stb_truetype
// (WebText). The frame is drawn in the backend's own framebuffer and shown on the canvas by
// showFrame(), which the page calls once per animation frame (however many game frames ran in
// it: the browser shows only the last); the canvas's drawing buffer is the frame's size.
//
// When the browser takes the context away (webglcontextlost) drawing stops; when it gives it
// back (webglcontextrestored) every texture and render target is made again from its source,
// and the restore hook lets the front end have pictures from files made again (see
// GlesGraphics: the backend keeps no copy of those).
#include <functional>
#include <memory>
#include <string>

#include "gles/GlesGraphics.h"
#include "web/WebText.h"

namespace backends {

namespace detail {
/// The canvas's WebGL context; made before the backend that draws in it and gone after it.
struct WebGlCanvas {
    WebGlCanvas(const std::string& selector, int width, int height);
    ~WebGlCanvas();
    std::string selector;
    int context = 0;  // 0: none
};
}  // namespace detail

class WebGraphics : private detail::WebGlCanvas, public GlesGraphics {
  public:
    /// Opens a WebGL 1 context on the canvas named by the CSS selector ("#canvas") and sizes
    /// its drawing buffer to the frame. Check valid().
    WebGraphics(const std::string& canvasSelector, int frameWidth, int frameHeight);
    ~WebGraphics() override;

    /// True when the canvas gave a context and the backend can draw in it.
    bool valid() const { return context != 0 && GlesGraphics::valid(); }
    /// The frame and the canvas's drawing buffer take a new size in pixels.
    bool resizeFrame(int width, int height);
    /// Draws the finished frame onto the canvas.
    void showFrame();
    /// The finished frame encoded as PNG bytes, opaque as the canvas shows it (empty on failure).
    std::string framePng();
    /// Called once the browser has given the context back and the backend could draw in it
    /// again, before the page hears of it.
    void setRestoredHook(std::function<void()> hook) { restoredHook_ = std::move(hook); }

  private:
    static int lost(int, const void*, void* self);
    static int restored(int, const void*, void* self);
    WebText text_;
    std::function<void()> restoredHook_;
};

}  // namespace backends
