// One frame of a 60-sprite scene through the engine (Director, nodes, Renderer, SdlGraphics on
// the software renderer, or GlesGraphics on a headless EGL context), against the same picture
// drawn by bare SDL: the fast way (one rectangle copy a sprite) and, for comparison, the same
// quads handed to SDL_RenderGeometry, on SDL's software renderer and on SDL's own OpenGL ES 2
// renderer (same Mesa driver as the GL backend). Also one frame of the busiest stage scene.
// Argument: how many of the 60 sprites are turned (the rest are upright, some scaled).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "ScriptScenes.h"
#include "Stage.h"
#include "StageUi.h"
#include "backend/Fixtures.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "gles/Gl.h"
#include "headless/HeadlessGles.h"
#include "headless/HeadlessGraphics.h"
#include "sdl/Fonts.h"

using namespace engine;

namespace {

constexpr int kSprites = 60;
constexpr int kFrameW = 640, kFrameH = 1136;

// Forwards to the real backend and keeps the vertices of every draw.
class Recorder : public backends::HeadlessGraphics {
  public:
    using HeadlessGraphics::HeadlessGraphics;
    void drawTriangles(TextureHandle* tex, const Vertex* v, int count) override {
        if (recording) calls.push_back({tex != nullptr, std::vector<Vertex>(v, v + count)});
        HeadlessGraphics::drawTriangles(tex, v, count);
    }
    struct Call {
        bool textured;
        std::vector<Vertex> vertices;
    };
    bool recording = false;
    std::vector<Call> calls;
};

Scene* spriteScene(GraphicsBackend& g, int turned) {
    Scene* s = Scene::create();
    s->addChild(ColorLayer::create({246, 236, 220, 255}, 640, 1136));
    Texture* tex = Texture::create(g.createTexture(backendtest::catFace()), 120, 112);
    tex->setPixelsPerPoint(2);
    for (int i = 0; i < kSprites; ++i) {
        Sprite* cat = Sprite::createWithTexture(tex);
        cat->setPosition({50.0f + (i % 6) * 108, 60.0f + (i / 6) * 105});
        if (i < turned) cat->setRotation(float(i * 37 % 360));
        if (i % 4 == 1) cat->setScale(1.4f);
        if (i % 5 == 2) cat->setOpacity(180);
        s->addChild(cat);
    }
    return s;
}

// Builds the scene after the Director's reset (which empties the autorelease pool).
void startDirector(GraphicsBackend& g, int turned) {
    Log::instance().setEcho(false);
    Director& d = Director::instance();
    d.reset();
    d.setBackend(&g);
    d.setFrameSize(kFrameW, kFrameH);
    d.setDesignResolution(640, 1136, ResolutionPolicy::FixedWidth);
    d.runWithScene(spriteScene(g, turned));
    d.mainLoop();  // entered and drawn once
}

void stopDirector() {
    Director::instance().reset();
    Director::instance().setBackend(nullptr);
}

void BM_EngineFrame(benchmark::State& state) {
    backends::HeadlessGraphics g(kFrameW, kFrameH);
    startDirector(g, int(state.range(0)));
    for (auto _ : state) Director::instance().mainLoop();  // ends with present(): flushed
    state.counters["sprites"] = kSprites;
    stopDirector();
}

// The GL backend: the frame is finished (glFinish) each time, so the rasterizer's work counts.
void BM_GlesFrame(benchmark::State& state) {
    std::string error;
    auto g = backends::HeadlessGles::create(kFrameW, kFrameH, error);
    if (!g) {
        state.SkipWithError(("no OpenGL ES context: " + error).c_str());
        return;
    }
    startDirector(*g, int(state.range(0)));
    for (auto _ : state) {
        Director::instance().mainLoop();
        glFinish();
    }
    state.counters["draw_calls"] = double(g->lastFrameDrawCalls());
    stopDirector();
}

// The draws of one engine frame with `turned` sprites turned.
std::vector<Recorder::Call> recordFrame(int turned) {
    Recorder rec(kFrameW, kFrameH);
    startDirector(rec, turned);
    rec.recording = true;
    Director::instance().drawScene();
    std::vector<Recorder::Call> calls = rec.calls;
    stopDirector();
    return calls;
}

// The quads of one engine frame drawn by SDL itself on renderer `r` into a frame-sized target,
// one call each.
void bareGeometry(benchmark::State& state, SDL_Renderer* r, bool finishGl) {
    const std::vector<Recorder::Call> calls = recordFrame(int(state.range(0)));
    SDL_Texture* frame =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kFrameW, kFrameH);
    Image img = backendtest::catFace();
    SDL_Texture* cat = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                         img.width, img.height);
    SDL_UpdateTexture(cat, nullptr, img.rgba.data(), img.width * 4);
    SDL_SetTextureBlendMode(cat, SDL_BLENDMODE_BLEND);
    std::vector<std::vector<SDL_Vertex>> quads;
    std::vector<bool> textured;
    for (const auto& c : calls) {
        std::vector<SDL_Vertex> q;
        for (const Vertex& v : c.vertices)
            q.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
        quads.push_back(std::move(q));
        textured.push_back(c.textured);
    }
    SDL_SetRenderTarget(r, frame);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (size_t i = 0; i < quads.size(); ++i)
            SDL_RenderGeometry(r, textured[i] ? cat : nullptr, quads[i].data(),
                               int(quads[i].size()), nullptr, 0);
        SDL_RenderFlush(r);
        if (finishGl) glFinish();
    }
    state.counters["quads"] = double(quads.size());
    SDL_DestroyTexture(cat);
    SDL_DestroyTexture(frame);
}

