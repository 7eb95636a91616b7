/*
 * Sets up an OpenGL ES 2 context with no window and keeps it current. create() picks a display and
 * a configuration, then makeContext() makes the context and, if needed, a pbuffer, and ends in
 * makeCurrent(). The display, configuration and pbuffer outlive a single context, so recreate()
 * replaces only the context and resizeSurface() only the pbuffer. Failures leave their text in
 * error_, which create() copies out because its caller gets no object to ask.
 */
#include "gles/EglContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace backends {

namespace {

// Matches whole names only. Looking for "EGL_KHR_image" in "EGL_KHR_image_base EGL_KHR_image", the
// first hit is followed by '_' and skipped, and the second is accepted. A null list, as EGL
// returns when a query fails, counts as empty.
bool hasExtension(const char* list, const char* name) {
    if (!list) return false;
    const size_t n = std::strlen(name);
    for (const char* p = list; (p = std::strstr(p, name)); p += n)
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

// eglGetError also resets the error, so call this straight after the failing call, before other
// EGL calls.
std::string eglErrorText(const char* what) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s (EGL error 0x%04x)", what, unsigned(eglGetError()));
    return buf;
}

}  // namespace

std::unique_ptr<EglContext> EglContext::create(std::string& error, int surfaceWidth,
                                               int surfaceHeight) {
    // Has to come before eglInitialize, when Mesa chooses its driver. It changes the environment
    // of the whole process; the final 0 keeps a value already set.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    std::unique_ptr<EglContext> c(new EglContext());
    EGLDisplay dpy = EGL_NO_DISPLAY;
    const char* clientExt = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (hasExtension(clientExt, "EGL_MESA_platform_surfaceless")) {
        auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
            eglGetProcAddress("eglGetPlatformDisplayEXT"));
        if (getPlatformDisplay)
            dpy = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    }
    if (dpy == EGL_NO_DISPLAY) dpy = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (dpy == EGL_NO_DISPLAY || !eglInitialize(dpy, nullptr, nullptr)) {
        error = eglErrorText("no EGL display");
        return nullptr;
    }
    c->display_ = dpy;
    // One positive dimension is enough to ask for a pbuffer: 640 by 0 gives one of 640x1. With
    // neither, and no surfaceless support, it is 1x1.
    c->surfaceless_ =
        surfaceWidth <= 0 && surfaceHeight <= 0 &&
        hasExtension(eglQueryString(dpy, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context");
    c->surfaceW_ = std::max(1, surfaceWidth);
    c->surfaceH_ = std::max(1, surfaceHeight);
    const EGLint attrs[] = {EGL_RENDERABLE_TYPE,
                            EGL_OPENGL_ES2_BIT,
                            EGL_SURFACE_TYPE,
                            c->surfaceless_ ? 0 : EGL_PBUFFER_BIT,
                            EGL_RED_SIZE,
                            8,
                            EGL_GREEN_SIZE,
                            8,
                            EGL_BLUE_SIZE,
                            8,
                            EGL_ALPHA_SIZE,
                            8,
                            EGL_NONE};
    EGLConfig config = nullptr;
    EGLint n = 0;
    // eglChooseConfig can succeed with no match, so the count is tested too.
    if (!eglBindAPI(EGL_OPENGL_ES_API) || !eglChooseConfig(dpy, attrs, &config, 1, &n) || n < 1) {
        error = eglErrorText("no EGL configuration for OpenGL ES 2");
        return nullptr;
    }
    c->config_ = config;
    if (!c->makeContext()) {
        error = c->error_;
        return nullptr;
    }
    return c;
}

bool EglContext::makeContext() {
    const EGLint ctxAttrs[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config_, EGL_NO_CONTEXT, ctxAttrs);
    if (context_ == EGL_NO_CONTEXT) {
        context_ = nullptr;
        error_ = eglErrorText("cannot make an OpenGL ES 2 context");
        return false;
    }
    // After recreate() the earlier pbuffer is still there and is used again.
    if (!surfaceless_ && !surface_) {
        const EGLint pb[] = {EGL_WIDTH, surfaceW_, EGL_HEIGHT, surfaceH_, EGL_NONE};
        surface_ = eglCreatePbufferSurface(display_, config_, pb);
        if (surface_ == EGL_NO_SURFACE) {
            surface_ = nullptr;
            error_ = eglErrorText("cannot make a pbuffer");
            return false;
        }
    }
    return makeCurrent();
}

bool EglContext::makeCurrent() {
    // Binding without a surface relies on the surfaceless extension that create() checked for.
    EGLSurface s = surface_ ? EGLSurface(surface_) : EGL_NO_SURFACE;
    if (!context_ || !eglMakeCurrent(display_, s, s, EGLContext(context_))) {
        error_ = eglErrorText("cannot make the OpenGL ES context current");
        return false;
    }
    return true;
}

void EglContext::destroyContext() {
    if (!display_) return;
    // A context that is still current is only marked for deletion, so it is unbound first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_) eglDestroyContext(display_, EGLContext(context_));
    context_ = nullptr;
}

bool EglContext::recreate() {
    destroyContext();
    return makeContext();
}

bool EglContext::resizeSurface(int w, int h) {
    if (surfaceless_ || !surface_ || w <= 0 || h <= 0) {
        error_ = "no pbuffer of a usable size to resize";
        return false;
    }
    const EGLint pb[] = {EGL_WIDTH, w, EGL_HEIGHT, h, EGL_NONE};
    EGLSurface next = eglCreatePbufferSurface(display_, config_, pb);
    if (next == EGL_NO_SURFACE) {
        error_ = eglErrorText("cannot make a pbuffer");
        return false;
    }
    // makeCurrent() binds whatever surface_ holds, so the new pbuffer goes in first. The old one
    // is destroyed only once the new one is bound, which leaves something to return to on failure.
    void* old = surface_;
    surface_ = next;
    if (!makeCurrent()) {
        eglDestroySurface(display_, next);
        surface_ = old;
        // On success this leaves error_ alone, so the caller still sees why the new pbuffer was
        // refused.
        makeCurrent();
        return false;
    }
    eglDestroySurface(display_, EGLSurface(old));
    surfaceW_ = w;
    surfaceH_ = h;
    return true;
}

EglContext::~EglContext() {
    destroyContext();
    if (surface_) eglDestroySurface(display_, EGLSurface(surface_));
    // The display stays initialised: Mesa shares it between every context of the process, and
    // terminating it under another live context would pull that one away too.
}

}  // namespace backends
