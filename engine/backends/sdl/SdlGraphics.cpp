#include "sdl/SdlGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/TexturePrep.h"
#include "engine/Log.h"
#include "sdl/SdlImage.h"

namespace backends {

// Shared between the backend and its textures: cleared when the renderer goes, so that a
// texture freed later does not touch it (SDL frees a renderer's textures with it).
struct RendererLife {
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* base = nullptr;  // the software renderer's own surface, if we made one
    SdlGraphics* owner = nullptr;
    size_t textureBytes = 0;  // pixels of every texture made here and not yet gone
};

static_assert(sizeof(engine::Color4B) == sizeof(SDL_Color) &&
                  offsetof(engine::Color4B, r) == offsetof(SDL_Color, r) &&
                  offsetof(engine::Color4B, a) == offsetof(SDL_Color, a),
              "vertex colours are handed to SDL as they are");

class SdlGraphics::Texture : public engine::TextureHandle {
  public:
    ~Texture() override {
        if (!life || !life->renderer) return;
        life->owner->textureGone(this);
        for (SDL_Texture* t : levels) SDL_DestroyTexture(t);
        life->textureBytes -= bytes;
    }
    // Takes a level (or a target) into the texture and its bytes into the backend's count.
    void addLevel(SDL_Texture* level, int w, int h) {
        levels.push_back(level);
        const size_t b = size_t(w) * h * 4;
        bytes += b;
        life->textureBytes += b;
    }
    std::shared_ptr<RendererLife> life;
    // levels[0] is the texture; further levels are half-size copies, used when it is drawn
    // much smaller than its pixels (nearest sampling alone would flicker and sparkle). They are
    // made from levels[0] the first time one is needed: most pictures never are drawn so small.
    std::vector<SDL_Texture*> levels;
    int levelCount = 1;  // levels[0] and the copies it will have
    int width = 0, height = 0;
    size_t bytes = 0;  // of all its levels
    bool target = false;
    // Every texel fully opaque: upright copies at full opacity need no blending.
    bool opaque = false;
    SDL_Rect clip{0, 0, 0, 0};
    // One bit per texel: (nearly) transparent. Empty for render targets.
    std::vector<uint64_t> clear;