void BM_BareRenderGeometry(benchmark::State& state) {
    SDL_Surface* base = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(base);
    bareGeometry(state, r, false);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(base);
}

// Halves RGBA pixels with a 2x2 box weighted by alpha, as the backend makes its smaller levels.
Image halveRgba(const Image& src) {
    Image dst;
    dst.width = (src.width + 1) / 2;
    dst.height = (src.height + 1) / 2;
    dst.rgba.resize(size_t(dst.width) * dst.height * 4);
    for (int y = 0; y < dst.height; ++y)
        for (int x = 0; x < dst.width; ++x) {
            unsigned sum[4] = {0, 0, 0, 0};
            for (int d = 0; d < 4; ++d) {
                const int sx = std::min(src.width - 1, 2 * x + d % 2);
                const int sy = std::min(src.height - 1, 2 * y + d / 2);
                const uint8_t* p = &src.rgba[(size_t(sy) * src.width + sx) * 4];
                for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                sum[3] += p[3];
            }
            uint8_t* q = &dst.rgba[(size_t(y) * dst.width + x) * 4];
            for (int c = 0; c < 3; ++c) q[c] = sum[3] ? uint8_t((sum[c] + sum[3] / 2) / sum[3]) : 0;
            q[3] = uint8_t((sum[3] + 2) / 4);
        }
    return dst;
}

