#include "gles/GlesGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iterator>
#include <string>

#include "common/TexturePrep.h"
#include "engine/Log.h"

namespace backends {

// Shared between the backend and its textures: cleared when the backend goes, so that a
// texture freed later does not reach it.
struct GlesLife {
    GlesGraphics* owner = nullptr;
};

class GlesGraphics::Texture : public engine::TextureHandle {
  public:
    ~Texture() override {
        if (life && life->owner) life->owner->textureGone(this);
    }
    std::shared_ptr<GlesLife> life;
    // levels[0] is the texture; further levels are half-size copies (see TexturePrep.h).
    std::vector<unsigned> levels;
    // What each level was made from, for a new context. Empty once uploaded when the owner
    // makes the texture again itself (Image::remadeByOwner).
    std::vector<engine::Image> sources;
    int width = 0, height = 0;
    bool target = false;
    bool remadeByOwner = false;
    unsigned fbo = 0;
    int clip[4] = {0, 0, 0, 0};
    engine::Image picture;  // a render target's picture, kept when drawing into it ends
};

namespace {

const char* const kVertexShader = R"(
attribute vec2 a_pos;
attribute vec2 a_uv;
attribute vec4 a_color;
attribute float a_unit;
uniform vec4 u_xform;
varying highp vec2 v_uv;
varying lowp vec4 v_color;
varying mediump float v_unit;
void main() {
    gl_Position = vec4(a_pos * u_xform.xy + u_xform.zw, 0.0, 1.0);
    v_uv = a_uv;
    v_color = a_color;
    v_unit = a_unit;
}
)";

// Takes `units` textures in one draw call, chosen per triangle (a_unit). Solid colours sample a
// white texel, so the one-texture shader is a plain texture-times-colour with no branch, which
// a software rasterizer runs on its fast path. A batch is drawn with the smallest of these that
// holds its textures: a software rasterizer pays for every branch.
std::string fragmentShader(int units) {
    std::string s = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
varying highp vec2 v_uv;
varying lowp vec4 v_color;
varying mediump float v_unit;
)";
    for (int i = 0; i < units; ++i) s += "uniform sampler2D u_tex" + std::to_string(i) + ";\n";
    if (units == 1)
        return s + "void main() {\n    gl_FragColor = texture2D(u_tex0, v_uv) * v_color;\n}\n";
    s += "void main() {\n    vec4 t;\n";
    for (int i = 0; i < units; ++i)
        s += (i == 0          ? "    if (v_unit < 0.5) "
              : i + 1 < units ? "    else if (v_unit < " + std::to_string(i) + ".5) "
                              : std::string("    else ")) +
             "t = texture2D(u_tex" + std::to_string(i) + ", v_uv);\n";
    s += "    gl_FragColor = t * v_color;\n}\n";
    return s;
}

enum Attribute { kPos = 0, kUv = 1, kColor = 2, kUnit = 3 };

// Two triangles that make an upright rectangle are moved onto whole pixels: each side goes to
// the nearest pixel edge that keeps the pixels whose centres lie inside, as the software backend
// places its rectangle copies. Rectangles sharing an edge still meet exactly, and a picture
// drawn at its own size lands texel on pixel instead of blurred across two.
template <class V>
void snapUpright(V* v) {
    float xs[2] = {v[0].x, v[0].x}, ys[2] = {v[0].y, v[0].y};
    for (int i = 1; i < 6; ++i) {
        if (v[i].x != xs[0] && v[i].x != xs[1]) {
            if (xs[0] != xs[1]) return;
            xs[1] = v[i].x;
        }
        if (v[i].y != ys[0] && v[i].y != ys[1]) {
            if (ys[0] != ys[1]) return;
            ys[1] = v[i].y;
        }
    }
    if (xs[0] == xs[1] || ys[0] == ys[1]) return;
    auto edge = [](float p) { return std::ceil(p - 0.5f); };
    for (int i = 0; i < 6; ++i) {
        v[i].x = edge(v[i].x);
        v[i].y = edge(v[i].y);
    }
}