    bool isClear(int x, int y) const {
        size_t i = size_t(y) * width + x;
        return (clear[i / 64] >> (i % 64)) & 1;
    }
    // True when every side of the texel rectangle is mostly see-through: a picture with its own
    // outline inside (a sprite), not a piece of a larger picture (a nine-slice part, a
    // snapshot), whose sides must meet their neighbours' exactly.
    bool sidesMostlyClear(int x0, int y0, int x1, int y1) const {
        if (clear.empty() || x1 <= x0 || y1 <= y0) return false;
        auto mostly = [&](int ax, int ay, int dx, int dy, int n) {
            int c = 0;
            for (int k = 0; k < n; ++k) c += isClear(ax + k * dx, ay + k * dy);
            return 2 * c >= n;
        };
        return mostly(x0, y0, 1, 0, x1 - x0) && mostly(x0, y1 - 1, 1, 0, x1 - x0) &&
               mostly(x0, y0, 0, 1, y1 - y0) && mostly(x1 - 1, y0, 0, 1, y1 - y0);
    }
};

namespace {

// Textures are kept in the frame's own format (ARGB8888 words are B, G, R, A bytes on the
// machines the game runs on), so drawing them needs no per-pixel conversion. Alpha stays the
// fourth byte, which is all that bleeding and halving look at.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_BGRA32;

// Makes a texture of one level and converts its pixels (RGBA, or `from`) straight into the
// texture's own (a streaming texture of the software renderer is its surface: no copy between).
SDL_Texture* upload(SDL_Renderer* r, const engine::Image& level,
                    Uint32 from = SDL_PIXELFORMAT_RGBA32) {
    SDL_Texture* t = SDL_CreateTexture(r, kTextureFormat, SDL_TEXTUREACCESS_STREAMING, level.width,
                                       level.height);
    if (!t) return nullptr;
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(t, nullptr, &pixels, &pitch) != 0) {
        SDL_DestroyTexture(t);
        return nullptr;
    }
    SDL_ConvertPixels(level.width, level.height, from, level.rgba.data(), level.width * 4,
                      kTextureFormat, pixels, pitch);
    SDL_UnlockTexture(t);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}

// Two triangles that make an upright rectangle: where its corners lie and which texture point
// each shows (corner index: 0 top-left, 1 top-right, 2 bottom-left, 3 bottom-right).
struct UprightQuad {
    float x0, y0, x1, y1;
    float u[4], v[4];
    bool sameColour;
};

// The software renderer takes any pair of triangles that forms an upright rectangle for a
// rectangle copy, and gets some of them wrong: a picture turned a quarter (or an atlas frame
// stored turned) comes out mirrored instead, and some corner orders come out a pixel too large.
// So such pairs are found here first and drawn in a way that cannot be misread.
bool findUprightQuad(const engine::Vertex* v, UprightQuad& q) {
    constexpr float kTol = 0.01f;  // pixels; covers the float noise of a quarter turn
    float xs[2] = {v[0].x, v[0].x}, ys[2] = {v[0].y, v[0].y};
    for (int i = 0; i < 6; ++i) {
        xs[0] = std::min(xs[0], v[i].x), xs[1] = std::max(xs[1], v[i].x);
        ys[0] = std::min(ys[0], v[i].y), ys[1] = std::max(ys[1], v[i].y);
    }
    if (!(xs[1] - xs[0] > kTol) || !(ys[1] - ys[0] > kTol)) return false;
    bool seen[4] = {false, false, false, false};
    int c[6];
    for (int i = 0; i < 6; ++i) {
        int cx = std::fabs(v[i].x - xs[0]) <= kTol ? 0 : std::fabs(v[i].x - xs[1]) <= kTol ? 1 : -1;
        int cy = std::fabs(v[i].y - ys[0]) <= kTol ? 0 : std::fabs(v[i].y - ys[1]) <= kTol ? 1 : -1;
        if (cx < 0 || cy < 0) return false;
        c[i] = cy * 2 + cx;
        if (seen[c[i]] && (q.u[c[i]] != v[i].u || q.v[c[i]] != v[i].v)) return false;
        seen[c[i]] = true;
        q.u[c[i]] = v[i].u;
        q.v[c[i]] = v[i].v;
    }
    if (!(seen[0] && seen[1] && seen[2] && seen[3])) return false;
    // Each triangle has three different corners, and the two leave out opposite corners
    // (0 and 3, or 1 and 2), so together they cover the rectangle once.
    for (int t = 0; t < 6; t += 3)
        if (c[t] == c[t + 1] || c[t + 1] == c[t + 2] || c[t] == c[t + 2]) return false;
    int missing0 = 6 - c[0] - c[1] - c[2], missing1 = 6 - c[3] - c[4] - c[5];
    if (missing0 + missing1 != 3) return false;
    q.x0 = xs[0], q.y0 = ys[0], q.x1 = xs[1], q.y1 = ys[1];
    q.sameColour = true;
    for (int i = 1; i < 6; ++i) q.sameColour &= v[i].color == v[0].color;
    return true;
}

// Draws an upright quad whose texture runs along its sides (u with x, v with y, either way
// round) as a rectangle copy: filtered, edges placed exactly. False when it is not such a quad.
bool canCopyUpright(const UprightQuad& q, bool textured) {
    return q.sameColour && (!textured || (q.u[0] == q.u[2] && q.u[1] == q.u[3] &&
                                          q.v[0] == q.v[1] && q.v[2] == q.v[3]));
}

void copyUprightQuad(SDL_Renderer* r, SDL_Texture* tex, bool opaque, const UprightQuad& q,
                     engine::Color4B col) {
    // Whole pixels whose centres lie inside, so that rectangles sharing an edge (the parts of
    // a nine-slice) meet without a gap or an overlap.
    auto edge = [](float p) { return int(std::ceil(p - 0.5f)); };
    const int dx0 = edge(q.x0), dy0 = edge(q.y0);
    SDL_Rect dst{dx0, dy0, edge(q.x1) - dx0, edge(q.y1) - dy0};
    if (!tex) {
        if (dst.w <= 0 || dst.h <= 0) return;
        SDL_SetRenderDrawColor(r, col.r, col.g, col.b, col.a);
        // Opaque needs no blending (same pixels, several times faster in software).
        if (col.a == 255) SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(r, &dst);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        return;
    }
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    const float uL = q.u[0], uR = q.u[1], vT = q.v[0], vB = q.v[2];
    int sx0 = int(std::lround(std::min(uL, uR) * tw)),
        sx1 = int(std::lround(std::max(uL, uR) * tw));
    int sy0 = int(std::lround(std::min(vT, vB) * th)),
        sy1 = int(std::lround(std::max(vT, vB) * th));
    sx0 = std::clamp(sx0, 0, tw), sx1 = std::clamp(sx1, 0, tw);
    sy0 = std::clamp(sy0, 0, th), sy1 = std::clamp(sy1, 0, th);
    if (sx1 <= sx0 || sy1 <= sy0 || dst.w <= 0 || dst.h <= 0) return;  // nothing to show
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    int flip = (uL > uR ? SDL_FLIP_HORIZONTAL : 0) | (vT > vB ? SDL_FLIP_VERTICAL : 0);
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    // An opaque picture drawn at full opacity covers what is below: a plain copy, no blending.
    const bool cover = opaque && col.a == 255;
    if (cover) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
    if (flip)
        SDL_RenderCopyEx(r, tex, &src, &dst, 0, nullptr, SDL_RendererFlip(flip));
    else
        SDL_RenderCopy(r, tex, &src, &dst);
    if (cover) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

// Draws two triangles that make a rectangle turned by any angle, with the texture running along
// its sides, as a turned copy: smoothed like an upright one instead of sampled pixel by pixel
// with stair-step edges. False when the triangles are anything else (sheared, bent, several
// colours).
struct TurnedQuad {
    float us[2], vs[2];  // the texture rectangle shown
    SDL_FRect dst;       // the rectangle before turning, centred where the quad is
    double angle;        // degrees clockwise
    bool mirrored;
};

bool findTurnedQuad(const engine::Vertex* v, TurnedQuad& q) {
    for (int i = 1; i < 6; ++i)
        if (!(v[i].color == v[0].color)) return false;
    // The four corners, by the texture point they show.
    float us[2] = {v[0].u, v[0].u}, vs[2] = {v[0].v, v[0].v};
    for (int i = 1; i < 6; ++i) {
        us[0] = std::min(us[0], v[i].u), us[1] = std::max(us[1], v[i].u);
        vs[0] = std::min(vs[0], v[i].v), vs[1] = std::max(vs[1], v[i].v);
    }
    if (!(us[1] > us[0]) || !(vs[1] > vs[0])) return false;
    float px[4], py[4];
    bool seen[4] = {false, false, false, false};
    int c[6];
    for (int i = 0; i < 6; ++i) {
        int cu = v[i].u == us[0] ? 0 : v[i].u == us[1] ? 1 : -1;
        int cv = v[i].v == vs[0] ? 0 : v[i].v == vs[1] ? 1 : -1;
        if (cu < 0 || cv < 0) return false;
        c[i] = cv * 2 + cu;
        if (seen[c[i]] &&
            (std::fabs(px[c[i]] - v[i].x) > 0.01f || std::fabs(py[c[i]] - v[i].y) > 0.01f))
            return false;
        seen[c[i]] = true;
        px[c[i]] = v[i].x;
        py[c[i]] = v[i].y;
    }
    if (!(seen[0] && seen[1] && seen[2] && seen[3])) return false;
    for (int t = 0; t < 6; t += 3)
        if (c[t] == c[t + 1] || c[t + 1] == c[t + 2] || c[t] == c[t + 2]) return false;
    if ((6 - c[0] - c[1] - c[2]) + (6 - c[3] - c[4] - c[5]) != 3) return false;
    // The picture's own axes on the screen must be square to each other.
    const float exx = px[1] - px[0], exy = py[1] - py[0];  // along u
    const float eyx = px[2] - px[0], eyy = py[2] - py[0];  // along v
    const float w = std::hypot(exx, exy), h = std::hypot(eyx, eyy);
    if (w < 0.5f || h < 0.5f) return false;
    if (std::fabs(exx * eyx + exy * eyy) > 1e-3f * w * h) return false;
    if (std::fabs(px[0] + exx + eyx - px[3]) > 0.05f ||
        std::fabs(py[0] + exy + eyy - py[3]) > 0.05f)
        return false;
    q.mirrored = exx * eyy - exy * eyx < 0;
    q.angle = std::atan2(q.mirrored ? -exy : exy, q.mirrored ? -exx : exx) * 180.0 /
              3.14159265358979323846;
    const float cx = px[0] + (exx + eyx) / 2, cy = py[0] + (exy + eyy) / 2;
    // A side that is a whole number of pixels but for float noise (127.99999) is made whole:
    // SDL truncates it, which costs a pixel and a slower, resampling path.
    auto whole = [](float side) {
        const float r = std::round(side);
        return std::fabs(side - r) < 1e-3f ? r : side;
    };
    const float dw = whole(w), dh = whole(h);
    q.dst = {cx - dw / 2, cy - dh / 2, dw, dh};
    q.us[0] = us[0], q.us[1] = us[1], q.vs[0] = vs[0], q.vs[1] = vs[1];
    return true;
}

void copyTurnedQuad(SDL_Renderer* r, SDL_Texture* tex, const TurnedQuad& q, engine::Color4B col) {
    int tw = 0, th = 0;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    int sx0 = std::clamp(int(std::lround(q.us[0] * tw)), 0, tw);
    int sx1 = std::clamp(int(std::lround(q.us[1] * tw)), 0, tw);
    int sy0 = std::clamp(int(std::lround(q.vs[0] * th)), 0, th);
    int sy1 = std::clamp(int(std::lround(q.vs[1] * th)), 0, th);
    if (sx1 <= sx0 || sy1 <= sy0) return;
    SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    SDL_SetTextureColorMod(tex, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(tex, col.a);
    SDL_RenderCopyExF(r, tex, &src, &q.dst, q.angle, nullptr,
                      q.mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}

void geometry(SDL_Renderer* r, SDL_Texture* tex, const engine::Vertex* v, int count) {
    if (count < 3) return;
    const int stride = int(sizeof(engine::Vertex));
    SDL_RenderGeometryRaw(r, tex, &v->x, stride, reinterpret_cast<const SDL_Color*>(&v->color),
                          stride, &v->u, stride, count, nullptr, 0, 0);
}

}  // namespace

SdlGraphics::SdlGraphics(SDL_Renderer* renderer, int frameWidth, int frameHeight)
    : life_(std::make_shared<RendererLife>()) {
    life_->renderer = renderer;
    life_->owner = this;
    if (!renderer) {
        ENGINE_WARN("graphics: no renderer");
        return;
    }
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_TARGETTEXTURE))
        ENGINE_WARN("graphics: renderer %s has no render targets", info.name);
    resizeFrame(frameWidth, frameHeight);
}

SdlGraphics::~SdlGraphics() {
    if (life_->renderer) {
        // SDL leaks a little when a renderer goes while drawing into a texture.
        SDL_SetRenderTarget(life_->renderer, nullptr);
        SDL_DestroyRenderer(life_->renderer);  // frees every texture made here
    }
    life_->renderer = nullptr;
    if (life_->base) SDL_FreeSurface(life_->base);
    life_->base = nullptr;
}

namespace {
// The surface made for the renderer being constructed (handed over in the constructor body).
thread_local SDL_Surface* t_pendingBase = nullptr;

SDL_Renderer* softwareRenderer(SDL_Surface*& base) {
    base = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = base ? SDL_CreateSoftwareRenderer(base) : nullptr;
    if (!r) ENGINE_WARN("graphics: cannot make a software renderer: %s", SDL_GetError());
    return r;
}
}  // namespace

SdlGraphics::SdlGraphics(Software, int frameWidth, int frameHeight)
    : SdlGraphics(softwareRenderer(t_pendingBase), frameWidth, frameHeight) {
    life_->base = t_pendingBase;
    t_pendingBase = nullptr;
}

void SdlGraphics::textureGone(Texture* t) {
    if (target_ != t) return;
    target_ = nullptr;
    SDL_SetRenderTarget(life_->renderer, frame_);
    applyClip();
}

size_t SdlGraphics::textureBytes() const {
    return life_->textureBytes;
}

SDL_Renderer* SdlGraphics::sdlRenderer() const {
    return life_->renderer;
}

std::string SdlGraphics::driverName() const {
    SDL_RendererInfo info;
    if (!life_->renderer || SDL_GetRendererInfo(life_->renderer, &info) != 0) return "";
    return info.name ? info.name : "";
}

bool SdlGraphics::resizeFrame(int width, int height) {
    SDL_Renderer* r = life_->renderer;
    if (!r || width <= 0 || height <= 0) return false;
    if (frame_ && width == frameW_ && height == frameH_) return true;
    SDL_Texture* f =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!f) {
        ENGINE_WARN("graphics: cannot make a %dx%d frame: %s", width, height, SDL_GetError());
        return false;
    }
    SDL_SetTextureBlendMode(f, SDL_BLENDMODE_NONE);
    if (frame_) SDL_DestroyTexture(frame_);
    frame_ = f;
    frameW_ = width;
    frameH_ = height;
    frameClip_ = {0, 0, 0, 0};
    engine::TextureHandle* keep = target_;
    setTarget(nullptr);
    clear({0, 0, 0, 255});
    setTarget(keep);
    return true;
}

