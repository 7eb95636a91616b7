/*
 * Joins an owned EGL context to the GL drawing code, which gets its image and text functions here
 * and reports failure through valid() after construction.
 */
#include "headless/HeadlessGles.h"

#include "sdl/SdlImage.h"

namespace backends {

// EglHolder is the first base, so the context exists before GlesGraphics is built and outlives it;
// text_ is built last, hence reached through this only when text is drawn.
HeadlessGles::HeadlessGles(std::unique_ptr<EglContext> context, int w, int h)
    : EglHolder{std::move(context)},
      GlesGraphics(w, h,
                   Sources{[](const std::string& path, engine::Image& out) {
                               return decodeImageFile(path, out);
                           },
                           [this](const engine::TextRequest& req, engine::Image& out) {
                               return text_.render(req, out);
                           },
                           readPngSize}) {}

std::unique_ptr<HeadlessGles> HeadlessGles::create(int frameWidth, int frameHeight,
                                                   std::string& error) {
    auto context = EglContext::create(error);
    if (!context) return nullptr;
    std::unique_ptr<HeadlessGles> g(new HeadlessGles(std::move(context), frameWidth, frameHeight));
    if (!g->valid()) {
        error = g->error();
        return nullptr;
    }
    return g;
}

bool HeadlessGles::savePng(const std::string& path) {
    engine::Image img;
    return readFrame(img) && backends::savePng(img, path);
}

bool HeadlessGles::recreateContext() {
    // Must come before recreate(): render target pictures can be read back only while the old
    // context lives.
    releaseContext();
    if (!egl->recreate()) return false;
    return contextRestored();
}

}  // namespace backends