unsigned compile(GLenum kind, const char* source, std::string& error) {
    GLuint s = glCreateShader(kind);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[512] = "";
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        error = std::string("shader does not compile: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

unsigned newTexture(int w, int h, const void* pixels) {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &t);
        return 0;
    }
    return t;
}

void useStraightAlphaBlending() {
    // Straight (not premultiplied) colours, as the software backend blends them.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

}  // namespace

GlesGraphics::GlesGraphics(int frameWidth, int frameHeight, Sources sources)
    : life_(std::make_shared<GlesLife>()), sources_(std::move(sources)) {
    life_->owner = this;
    frameW_ = frameWidth;
    frameH_ = frameHeight;
    ready_ = buildPipeline();
    if (!ready_) ENGINE_LOG("graphics: %s", error_.c_str());
}

GlesGraphics::~GlesGraphics() {
    life_->owner = nullptr;
    for (Texture* t : textures_) t->life.reset();
    dropGlObjects(ready_);
}

bool GlesGraphics::buildPipeline() {
    if (frameW_ <= 0 || frameH_ <= 0) {
        error_ = "no frame size";
        return false;
    }
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (!renderer || !version) {
        error_ = "no current OpenGL ES context";
        return false;
    }
    driver_ = std::string(renderer) + " / " + version;
    GLint units = 0;
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS, &units);
    units_ = std::clamp(int(units), 1, kMaxUnits);
    const unsigned char white[4] = {255, 255, 255, 255};
    whiteTex_ = newTexture(1, 1, white);
    for (int k = 0; k < kPrograms; ++k) {
        const int n = std::min(1 << k, units_);
        GLuint vs = compile(GL_VERTEX_SHADER, kVertexShader, error_);
        GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentShader(n).c_str(), error_) : 0;
        if (!fs) {
            if (vs) glDeleteShader(vs);
            return false;
        }
        GLuint p = glCreateProgram();
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        glBindAttribLocation(p, kPos, "a_pos");
        glBindAttribLocation(p, kUv, "a_uv");
        glBindAttribLocation(p, kColor, "a_color");
        glBindAttribLocation(p, kUnit, "a_unit");
        glLinkProgram(p);
        glDeleteShader(vs);
        glDeleteShader(fs);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            error_ = "shaders do not link";
            glDeleteProgram(p);
            return false;
        }
        programs_[k] = p;
        programUnits_[k] = n;
        locXform_[k] = glGetUniformLocation(p, "u_xform");
        glUseProgram(p);
        for (int i = 0; i < n; ++i)
            glUniform1i(glGetUniformLocation(p, ("u_tex" + std::to_string(i)).c_str()), i);
    }
    glGenBuffers(1, &vbo_);
    frameTex_ = newTexture(frameW_, frameH_, nullptr);
    glGenFramebuffers(1, &frameFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, frameTex_, 0);
    if (!frameTex_ || glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error_ = "cannot draw into a " + std::to_string(frameW_) + "x" + std::to_string(frameH_) +
                 " frame";
        return false;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    useStraightAlphaBlending();
    target_ = nullptr;
    bindTarget();
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return true;
}

void GlesGraphics::dropGlObjects(bool deleteThem) {
    batch_.clear();
    batchTex_.clear();
    auto drop = [&](unsigned& tex) {
        if (tex && deleteThem) glDeleteTextures(1, &tex);
        tex = 0;
    };
    for (Texture* t : textures_) {
        for (unsigned& l : t->levels) drop(l);
        t->levels.clear();
        if (t->fbo && deleteThem) glDeleteFramebuffers(1, &t->fbo);
        t->fbo = 0;
    }
    drop(frameTex_);
    drop(whiteTex_);
    if (deleteThem) {
        if (frameFbo_) glDeleteFramebuffers(1, &frameFbo_);
        if (vbo_) glDeleteBuffers(1, &vbo_);
        for (unsigned& p : programs_)
            if (p) glDeleteProgram(p);
    }
    frameFbo_ = vbo_ = 0;
    std::fill(std::begin(programs_), std::end(programs_), 0u);
    ready_ = false;
}

void GlesGraphics::releaseContext() {
    if (!ready_) return;
    flush();
    keepTargetPicture();
    dropGlObjects(true);
    lost_ = true;
}