// The same picture as one engine frame, drawn with bare SDL the fast way: the opaque background
// filled without blending, each sprite one SDL_RenderCopyF (upright) or SDL_RenderCopyExF
// (turned) of a texture in the frame's format at the size it lands on the screen.
void BM_BareRenderCopy(benchmark::State& state) {
    const std::vector<Recorder::Call> calls = recordFrame(int(state.range(0)));
    SDL_Surface* base = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(base);
    SDL_Texture* frame =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kFrameW, kFrameH);
    // The sprites are drawn at half their pixels (60 x 56 points at one pixel a point).
    const Image half = halveRgba(backendtest::catFace());
    SDL_Texture* cat = SDL_CreateTexture(r, SDL_PIXELFORMAT_BGRA32, SDL_TEXTUREACCESS_STATIC,
                                         half.width, half.height);
    std::vector<uint8_t> bgra(half.rgba.size());
    SDL_ConvertPixels(half.width, half.height, SDL_PIXELFORMAT_RGBA32, half.rgba.data(),
                      half.width * 4, SDL_PIXELFORMAT_BGRA32, bgra.data(), half.width * 4);
    SDL_UpdateTexture(cat, nullptr, bgra.data(), half.width * 4);
    SDL_SetTextureBlendMode(cat, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(cat, SDL_ScaleModeLinear);
    struct Copy {
        bool textured;
        SDL_FRect dst;
        double angle;
        Color4B color;
    };
    std::vector<Copy> copies;
    for (const auto& c : calls) {
        // Corners in the engine's order: bottom-left, bottom-right, top-right, ..., top-left.
        const Vertex &bl = c.vertices[0], &br = c.vertices[1], &tr = c.vertices[2],
                     &tl = c.vertices[5];
        const float w = std::hypot(br.x - bl.x, br.y - bl.y),
                    h = std::hypot(tl.x - bl.x, tl.y - bl.y);
        const float cx = (bl.x + tr.x) / 2, cy = (bl.y + tr.y) / 2;
        const double angle = std::atan2(br.y - bl.y, br.x - bl.x) * 180.0 / 3.14159265358979323846;
        copies.push_back({c.textured, {cx - w / 2, cy - h / 2, w, h}, angle, bl.color});
    }
    SDL_SetRenderTarget(r, frame);
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const Copy& c : copies) {
            if (!c.textured) {
                SDL_SetRenderDrawBlendMode(
                    r, c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(r, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(r, &c.dst);
                continue;
            }
            SDL_SetTextureColorMod(cat, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(cat, c.color.a);
            if (std::fabs(c.angle) < 1e-3)
                SDL_RenderCopyF(r, cat, nullptr, &c.dst);
            else
                SDL_RenderCopyExF(r, cat, nullptr, &c.dst, c.angle, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderFlush(r);
    }
    state.counters["quads"] = double(copies.size());
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(base);
}

// What a window adds to each frame before showing it: reading the finished picture back.
void BM_FrameReadback(benchmark::State& state) {
    backends::HeadlessGraphics g(kFrameW, kFrameH);
    Image img;
    for (auto _ : state) {
        g.readFrame(img);
        benchmark::DoNotOptimize(img.rgba.data());
    }
}

// SDL's own accelerated renderer (its OpenGL ES 2 driver) in a hidden window of SDL's offscreen
// video driver, which draws through the same Mesa EGL as the GL backend.
void BM_BareSdlGles(benchmark::State& state) {
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 0);
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Window* w =
        SDL_CreateWindow("bench", 0, 0, kFrameW, kFrameH, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_RendererInfo info{};
    if (!r || SDL_GetRendererInfo(r, &info) != 0 || std::string(info.name) != "opengles2") {
        state.SkipWithError(r ? "SDL gave no opengles2 renderer" : SDL_GetError());
    } else {
        bareGeometry(state, r, true);
    }
    if (r) SDL_DestroyRenderer(r);
    if (w) SDL_DestroyWindow(w);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// One frame of the busiest stage scene (stage 11, room B: the most draws of all the rooms),
// through the software backend (argument 0) or the GL backend (1).
void BM_StageFrame(benchmark::State& state) {
    std::unique_ptr<GraphicsBackend> g;
    std::string error;
    if (state.range(0)) {
        g = backends::HeadlessGles::create(kFrameW, kFrameH, error);
        if (!g) {
            state.SkipWithError(("no OpenGL ES context: " + error).c_str());
            return;
        }
    } else {
        g = std::make_unique<backends::HeadlessGraphics>(kFrameW, kFrameH);
    }
    Log::instance().setEcho(false);
    Resources::instance().setRoot(PURREL_RESOURCES);
    Settings::instance().setSaveDirectory("/tmp/purrel-bench-save");
    backends::registerDefaultFonts(PURREL_RESOURCES);
    Director& d = Director::instance();
    d.reset();
    d.setBackend(g.get());
    d.setFrameSize(kFrameW, kFrameH);
    d.setDesignResolution(640, 1136, ResolutionPolicy::FixedWidth);
    Scene* scene = openSceneForScript({"stage", "11"}, error);
    if (!scene) {
        state.SkipWithError(error.c_str());
        return;
    }
    d.runWithScene(scene);
    for (int i = 0; i < 30; ++i) d.mainLoop();
    // Over to room B, and let it settle.
    Stage* stage = nullptr;
    for (Node* n : scene->getChildren())
        if ((stage = dynamic_cast<Stage*>(n))) break;
    if (stage && stage->getStageUi() && stage->getStageUi()->getChangeRoomButton()) {
        Node* b = stage->getStageUi()->getChangeRoomButton();
        Vec2 at =
            b->convertToWorldSpace({b->getContentSize().width / 2, b->getContentSize().height / 2});
        TouchDispatcher::instance().touchBegan(1, at);
        d.mainLoop();
        TouchDispatcher::instance().touchEnded(1, at);
    }
    for (int i = 0; i < 30; ++i) d.mainLoop();
    auto* gl = dynamic_cast<backends::GlesGraphics*>(g.get());
    for (auto _ : state) {
        d.mainLoop();
        if (gl) glFinish();
    }
    if (gl) state.counters["draw_calls"] = double(gl->lastFrameDrawCalls());
    stopDirector();
}

}  // namespace

BENCHMARK(BM_StageFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GlesFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareSdlGles)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameReadback)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRenderGeometry)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRenderCopy)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
