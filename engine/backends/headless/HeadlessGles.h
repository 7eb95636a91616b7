#pragma once
// Offscreen drawing through OpenGL ES 2 on a headless EGL context: the GL backend with images
// and text from the SDL libraries, for `--renderer gles` runs and the GL tests. savePng(path)
// writes the exact frame, as HeadlessGraphics does for the software path.
#include <memory>
#include <string>

#include "gles/EglContext.h"
#include "gles/GlesGraphics.h"
#include "sdl/SdlText.h"

namespace backends {

namespace detail {
struct EglHolder {
    std::unique_ptr<EglContext> egl;
};
}  // namespace detail

class HeadlessGles : private detail::EglHolder, public GlesGraphics {
  public:
    /// nullptr with `error` when no context can be had or the backend cannot draw in it.
    static std::unique_ptr<HeadlessGles> create(int frameWidth, int frameHeight,
                                                std::string& error);

    /// The frame as a PNG file.
    bool savePng(const std::string& path);
    /// Destroys the context and makes a new one, as a phone does when its surface is made
    /// again; every texture and render target is rebuilt (pictures from files by their owner:
    /// Director::drawingContextRecreated comes next). False when that fails.
    bool recreateContext();

  private:
    HeadlessGles(std::unique_ptr<EglContext> egl, int w, int h);
    TextRenderer text_;
};

}  // namespace backends
