#pragma once
// An OpenGL ES 2 context without a window, through EGL: Mesa's surfaceless platform when it is
// there, else a small pbuffer on the default display. Used by headless runs and the tests, so
// a machine with no display and no graphics card draws through the same GL code as the phone.
//
// By default it asks Mesa for its software rasterizer (LIBGL_ALWAYS_SOFTWARE, unless the
// environment already sets it): the same pixels on every machine.
#include <memory>
#include <string>

namespace backends {

class EglContext {
  public:
    /// A current context, or nullptr with `error` saying why. With a size, the context draws
    /// by default into a pbuffer of that size (a stand-in for a window's surface, which can be
    /// read back); without one it has no default framebuffer worth drawing into.
    static std::unique_ptr<EglContext> create(std::string& error, int surfaceWidth = 0,
                                              int surfaceHeight = 0);
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    /// Destroys the context (every GL object goes with it) and makes a new one current, as
    /// when a phone's surface is made again. False with error() when the new one fails.
    bool recreate();
    /// Gives the context a new pbuffer of w x h pixels and keeps it (and every GL object), as
    /// when a phone's surface changes its size without being made again. False with error()
    /// without a pbuffer or when the new one cannot be made.
    bool resizeSurface(int w, int h);
    bool makeCurrent();
    const std::string& error() const { return error_; }

  private:
    EglContext() = default;
    bool makeContext();
    void destroyContext();

    void* display_ = nullptr;
    void* config_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;  // a pbuffer: asked for, or 1x1 when surfaceless is not offered
    int surfaceW_ = 1, surfaceH_ = 1;
    bool surfaceless_ = false;
    std::string error_;
};

}  // namespace backends