bool SdlGraphics::decodeImage(const std::string& path, engine::Image& out) {
    return decodeImageFile(path, out);
}

bool SdlGraphics::imageSize(const std::string& path, int& width, int& height) {
    return readPngSize(path, width, height);
}

std::unique_ptr<engine::TextureHandle> SdlGraphics::createTexture(const engine::Image& img) {
    SDL_Renderer* r = life_->renderer;
    if (!r || img.width <= 0 || img.height <= 0 ||
        img.rgba.size() < size_t(img.width) * img.height * 4)
        return nullptr;
    auto t = std::make_unique<Texture>();
    t->life = life_;
    t->width = img.width;
    t->height = img.height;
    t->clear.assign((size_t(img.width) * img.height + 63) / 64, 0);
    bool opaque = true;
    for (size_t i = 0; i < size_t(img.width) * img.height; ++i) {
        const uint8_t a = img.rgba[i * 4 + 3];
        if (a < 8) t->clear[i / 64] |= uint64_t(1) << (i % 64);
        opaque &= a == 255;
    }
    t->opaque = opaque;
    // An opaque picture has no edge to bleed; a prepared one has its edges bled already (only a
    // copy to bleed is made otherwise).
    SDL_Texture* base = nullptr;
    if (opaque || img.edgesBled) {
        base = upload(r, img);
    } else {
        engine::Image bled = img;
        bleedEdges(bled);
        base = upload(r, bled);
    }
    if (!base) {
        ENGINE_WARN("graphics: cannot make a %dx%d texture: %s", img.width, img.height,
                    SDL_GetError());
        return nullptr;
    }
    t->addLevel(base, img.width, img.height);
    t->levelCount = 1 + smallerLevelCount(img.width, img.height);
    return t;
}