void GlesGraphics::contextLost() {
    dropGlObjects(false);
    lost_ = true;
}

bool GlesGraphics::contextRestored() {
    dropGlObjects(false);  // whatever was left belonged to the old context
    Texture* keepTarget = target_;
    if (!buildPipeline()) {
        ENGINE_LOG("graphics: %s", error_.c_str());
        return false;
    }
    ready_ = true;
    lost_ = false;
    bool all = true;
    for (Texture* t : textures_) {
        if (t->target)
            all &= buildTarget(*t, t->picture.width ? &t->picture : nullptr);
        else if (!t->sources.empty())
            all &= uploadTexture(*t);
        // else its owner makes it again; until then it draws nothing
    }
    if (!all) ENGINE_LOG("graphics: some textures could not be made again");
    target_ = keepTarget;
    bindTarget();
    return true;
}

size_t GlesGraphics::heldPixelBytes() const {
    size_t bytes = 0;
    for (const Texture* t : textures_) {
        for (const engine::Image& level : t->sources) bytes += level.rgba.size();
        bytes += t->picture.rgba.size();
    }
    return bytes;
}

bool GlesGraphics::resizeFrame(int width, int height) {
    if (width <= 0 || height <= 0) return false;
    if (width == frameW_ && height == frameH_ && ready_) return true;
    flush();
    unsigned tex = ready_ ? newTexture(width, height, nullptr) : 0;
    if (!tex) {
        ENGINE_LOG("graphics: cannot make a %dx%d frame", width, height);
        return false;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, frameFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    glDeleteTextures(1, &frameTex_);
    frameTex_ = tex;
    frameW_ = width;
    frameH_ = height;
    std::fill(frameClip_, frameClip_ + 4, 0);
    Texture* keep = target_;
    setTarget(nullptr);
    clear({0, 0, 0, 255});
    setTarget(keep);
    return true;
}

bool GlesGraphics::decodeImage(const std::string& path, engine::Image& out) {
    return sources_.decode && sources_.decode(path, out);
}

bool GlesGraphics::imageSize(const std::string& path, int& width, int& height) {
    return sources_.size && sources_.size(path, width, height);
}

bool GlesGraphics::renderText(const engine::TextRequest& req, engine::Image& out) {
    return sources_.text && sources_.text(req, out);
}

bool GlesGraphics::uploadTexture(Texture& t) {
    t.levels.clear();
    for (const engine::Image& img : t.sources) {
        unsigned id = newTexture(img.width, img.height, img.rgba.data());
        if (!id) break;
        t.levels.push_back(id);
    }
    if (t.remadeByOwner) std::vector<engine::Image>().swap(t.sources);
    return !t.levels.empty();
}

std::unique_ptr<engine::TextureHandle> GlesGraphics::createTexture(const engine::Image& img) {
    if ((!ready_ && !lost_) || img.width <= 0 || img.height <= 0 ||
        img.rgba.size() < size_t(img.width) * img.height * 4)
        return nullptr;
    // The batch waiting to be drawn is not flushed: a new texture changes nothing it draws
    // (its vertices and texture names are ours; drawing binds every unit anew). A picture
    // decoded in the middle of a frame (drawn for the first time, or again after a new
    // context) so lands in the same batches, drawn by the same shader, as one made earlier,
    // and the frame does not depend on when its pictures were decoded.
    auto t = std::make_unique<Texture>();
    t->life = life_;
    t->width = img.width;
    t->height = img.height;
    t->remadeByOwner = img.remadeByOwner;
    // The picture, then each half-size copy of the level before (see TexturePrep.h), each bled
    // unless it came bled (a prepared picture). Halving ignores the colour of clear pixels, so
    // halving a bled level gives what halving the bare one does.
    const int count = 1 + smallerLevelCount(img.width, img.height);
    // Kept for a new context unless the owner makes the texture again; then each level is
    // made, uploaded and freed in turn. While the context is lost the pixels wait either way:
    // contextRestored() uploads them with the rest (and frees them then, for the owner's).
    const bool keep = !ready_ || !img.remadeByOwner;
    if (keep) t->sources.reserve(size_t(count));
    engine::Image level;
    const engine::Image* last = &img;
    for (int i = 0; i < count; ++i) {
        if (i > 0 || !img.edgesBled) {
            level = i == 0 ? img : engine::halveImage(*last);
            bleedEdges(level);
        }
        if (keep) {
            t->sources.push_back(i == 0 && img.edgesBled ? img : std::move(level));
            last = &t->sources.back();
            continue;
        }
        const engine::Image& pixels = i == 0 && img.edgesBled ? img : level;
        unsigned id = newTexture(pixels.width, pixels.height, pixels.rgba.data());
        if (!id) break;
        t->levels.push_back(id);
        last = &pixels;
    }
    if (ready_ && keep) uploadTexture(*t);
    if (ready_ && t->levels.empty()) {
        ENGINE_LOG("graphics: cannot make a %dx%d texture", img.width, img.height);
        return nullptr;
    }
    textures_.insert(t.get());
    return t;
}

bool GlesGraphics::buildTarget(Texture& t, const engine::Image* picture) {
    unsigned id = newTexture(t.width, t.height, picture ? picture->rgba.data() : nullptr);
    if (!id) return false;
    t.levels.assign(1, id);
    glGenFramebuffers(1, &t.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok && !picture) {
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    bindTarget();
    return ok;
}

std::unique_ptr<engine::TextureHandle> GlesGraphics::createRenderTarget(int w, int h) {
    if ((!ready_ && !lost_) || w <= 0 || h <= 0) return nullptr;
    if (ready_) flush();
    auto t = std::make_unique<Texture>();
    t->life = life_;
    t->width = w;
    t->height = h;
    t->target = true;
    textures_.insert(t.get());
    if (ready_ && !buildTarget(*t, nullptr)) {
        ENGINE_LOG("graphics: cannot make a %dx%d render target", w, h);
        return nullptr;  // the handle's destructor takes it out of the list again
    }
    return t;
}

void GlesGraphics::textureGone(Texture* t) {
    for (unsigned l : t->levels)
        if (std::find(batchTex_.begin(), batchTex_.end(), l) != batchTex_.end()) flush();
    if (target_ == t) {
        target_ = nullptr;
        if (ready_) bindTarget();
    }
    if (ready_) {
        for (unsigned l : t->levels) glDeleteTextures(1, &l);
        if (t->fbo) glDeleteFramebuffers(1, &t->fbo);
    }
    textures_.erase(t);
}

GlesGraphics::Texture* GlesGraphics::own(engine::TextureHandle* h) const {
    auto* t = dynamic_cast<Texture*>(h);
    // One of ours not made again yet after a lost context (its owner was to): draws nothing.
    if (t && t->life == life_ && t->levels.empty()) return nullptr;
    if (!t || t->life != life_) {
        static bool told = false;
        if (!told) ENGINE_LOG("graphics: a texture from another backend was ignored");
        told = true;
        return nullptr;
    }
    return t;
}

void GlesGraphics::bindTarget() {
    glBindFramebuffer(GL_FRAMEBUFFER, target_ ? target_->fbo : frameFbo_);
    glViewport(0, 0, target_ ? target_->width : frameW_, target_ ? target_->height : frameH_);
    applyClip();
}

void GlesGraphics::applyClip() {
    // Targets are drawn with row 0 at the bottom of GL's framebuffer and that row is the top
    // of the picture, so clip rectangles need no turning over.
    const int* c = target_ ? target_->clip : frameClip_;
    if (c[2] > 0 && c[3] > 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(c[0], c[1], c[2], c[3]);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void GlesGraphics::keepTargetPicture() {
    if (!target_ || !targetDrawn_) return;
    engine::Image img;
    if (readPixels(img)) target_->picture = std::move(img);
    targetDrawn_ = false;
}

void GlesGraphics::setTarget(engine::TextureHandle* target) {
    if (!ready_) return;
    flush();
    Texture* t = nullptr;
    if (target) {
        t = own(target);
        if (!t || !t->target) {
            ENGINE_LOG("graphics: not a render target; drawing to the frame");
            t = nullptr;
        }
    }
    if (t == target_) return;
    keepTargetPicture();
    target_ = t;
    targetDrawn_ = false;
    bindTarget();
}

void GlesGraphics::clear(engine::Color4B c) {
    if (!ready_) return;
    flush();
    // A clear covers the whole target whatever the clip, as in the software backend.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
    applyClip();
    targetDrawn_ = target_ != nullptr;
}

void GlesGraphics::drawTriangles(engine::TextureHandle* tex, const engine::Vertex* v, int count) {
    if (!ready_ || !v || count < 3) return;
    count -= count % 3;
    unsigned id = whiteTex_;  // a solid colour
    if (tex) {
        Texture* t = own(tex);
        if (!t || t == target_) return;  // a target cannot be drawn into itself
        id = t->levels[0];
        if (t->levels.size() > 1) {
            // How many texels land on one pixel, from the areas the triangles cover.
            double pixels = 0, texels = 0;
            for (int i = 0; i + 2 < count; i += 3) {
                const engine::Vertex &a = v[i], &b = v[i + 1], &c = v[i + 2];
                pixels += triangleArea2(a.x, a.y, b.x, b.y, c.x, c.y);
                texels += triangleArea2(a.u * t->width, a.v * t->height, b.u * t->width,
                                        b.v * t->height, c.u * t->width, c.v * t->height);
            }
            id = t->levels[levelFor(texels, pixels, int(t->levels.size()))];
        }
    }
    auto at = std::find(batchTex_.begin(), batchTex_.end(), id);
    if (at == batchTex_.end()) {
        if (int(batchTex_.size()) == units_) flush();
        batchTex_.push_back(id);
        at = batchTex_.end() - 1;
    }
    const float unit = float(at - batchTex_.begin());
    const size_t first = batch_.size();
    for (int i = 0; i < count; ++i)
        batch_.push_back(GpuVertex{v[i].x, v[i].y, v[i].u, v[i].v, v[i].color, unit});
    for (size_t i = first; i + 6 <= batch_.size(); i += 6) snapUpright(&batch_[i]);
    targetDrawn_ = target_ != nullptr;
}

void GlesGraphics::drawQuadsNow(const std::vector<unsigned>& textures,
                                const std::vector<GpuVertex>& v, float sx, float sy, float ox,
                                float oy) {
    if (v.empty()) return;
    int k = 0;
    while (k + 1 < kPrograms && programUnits_[k] < int(textures.size())) ++k;
    glUseProgram(programs_[k]);
    glUniform4f(locXform_[k], sx, sy, ox, oy);
    for (size_t i = 0; i < textures.size(); ++i) {
        glActiveTexture(GLenum(GL_TEXTURE0 + i));
        glBindTexture(GL_TEXTURE_2D, textures[i]);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(v.size() * sizeof(GpuVertex)), v.data(),
                 GL_STREAM_DRAW);
    const GLsizei stride = sizeof(GpuVertex);
    glEnableVertexAttribArray(kPos);
    glEnableVertexAttribArray(kUv);
    glEnableVertexAttribArray(kColor);
    glEnableVertexAttribArray(kUnit);
    glVertexAttribPointer(kPos, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, x)));
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, u)));
    glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, color)));
    glVertexAttribPointer(kUnit, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(GpuVertex, unit)));
    glDrawArrays(GL_TRIANGLES, 0, GLsizei(v.size()));
    ++drawCalls_;
}

