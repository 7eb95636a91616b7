/*
 * Runs the shared GLES backend on a WebGL context of the page and supplies it with image decoding,
 * image sizes and text. The canvas base opens the context and makes it current, then the backend
 * base is built on it. Browser events for a lost and a restored context come back through static
 * callbacks that carry the object's pointer. Finished frames go either to the canvas or, read
 * back, into a PNG.
 */
#include "web/WebGraphics.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace backends {

namespace {

// Limit per side for pictures and for the frame. Even at 8192 x 8192 the RGBA data is 268435456
// bytes, which fits an int.
constexpr int kMaxSide = 8192;

// Fails only when the file cannot be opened. An empty file succeeds with no bytes, so the caller
// has to check for that.
bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

// A picture's size from the start of its file (a PNG's header is in its first bytes).
bool sizeWithStb(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char head[64];
    in.read(reinterpret_cast<char*>(head), sizeof head);
    int w = 0, h = 0, n = 0;
    // A file shorter than 64 bytes sets the stream's fail state, so the count of bytes read
    // decides, not the stream. If these bytes do not reach the size, as can happen with a JPEG,
    // the answer is false.
    if (in.gcount() <= 0 || !stbi_info_from_memory(head, int(in.gcount()), &w, &h, &n))
        return false;
    // The same limit as in decodeWithStb, so no size is reported for a picture that decoding would
    // refuse. The outputs are untouched on failure.
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return false;
    width = w;
    height = h;
    return true;
}

bool decodeWithStb(const std::string& path, engine::Image& out) {
    std::vector<unsigned char> bytes;
    if (!readFile(path, bytes) || bytes.empty()) return false;
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds (n gets the file's own
    // count), so the copy below can count on 4 bytes a pixel.
    unsigned char* px = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &n, 4);
    if (!px) {
        ENGINE_WARN("cannot decode %s: %s", path.c_str(), stbi_failure_reason());
        return false;
    }
    bool ok = w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide;
    if (ok) {
        out.width = w;
        out.height = h;
        out.rgba.assign(px, px + size_t(w) * h * 4);
    } else {
        ENGINE_WARN("image %s is %dx%d: too large", path.c_str(), w, h);
    }
    // Reached for refused pictures too, since the pixels belong to stb until they are freed here.
    stbi_image_free(px);
    return ok;
}

}  // namespace

namespace detail {

WebGlCanvas::WebGlCanvas(const std::string& sel, int width, int height) : selector(sel) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // Without alpha the page behind the canvas does not show through the picture.
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    // The frame lives in the backend's framebuffer; the canvas only shows it.
    attrs.preserveDrawingBuffer = false;
    attrs.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(selector.c_str(), &attrs);
    // Errors come as zero or negative values. `context` then stays 0, which valid() and the
    // constructor of WebGraphics test.
    if (ctx <= 0) {
        ENGINE_WARN("WebGL: no context on %s (%d)", selector.c_str(), int(ctx));
        return;
    }
    // Has to be current before this constructor ends, because the GlesGraphics base is built next.
    emscripten_webgl_make_context_current(ctx);
    emscripten_set_canvas_element_size(selector.c_str(), width, height);
    context = int(ctx);
}

WebGlCanvas::~WebGlCanvas() {
    if (context) emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context));
}

}  // namespace detail

// Bases are built in the order the class declares them, so the context exists before GlesGraphics.
// Both get the same clamped size. The text callback uses text_, a member built after the bases, so
// it must not be called while GlesGraphics is being constructed.
WebGraphics::WebGraphics(const std::string& canvasSelector, int frameWidth, int frameHeight)
    : WebGlCanvas(canvasSelector, std::clamp(frameWidth, 1, kMaxSide),
                  std::clamp(frameHeight, 1, kMaxSide)),
      GlesGraphics(std::clamp(frameWidth, 1, kMaxSide), std::clamp(frameHeight, 1, kMaxSide),
                   Sources{decodeWithStb,
                           [this](const engine::TextRequest& req, engine::Image& out) {
                               return text_.render(req, out);
                           },
                           sizeWithStb}) {
    if (!context) return;
    emscripten_set_webglcontextlost_callback(selector.c_str(), this, EM_FALSE, lost);
    emscripten_set_webglcontextrestored_callback(selector.c_str(), this, EM_FALSE, restored);
}

// The callbacks hold a pointer to this object, so they are taken off before it goes.
WebGraphics::~WebGraphics() {
    if (!context) return;
    emscripten_set_webglcontextlost_callback(selector.c_str(), nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextrestored_callback(selector.c_str(), nullptr, EM_FALSE, nullptr);
}

EM_BOOL WebGraphics::lost(int, const void*, void* self) {
    ENGINE_LOG("graphics: the browser took the WebGL context away");
    static_cast<WebGraphics*>(self)->contextLost();
    return EM_TRUE;  // says that we want it back
}

EM_BOOL WebGraphics::restored(int, const void*, void* self) {
    auto* g = static_cast<WebGraphics*>(self);
    // The handle is still the same one, but it has to be current before contextRestored() makes
    // the textures again.
    emscripten_webgl_make_context_current(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(g->context));
    const bool ok = g->contextRestored();
    if (ok) {
        if (g->restoredHook_) g->restoredHook_();
        ENGINE_LOG("graphics: the WebGL context is back; every texture made again");
    }
    // The page (and its test) can see that drawing came back.
    // clang-format off
    EM_ASM({ Module.purrelContextBack = !!$0; }, ok);
    // clang-format on
    return EM_TRUE;
}

void WebGraphics::showFrame() {
    // Source and target have the same size, so the frame is shown one to one.
    drawFrameToScreen(frameWidth(), frameHeight(), 0, 0, frameWidth(), frameHeight());
}

bool WebGraphics::resizeFrame(int width, int height) {
    width = std::clamp(width, 1, kMaxSide);
    height = std::clamp(height, 1, kMaxSide);
    // The canvas changes only after the framebuffer took the new size, so the two stay equal when
    // this fails. A width of 0 becomes 1, one of 9000 becomes 8192.
    if (!GlesGraphics::resizeFrame(width, height)) return false;
    emscripten_set_canvas_element_size(selector.c_str(), width, height);
    return true;
}

std::string WebGraphics::framePng() {
    engine::Image img;
    if (!readFrame(img)) return {};
    // The canvas has no alpha of its own: the picture is opaque, as the software frame.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    std::string png;
    // Appends, so the encoder may hand over its output in one piece or in several.
    auto sink = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(sink, &png, img.width, img.height, 4, img.rgba.data(),
                                img.width * 4))
        return {};
    return png;
}

}  // namespace backends
