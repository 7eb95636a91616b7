// One frame of a 60-sprite scene through the engine (Director, nodes, Renderer, SdlGraphics on
// the software renderer), against the same quads handed straight to SDL_RenderGeometry.
// Argument: how many of the 60 sprites are turned (the rest are upright, some scaled).
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cmath>
#include <memory>
#include <vector>

#include "backend/Fixtures.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "headless/HeadlessGraphics.h"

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

void BM_BareRenderGeometry(benchmark::State& state) {
    // The quads the engine draws, taken from one engine frame.
    std::vector<Recorder::Call> calls;
    {
        Recorder rec(kFrameW, kFrameH);
        startDirector(rec, int(state.range(0)));
        rec.recording = true;
        Director::instance().drawScene();
        calls = rec.calls;
        stopDirector();
    }
    // The same quads, drawn by SDL itself into the same kind of frame.
    SDL_Surface* base = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(base);
    SDL_Texture* frame = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                           kFrameW, kFrameH);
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
            SDL_RenderGeometry(r, textured[i] ? cat : nullptr, quads[i].data(), int(quads[i].size()),
                               nullptr, 0);
        SDL_RenderFlush(r);
    }
    state.counters["quads"] = double(quads.size());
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

}  // namespace

BENCHMARK(BM_FrameReadback)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareRenderGeometry)->Arg(0)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
