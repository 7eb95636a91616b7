// What a player waits for between screens, with the real resource tree drawn offscreen
// (SdlGraphics on the software renderer, as the window draws): entering every stage from the
// stage selection (cold) and again from itself (reopened), building each screen, the title
// after the splash, the busiest stage's frame, and the memory of a tour through all stages,
// also drawn by the GL backend as the phone and the browser draw.
//
// A figure is one screen change: the scene replaced, entered and drawn once.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "CatDiary.h"
#include "OpeningAnimeScene.h"
#include "ResultScene.h"
#include "SharedArt.h"
#include "SplashScene.h"
#include "Stage.h"
#include "StageChoise.h"
#include "TopScene.h"
#include "engine/Caches.h"
#include "engine/Label.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "headless/HeadlessGles.h"
#include "headless/HeadlessGraphics.h"
#include "support/Harness.h"

using namespace engine;

namespace {

constexpr double kMiB = 1 << 20;

// The process's resident memory now, in MiB (read without allocating, so that sampling it
// leaves the heap as it was).
double rssMiB() {
    char buf[128] = {};
    const int fd = open("/proc/self/statm", O_RDONLY);
    if (fd < 0) return 0;
    const ssize_t n = read(fd, buf, sizeof buf - 1);
    close(fd);
    long size = 0, resident = 0;
    if (n <= 0 || std::sscanf(buf, "%ld %ld", &size, &resident) != 2) return 0;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / kMiB;
}

constexpr int kStages[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13,
                           14, 15, 16, 17, 18, 19, 20, -1, -2, -3, -4, -5};

// The game's world as the front end makes it: real resources, a save folder, offscreen drawing
// (by `backend`, else on the software renderer) into a frame `frameWidth` pixels wide, of the
// design's shape.
struct World {
    explicit World(GraphicsBackend* backend = nullptr, int frameWidth = 640) {
        const int frameHeight = frameWidth * 1136 / 640;
        Log::instance().setEcho(false);
        save = std::filesystem::temp_directory_path() / "purrel-screen-bench";
        std::filesystem::create_directories(save);
        Settings::instance().setSaveDirectory(save.string());
        Resources::instance().setRoot(PURREL_RESOURCES);
        if (!backend) {
            software = std::make_unique<backends::HeadlessGraphics>(frameWidth, frameHeight);
            backend = software.get();
        }
        harness =
            std::make_unique<testsupport::Harness>(backend, float(frameWidth), float(frameHeight));
        // As the game chooses at start-up from its frame size.
        TextureCache::instance().chooseDetailFor(Director::instance().pixelsPerPoint());
        // The font up, as the first label has it: what the process holds before any screen.
        TextRequest text;
        text.text = "0";
        text.fontPath = FontAliases::instance().resolve("default");
        text.pixelSize = 24;
        Image laidOut;
        backend->renderText(text, laidOut);
        floorMiB = rssMiB();
        SharedArt::keepResident();
        SharedArt art;
        art.finish();  // as the splash leaves it
    }
    ~World() {
        harness.reset();
        TextureCache::instance().removeAll();
        SpriteFrameCache::instance().removeAll();
    }
    void show(Scene* s) { harness->run(s); }
    std::unique_ptr<backends::HeadlessGraphics> software;
    std::unique_ptr<testsupport::Harness> harness;
    std::filesystem::path save;
    double floorMiB = 0;  // resident memory with the engine, the backend and the font up
};

Scene* selection() {
    return StageChoise::scene(0, 0);
}

// Stage N from the stage selection into a frame `frameWidth` pixels wide: its own pictures are
// decoded anew every time.
void enterCold(benchmark::State& state, int frameWidth) {
    World w(nullptr, frameWidth);
    const int stage = kStages[state.range(0)];
    for (auto _ : state) {
        state.PauseTiming();
        w.show(selection());
        state.ResumeTiming();
        w.show(Stage::scene(stage));
    }
    state.SetLabel("stage " + std::to_string(stage));
}

void BM_StageCold(benchmark::State& state) {
    enterCold(state, 640);
}

// The same on a phone 1080 pixels wide, whose frame samples the pictures' full size.
void BM_StageCold1080(benchmark::State& state) {
    enterCold(state, 1080);
}

// Stage N opened again while it runs (its pictures are still in use).
void BM_StageReopened(benchmark::State& state) {
    World w;
    const int stage = kStages[state.range(0)];
    w.show(Stage::scene(stage));
    for (auto _ : state) w.show(Stage::scene(stage));
    state.SetLabel("stage " + std::to_string(stage));
}

// Each screen outside play, built and drawn once, coming from stage 1.
void BM_Screen(benchmark::State& state) {
    World w;
    const std::function<Scene*()> screens[] = {
        [] { return TopScene::scene(); },          [] { return StageChoise::scene(0, 0); },
        [] { return CatDiary::scene(0, 0); },      [] { return ResultScene::scene(3, true); },
        [] { return OpeningAnimeScene::scene(); },
    };
    const char* names[] = {"title", "stage selection", "cat diary", "result", "opening"};
    for (auto _ : state) {
        state.PauseTiming();
        w.show(Stage::scene(1));
        state.ResumeTiming();
        w.show(screens[state.range(0)]());
    }
    state.SetLabel(names[state.range(0)]);
}

// The frame in which the title replaces the splash, after the splash has shown its full time.
void BM_TitleAfterSplash(benchmark::State& state) {
    World w;
    for (auto _ : state) {
        state.PauseTiming();
        TextureCache::instance().clearResident();
        removeUnusedFramesAndTextures();
        w.show(SplashScene::createScene());
        const long frames = long(SplashScene::kShowSeconds * 60) - 1;
        w.harness->step(int(frames));
        state.ResumeTiming();
        // The timer fires, the title enters and is drawn.
        auto showsTitle = [&] {
            const auto& children = w.harness->scene()->getChildren();
            return !children.empty() && dynamic_cast<TopScene*>(children.front()) != nullptr;
        };
        while (!showsTitle()) w.harness->step();
    }
}

// One frame of the busiest stage, nothing touched.
void BM_BusiestStageFrame(benchmark::State& state) {
    World w;
    w.show(Stage::scene(17));
    w.harness->step(30);
    for (auto _ : state) Director::instance().mainLoop();
}

// Pixels of the decoded textures in use (the cache's loaded textures), in MiB.
double decodedMiB() {
    return double(TextureCache::instance().loadedBytes()) / kMiB;
}

long peakRssKiB() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// All 25 stages from the stage selection, one second in each; `sample` runs after the selection
// is shown and after every frame of a stage. A template, not a std::function: with one (a heap
// block alive through the whole tour) the tour's peak read some 2 MiB higher.
template <typename Sample>
void tour(World& w, Sample&& sample) {
    for (int stage : kStages) {
        w.show(selection());
        sample();
        w.show(Stage::scene(stage));
        for (int frame = 0; frame < 60; ++frame) {
            w.harness->step();
            sample();
        }
    }
}

// The tour into a frame as wide as the argument: 640 pixels (the pictures kept at half their
// files' size) or 1080 (a phone of 1080 pixels: the files' full size). Run each alone
// (--benchmark_filter=BM_Tour/640/): the peak is the whole process's.
//
// peak_rss_MiB: the process's peak resident memory. decoded_MiB: the most decoded picture
// pixels in use at once, the largest level only (TextureCache::loadedBytes). floor_MiB: resident
// memory with the engine, the backend and the font up, before the first screen. textures_MiB:
// every texture the backend holds (all levels, laid-out texts, render targets) when the
// resident memory was highest, sampled after every frame. The two ratios read the peak both
// ways: against the pictures' largest level, and what the screens added to the floor against
// all the texture memory.
void BM_Tour(benchmark::State& state) {
    double mostDecoded = 0, floor = 0, highest = 0, texturesThen = 0;
    for (auto _ : state) {
        World w(nullptr, int(state.range(0)));
        floor = w.floorMiB;
        tour(w, [&] {
            mostDecoded = std::max(mostDecoded, decodedMiB());
            if (const double rss = rssMiB(); rss >= highest)
                highest = rss, texturesThen = double(w.software->textureBytes()) / kMiB;
        });
    }
    const double peak = double(peakRssKiB()) / 1024;
    state.counters["peak_rss_MiB"] = peak;
    state.counters["decoded_MiB"] = mostDecoded;
    state.counters["floor_MiB"] = floor;
    state.counters["textures_MiB"] = texturesThen;
    state.counters["peak_per_decoded"] = mostDecoded > 0 ? peak / mostDecoded : 0;
    state.counters["above_floor_per_textures"] =
        texturesThen > 0 ? (peak - floor) / texturesThen : 0;
}

// The tour of BM_Tour drawn by the GL backend (HeadlessGles: an EGL context, llvmpipe where
// there is no GPU), as the phone and the browser draw. held_MiB is the most the backend kept
// outside the GPU to make its objects again after a lost context; context_rss_MiB the peak
// before the tour, with the context made (a software rasterizer's textures live in the
// process too, so the peak holds them as well). Run it alone (--benchmark_filter=GlTour):
// the peak is the whole process's.
void BM_GlTour(benchmark::State& state) {
    std::string error;
    auto gl = backends::HeadlessGles::create(640, 1136, error);
    if (!gl) {
        state.SkipWithError(("no OpenGL ES context: " + error).c_str());
        return;
    }
    const double contextRss = double(peakRssKiB()) / 1024;
    double mostDecoded = 0, mostHeld = 0;
    for (auto _ : state) {
        World w(gl.get());
        tour(w, [&] {
            mostDecoded = std::max(mostDecoded, decodedMiB());
            mostHeld = std::max(mostHeld, double(gl->heldPixelBytes()) / kMiB);
        });
    }
    state.counters["peak_rss_MiB"] = double(peakRssKiB()) / 1024;
    state.counters["decoded_MiB"] = mostDecoded;
    state.counters["held_MiB"] = mostHeld;
    state.counters["context_rss_MiB"] = contextRss;
}

}  // namespace

BENCHMARK(BM_StageCold)->DenseRange(0, 24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageCold1080)->DenseRange(0, 24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StageReopened)->DenseRange(0, 24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Screen)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TitleAfterSplash)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_BusiestStageFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tour)->Arg(640)->Arg(1080)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_GlTour)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK_MAIN();