void GlesGraphics::flush() {
    if (batch_.empty() || !ready_) {
        batch_.clear();
        batchTex_.clear();
        return;
    }
    // Pixels (origin top left, y down) to clip space, the top row landing on GL's row 0.
    const int w = target_ ? target_->width : frameW_, h = target_ ? target_->height : frameH_;
    drawQuadsNow(batchTex_, batch_, 2.f / w, 2.f / h, -1.f, -1.f);
    batch_.clear();
    batchTex_.clear();
}

void GlesGraphics::setClip(int x, int y, int w, int h) {
    flush();
    int* c = target_ ? target_->clip : frameClip_;
    if (w <= 0 || h <= 0) x = y = w = h = 0;
    c[0] = x, c[1] = y, c[2] = w, c[3] = h;
    if (ready_) applyClip();
}

bool GlesGraphics::readBound(int w, int h, bool bottomUp, engine::Image& out) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    if (glGetError() != GL_NO_ERROR) return false;
    if (bottomUp) {
        const size_t row = size_t(w) * 4;
        std::vector<unsigned char> swap(row);
        for (int y = 0; y < h / 2; ++y) {
            unsigned char* a = img.rgba.data() + row * y;
            unsigned char* b = img.rgba.data() + row * (h - 1 - y);
            std::copy(a, a + row, swap.data());
            std::copy(b, b + row, a);
            std::copy(swap.data(), swap.data() + row, b);
        }
    }
    out = std::move(img);
    return true;
}