void SdlGraphics::makeSmallerLevels(Texture& t) {
    t.levelCount = 1;  // whatever happens below, not tried again
    SDL_Renderer* r = life_->renderer;
    void* pixels = nullptr;
    int pitch = 0;
    if (!r || SDL_LockTexture(t.levels[0], nullptr, &pixels, &pitch) != 0) return;
    // The software renderer's streaming texture is its surface: the pixels as uploaded.
    engine::Image base;
    base.width = t.width;
    base.height = t.height;
    base.rgba.resize(size_t(t.width) * t.height * 4);
    for (int y = 0; y < t.height; ++y)
        std::memcpy(&base.rgba[size_t(y) * t.width * 4],
                    static_cast<const uint8_t*>(pixels) + size_t(y) * pitch, size_t(t.width) * 4);
    SDL_UnlockTexture(t.levels[0]);
    // Halving weighs colours by alpha, so the bled picture gives the same levels as the bare one.
    std::vector<engine::Image> smaller = smallerLevels(base);
    base = engine::Image();
    for (engine::Image& l : smaller) {
        if (!t.opaque) bleedEdges(l);
        SDL_Texture* lt = upload(r, l, kTextureFormat);
        if (!lt) break;
        t.addLevel(lt, l.width, l.height);
        l = engine::Image();  // uploaded: its pixels are no longer needed
    }
    t.levelCount = int(t.levels.size());
}

