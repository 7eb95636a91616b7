#include "web/WebGraphics.h"

#include <GLES2/gl2.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstring>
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

constexpr int kMaxSide = 8192;

const char* const kVertexShader = R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec2 uSize;
uniform float uFlip;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec2 ndc = aPos / uSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, ndc.y * uFlip, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

const char* const kFragmentShader = R"(
precision mediump float;
uniform sampler2D uTex;
varying vec2 vUv;
varying vec4 vColor;
void main() { gl_FragColor = texture2D(uTex, vUv) * vColor; }
)";

GLuint compile(GLenum kind, const char* src) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = {};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        ENGINE_WARN("WebGL shader: %s", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), {});
    return true;
}

void flipRows(engine::Image& img) {
    const size_t row = size_t(img.width) * 4;
    std::vector<uint8_t> tmp(row);
    for (int y = 0; y < img.height / 2; ++y) {
        uint8_t* a = img.rgba.data() + size_t(y) * row;
        uint8_t* b = img.rgba.data() + size_t(img.height - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

}  // namespace

// Whether the context still exists: textures check it before deleting their names.
struct WebGraphics::Gl {
    GLuint program = 0, buffer = 0, white = 0;
    GLint pos = -1, uv = -1, color = -1, size = -1, flip = -1;
    int clip[4] = {0, 0, 0, 0};  // the frame's clip (w = 0: none)
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

class WebGraphics::Texture : public engine::TextureHandle {
  public:
    Texture(std::shared_ptr<bool> alive, GLuint name, int w, int h)
        : alive_(std::move(alive)), name_(name), w_(w), h_(h) {}
    ~Texture() override {
        if (*alive_) {
            if (fbo_) glDeleteFramebuffers(1, &fbo_);
            glDeleteTextures(1, &name_);
        }
    }
    std::shared_ptr<bool> alive_;
    GLuint name_ = 0, fbo_ = 0;
    int w_, h_;
    int clip[4] = {0, 0, 0, 0};
};

WebGraphics::WebGraphics(const std::string& canvasSelector, int frameWidth, int frameHeight)
    : frameW_(frameWidth), frameH_(frameHeight) {
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.alpha = false;
    attrs.depth = false;
    attrs.stencil = false;
    attrs.antialias = false;
    attrs.premultipliedAlpha = false;
    attrs.preserveDrawingBuffer = true;
    attrs.majorVersion = 1;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx =
        emscripten_webgl_create_context(canvasSelector.c_str(), &attrs);
    if (ctx <= 0) {
        ENGINE_WARN("WebGL: no context on %s (%d)", canvasSelector.c_str(), int(ctx));
        return;
    }
    emscripten_webgl_make_context_current(ctx);
    emscripten_set_canvas_element_size(canvasSelector.c_str(), frameW_, frameH_);

    gl_ = std::make_unique<Gl>();
    GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader),
           fs = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    if (!vs || !fs) return;
    gl_->program = glCreateProgram();
    glAttachShader(gl_->program, vs);
    glAttachShader(gl_->program, fs);
    glLinkProgram(gl_->program);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(gl_->program, GL_LINK_STATUS, &linked);
    if (!linked) {
        ENGINE_WARN("WebGL: the drawing program does not link");
        return;
    }
    glUseProgram(gl_->program);
    gl_->pos = glGetAttribLocation(gl_->program, "aPos");
    gl_->uv = glGetAttribLocation(gl_->program, "aUv");
    gl_->color = glGetAttribLocation(gl_->program, "aColor");
    gl_->size = glGetUniformLocation(gl_->program, "uSize");
    gl_->flip = glGetUniformLocation(gl_->program, "uFlip");
    glUniform1i(glGetUniformLocation(gl_->program, "uTex"), 0);
    glGenBuffers(1, &gl_->buffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl_->buffer);
    glEnableVertexAttribArray(GLuint(gl_->pos));
    glEnableVertexAttribArray(GLuint(gl_->uv));
    glEnableVertexAttribArray(GLuint(gl_->color));
    const auto stride = GLsizei(sizeof(engine::Vertex));
    glVertexAttribPointer(GLuint(gl_->pos), 2, GL_FLOAT, GL_FALSE, stride,
                          (void*)offsetof(engine::Vertex, x));
    glVertexAttribPointer(GLuint(gl_->uv), 2, GL_FLOAT, GL_FALSE, stride,
                          (void*)offsetof(engine::Vertex, u));
    glVertexAttribPointer(GLuint(gl_->color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          (void*)offsetof(engine::Vertex, color));

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &gl_->white);
    glBindTexture(GL_TEXTURE_2D, gl_->white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    context_ = int(ctx);
    bindTarget();
}

WebGraphics::~WebGraphics() {
    if (gl_) *gl_->alive = false;
    if (context_) emscripten_webgl_destroy_context(EMSCRIPTEN_WEBGL_CONTEXT_HANDLE(context_));
}

void WebGraphics::resizeFrame(int width, int height) {
    frameW_ = std::clamp(width, 1, kMaxSide);
    frameH_ = std::clamp(height, 1, kMaxSide);
    emscripten_set_canvas_element_size("#canvas", frameW_, frameH_);
    if (!target_) bindTarget();
}

WebGraphics::Texture* WebGraphics::own(engine::TextureHandle* h) const {
    return static_cast<Texture*>(h);
}

bool WebGraphics::decodeImage(const std::string& path, engine::Image& out) {
    std::vector<unsigned char> bytes;
    if (!readFile(path, bytes) || bytes.empty()) return false;
    int w = 0, h = 0, n = 0;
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
    stbi_image_free(px);
    return ok;
}

std::unique_ptr<engine::TextureHandle> WebGraphics::createTexture(const engine::Image& img) {
    if (!valid() || img.width <= 0 || img.height <= 0 || img.width > kMaxSide ||
        img.height > kMaxSide || img.rgba.size() < size_t(img.width) * img.height * 4)
        return nullptr;
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, img.width, img.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 img.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return std::make_unique<Texture>(gl_->alive, name, img.width, img.height);
}

std::unique_ptr<engine::TextureHandle> WebGraphics::createRenderTarget(int w, int h) {
    if (!valid() || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) return nullptr;
    engine::Image clearImg;
    clearImg.width = w;
    clearImg.height = h;
    clearImg.rgba.assign(size_t(w) * h * 4, 0);
    auto t = createTexture(clearImg);
    if (!t) return nullptr;
    Texture* tex = own(t.get());
    glGenFramebuffers(1, &tex->fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, tex->fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex->name_, 0);
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    bindTarget();
    if (!complete) {
        ENGINE_WARN("WebGL: a %dx%d render target is not drawable", w, h);
        return nullptr;
    }
    return t;
}

bool WebGraphics::renderText(const engine::TextRequest& req, engine::Image& out) {
    return text_.render(req, out);
}

void WebGraphics::bindTarget() {
    if (!valid() && !gl_) return;
    const int w = target_ ? target_->w_ : frameW_, h = target_ ? target_->h_ : frameH_;
    glBindFramebuffer(GL_FRAMEBUFFER, target_ ? target_->fbo_ : 0);
    glViewport(0, 0, w, h);
    glUniform2f(gl_->size, float(w), float(h));
    // The frame's row 0 is at the bottom of the canvas; a target's at the start of its texture.
    glUniform1f(gl_->flip, target_ ? 1.0f : -1.0f);
    applyClip();
}

void WebGraphics::setTarget(engine::TextureHandle* target) {
    if (!gl_) return;
    Texture* t = own(target);
    target_ = t && t->fbo_ ? t : nullptr;
    bindTarget();
}

void WebGraphics::applyClip() {
    const int* c = target_ ? target_->clip : gl_->clip;
    if (c[2] <= 0) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    const int h = target_ ? target_->h_ : frameH_;
    const int y = target_ ? c[1] : h - c[1] - c[3];
    glScissor(c[0], y, c[2], std::max(0, c[3]));
}

void WebGraphics::setClip(int x, int y, int w, int h) {
    if (!gl_) return;
    int* c = target_ ? target_->clip : gl_->clip;
    c[0] = x;
    c[1] = y;
    c[2] = w > 0 ? w : 0;
    c[3] = w > 0 ? std::max(0, h) : 0;
    applyClip();
}

void WebGraphics::clear(engine::Color4B c) {
    if (!valid()) return;
    glDisable(GL_SCISSOR_TEST);  // a clear covers the whole target, as on the other backends
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    applyClip();
}

void WebGraphics::drawTriangles(engine::TextureHandle* tex, const engine::Vertex* v, int count) {
    if (!valid() || !v || count < 3) return;
    count -= count % 3;
    Texture* t = own(tex);
    glBindTexture(GL_TEXTURE_2D, t ? t->name_ : gl_->white);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sizeof(engine::Vertex) * size_t(count)), v,
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, count);
}

bool WebGraphics::readCurrent(engine::Image& out, bool frame) {
    const int w = frame ? frameW_ : target_->w_, h = frame ? frameH_ : target_->h_;
    out.width = w;
    out.height = h;
    out.rgba.assign(size_t(w) * h * 4, 0);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
    if (frame) flipRows(out);
    return glGetError() == GL_NO_ERROR;
}

bool WebGraphics::readPixels(engine::Image& out) {
    if (!valid()) return false;
    return readCurrent(out, target_ == nullptr);
}

bool WebGraphics::readFrame(engine::Image& out) {
    if (!valid()) return false;
    Texture* keep = target_;
    target_ = nullptr;
    bindTarget();
    bool ok = readCurrent(out, true);
    target_ = keep;
    bindTarget();
    return ok;
}

std::string WebGraphics::framePng() {
    engine::Image img;
    if (!readFrame(img)) return {};
    // The canvas has no alpha of its own: the picture is opaque, as the software frame.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    std::string png;
    auto sink = [](void* ctx, void* data, int size) {
        static_cast<std::string*>(ctx)->append(static_cast<const char*>(data), size_t(size));
    };
    if (!stbi_write_png_to_func(sink, &png, img.width, img.height, 4, img.rgba.data(),
                                img.width * 4))
        return {};
    return png;
}

}  // namespace backends