bool GlesGraphics::readPixels(engine::Image& out) {
    if (!ready_) return false;
    flush();
    const int w = target_ ? target_->width : frameW_, h = target_ ? target_->height : frameH_;
    // The frame and the render targets are drawn with their top row first.
    if (!readBound(w, h, false, out)) {
        ENGINE_LOG("graphics: cannot read pixels");
        return false;
    }
    return true;
}

engine::TextureHandle* GlesGraphics::currentTarget() const {
    return target_;
}

void GlesGraphics::present() {
    flush();
    lastFrameDrawCalls_ = drawCalls_ - frameStartCalls_;
    if (presentHook_) presentHook_();
    frameStartCalls_ = drawCalls_;
}

namespace {
std::vector<GlesGraphics::GpuVertex> rectangle(float x0, float y0, float x1, float y1) {
    const engine::Color4B white{255, 255, 255, 255};
    GlesGraphics::GpuVertex tl{x0, y0, 0, 0, white, 0}, tr{x1, y0, 1, 0, white, 0},
        bl{x0, y1, 0, 1, white, 0}, br{x1, y1, 1, 1, white, 0};
    return {tl, tr, br, tl, br, bl};
}
}  // namespace

void GlesGraphics::drawFrameToScreen(int fbWidth, int fbHeight, int x, int y, int w, int h) {
    if (!ready_ || fbWidth <= 0 || fbHeight <= 0) return;
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // The screen's row 0 is its bottom: turn the picture over on the way.
    drawQuadsNow({frameTex_}, rectangle(float(x), float(y), float(x + w), float(y + h)),
                 2.f / fbWidth, -2.f / fbHeight, -1.f, 1.f);
    useStraightAlphaBlending();
    bindTarget();
}