std::unique_ptr<engine::TextureHandle> SdlGraphics::createRenderTarget(int w, int h) {
    SDL_Renderer* r = life_->renderer;
    if (!r || w <= 0 || h <= 0) return nullptr;
    SDL_Texture* st =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!st) {
        ENGINE_WARN("graphics: cannot make a %dx%d render target: %s", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(st, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(st, SDL_ScaleModeLinear);
    auto t = std::make_unique<Texture>();
    t->life = life_;
    t->width = w;
    t->height = h;
    t->target = true;
    t->addLevel(st, w, h);
    // Start transparent, then go back to whatever was being drawn.
    SDL_SetRenderTarget(r, st);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 0);
    SDL_RenderClear(r);
    SDL_SetRenderTarget(r, target_ ? target_->levels[0] : frame_);
    applyClip();
    return t;
}

bool SdlGraphics::renderText(const engine::TextRequest& req, engine::Image& out) {
    return text_.render(req, out);
}

SdlGraphics::Texture* SdlGraphics::own(engine::TextureHandle* h) const {
    auto* t = dynamic_cast<Texture*>(h);
    if (!t || t->life != life_ || t->levels.empty()) {
        static bool told = false;
        if (!told) ENGINE_WARN("graphics: a texture from another backend was ignored");
        told = true;
        return nullptr;
    }
    return t;
}

void SdlGraphics::setTarget(engine::TextureHandle* target) {
    SDL_Renderer* r = life_->renderer;
    if (!r) return;
    Texture* t = nullptr;
    if (target) {
        t = own(target);
        if (!t || !t->target) {
            ENGINE_WARN("graphics: not a render target; drawing to the frame");
            t = nullptr;
        }
    }
    target_ = t;
    SDL_SetRenderTarget(r, t ? t->levels[0] : frame_);
    applyClip();
}

void SdlGraphics::applyClip() {
    SDL_Renderer* r = life_->renderer;
    const SDL_Rect& c = target_ ? target_->clip : frameClip_;
    if (c.w > 0 && c.h > 0)
        SDL_RenderSetClipRect(r, &c);
    else
        SDL_RenderSetClipRect(r, nullptr);
}

void SdlGraphics::clear(engine::Color4B c) {
    SDL_Renderer* r = life_->renderer;
    if (!r) return;
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderClear(r);
}

void SdlGraphics::drawTriangles(engine::TextureHandle* tex, const engine::Vertex* v, int count) {
    SDL_Renderer* r = life_->renderer;
    if (!r || !v || count < 3) return;
    count -= count % 3;
    SDL_Texture* st = nullptr;
    Texture* t = nullptr;
    if (tex) {
        t = own(tex);
        if (!t || t == target_) return;  // a target cannot be drawn into itself
        st = t->levels[0];
        if (t->levelCount > 1) {
            // How many texels land on one pixel, from the areas the triangles cover.
            double pixels = 0, texels = 0;
            for (int i = 0; i + 2 < count; i += 3) {
                const engine::Vertex &a = v[i], &b = v[i + 1], &c = v[i + 2];
                pixels += triangleArea2(a.x, a.y, b.x, b.y, c.x, c.y);
                texels += triangleArea2(a.u * t->width, a.v * t->height, b.u * t->width,
                                        b.v * t->height, c.u * t->width, c.v * t->height);
            }
            const int level = levelFor(texels, pixels, t->levelCount);
            if (level >= int(t->levels.size())) makeSmallerLevels(*t);
            st = t->levels[std::min(level, int(t->levels.size()) - 1)];
        }
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Runs of ordinary triangles go to SDL together; rectangles (upright or turned) are taken
    // out of them and copied.
    int run = 0;
    for (int i = 0; i + 6 <= count;) {
        UprightQuad up;
        TurnedQuad turned;
        const bool upright = findUprightQuad(v + i, up);
        const bool plain = upright && canCopyUpright(up, st != nullptr);
        bool turn = !plain && st && findTurnedQuad(v + i, turned);
        if (turn) {
            // Smoothing blurs the quad's own sides; only a picture whose outline lies inside
            // them may have that (neighbouring parts would show a seam between them).
            auto at = [](float f, int size) {
                return std::clamp(int(std::lround(f * size)), 0, size);
            };
            turn = t->sidesMostlyClear(at(turned.us[0], t->width), at(turned.vs[0], t->height),
                                       at(turned.us[1], t->width), at(turned.vs[1], t->height));
        }
        if (!upright && !turn) {
            i += 3;
            continue;
        }
        geometry(r, st, v + run, i - run);
        if (plain) {
            copyUprightQuad(r, st, t && t->opaque, up, v[i].color);
        } else if (turn) {
            copyTurnedQuad(r, st, turned, v[i].color);
        } else {
            // An upright rectangle that cannot be copied (several colours): one triangle at a
            // time, so that SDL cannot take the pair for a rectangle.
            geometry(r, st, v + i, 3);
            geometry(r, st, v + i + 3, 3);
        }
        i += 6;
        run = i;
    }
    geometry(r, st, v + run, count - run);
}

void SdlGraphics::setClip(int x, int y, int w, int h) {
    SDL_Rect c{x, y, std::max(0, w), std::max(0, h)};
    if (w <= 0 || h <= 0) c = {0, 0, 0, 0};
    (target_ ? target_->clip : frameClip_) = c;
    if (life_->renderer) applyClip();
}

bool SdlGraphics::readPixels(engine::Image& out) {
    SDL_Renderer* r = life_->renderer;
    if (!r) return false;
    int w = target_ ? target_->width : frameW_;
    int h = target_ ? target_->height : frameH_;
    if (w <= 0 || h <= 0) return false;
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    // The clip limits drawing, not reading.
    SDL_RenderSetClipRect(r, nullptr);
    bool ok = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) == 0;
    applyClip();
    if (!ok) {
        ENGINE_WARN("graphics: cannot read pixels: %s", SDL_GetError());
        return false;
    }
    out = std::move(img);
    return true;
}

engine::TextureHandle* SdlGraphics::currentTarget() const {
    return target_;
}

bool SdlGraphics::savePng(const std::string& path) {
    engine::Image img;
    return readFrame(img) && backends::savePng(img, path);
}

void SdlGraphics::present() {
    if (life_->renderer) SDL_RenderFlush(life_->renderer);  // the frame is finished here
    if (presentHook_) presentHook_();
}

}  // namespace backends