void GlesGraphics::drawImageToScreen(int fbWidth, int fbHeight, const engine::Image& img, int x,
                                     int y) {
    if (!ready_ || fbWidth <= 0 || fbHeight <= 0 || img.width <= 0 || img.height <= 0) return;
    flush();
    unsigned tex = newTexture(img.width, img.height, img.rgba.data());
    if (!tex) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fbWidth, fbHeight);
    glDisable(GL_SCISSOR_TEST);
    drawQuadsNow({tex}, rectangle(float(x), float(y), float(x + img.width), float(y + img.height)),
                 2.f / fbWidth, -2.f / fbHeight, -1.f, 1.f);
    glDeleteTextures(1, &tex);
    bindTarget();
}

void GlesGraphics::fillScreen(int fbWidth, int fbHeight, engine::Color4B c, int x, int y, int w,
                              int h) {
    if (!ready_ || fbWidth <= 0 || fbHeight <= 0) return;
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, fbWidth, fbHeight);
    if (w > 0 && h > 0) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, fbHeight - y - h, w, h);  // the screen's row 0 is its bottom
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
    glClearColor(c.r / 255.f, c.g / 255.f, c.b / 255.f, c.a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT);
    bindTarget();
}

bool GlesGraphics::readScreen(int fbWidth, int fbHeight, engine::Image& out) {
    if (!ready_ || fbWidth <= 0 || fbHeight <= 0) return false;
    flush();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The screen's row 0 is its bottom.
    const bool ok = readBound(fbWidth, fbHeight, true, out);
    bindTarget();
    if (!ok) ENGINE_LOG("graphics: cannot read the screen");
    return ok;
}

}  // namespace backends
