/*
 * Brings up one run of the game in stages and tears it down again. prepare() settles the
 * process-wide engine state (resource root, save folder, seed, clock), then openHeadless() or
 * openWindow() sets graphics_ and savePng_, and startGame() hands the backend, audio and bridge to
 * the engine's singletons, fills the script hooks and starts the application. Later stages rely on
 * earlier ones: startGame() dereferences graphics_ unchecked. The singletons and hooks hold plain
 * pointers into this object, so it must stay in place and outlive their use.
 */
#include "Session.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

#include "DesktopServices.h"
#include "ResourceRoot.h"
#include "RewardObserver.h"
#include "ScriptScenes.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "headless/HeadlessGraphics.h"
#include "script/SaveFolder.h"
#include "script/TreeDump.h"
#include "sdl/Fonts.h"

namespace fs = std::filesystem;

#ifndef PURREL_DATA_FROM_BIN
#define PURREL_DATA_FROM_BIN "../share/purrel"
#endif

namespace {

// The folder the running binary is in, without a trailing slash ("" when SDL cannot tell).
std::string programFolder() {
    std::string dir;
    // SDL allocates this string and the caller must release it with SDL_free, hence the copy into
    // `dir` first.
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    }
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

}  // namespace

// The director is reset while its backend is still set, and only then are the global pointers
// cleared. They refer to members that are destroyed after this body, so leaving them set would
// make them dangle.
Session::~Session() {
    recorder_.reset();  // writes the file
    auto& director = engine::Director::instance();
    director.reset();
    director.setBackend(nullptr);
    engine::AudioEngine::setInstance(nullptr);
    engine::JavaBridge::setInstance(nullptr);
}

// The steps run in order, and the first failure returns with `error` set. A missing font is only a
// warning, since the game can run without text.
bool Session::prepare(std::string& error) {
    std::error_code ec;
    ResourceSearch where;
    where.option = opt_.resources;
    if (const char* env = std::getenv("PURREL_RESOURCES")) where.environment = env;
    where.programDir = programFolder();
    std::string root = findResourceRoot(where, PURREL_DATA_FROM_BIN, error);
    if (root.empty()) return false;
    engine::Resources::instance().setRoot(root);

    std::string saveDir =
        opt_.saveDir.empty() ? engine::Settings::defaultSaveDirectory() : opt_.saveDir;
    if (saveDir.empty()) {
        error = "no save folder: pass --save-dir DIR or set PURREL_SAVE_DIR";
        return false;
    }
    fs::create_directories(saveDir, ec);
    // The folder itself is tested rather than the result of create_directories, which is also
    // false when the folder already exists.
    if (!fs::is_directory(saveDir, ec)) {
        error = "cannot create the save folder " + saveDir;
        return false;
    }
    // One game a save folder: two would each rewrite the whole file from memory and lose the
    // other's progress. Taken before --fresh-save touches anything.
    if (!saveLock_.acquire(saveDir, error)) return false;
    if (opt_.freshSave) {
        std::string kept;
        if (!playscript::emptySaveFolder(saveDir, kept, error)) return false;
        if (!kept.empty())
            std::fprintf(stderr, "purrel: --fresh-save left other files in %s alone: %s\n",
                         saveDir.c_str(), kept.c_str());
    }
    engine::Settings::instance().setSaveDirectory(saveDir);

    auto& platform = engine::Platform::instance();
    if (!opt_.seed && !opt_.headless) {
        // A window shows a different game each time (a recording writes down the seed it used);
        // headless runs keep the platform's fixed default so that scripts repeat exactly.
        opt_.seed = std::random_device{}();
    }
    if (opt_.seed) platform.seed(*opt_.seed);
    if (opt_.clockHour) {
        // Testing the hour alone is enough only if both clock options are set together; the minute
        // is dereferenced unchecked.
        platform.setTimeOverride(engine::TimeOfDay{*opt_.clockHour, *opt_.clockMinute, 0});
    } else if (!opt_.record.empty()) {
        // A recording keeps the time it started at, so that its replay sees the same clock.
        engine::TimeOfDay now = platform.localTime();
        // The recording's clock line holds only hours and minutes, so the seconds are dropped here
        // as well: a start at 14:05:37 runs as 14:05:00, just as the replay will.
        now.second = 0;
        opt_.clockHour = now.hour;
        opt_.clockMinute = now.minute;
        platform.setTimeOverride(now);
    }

    if (backends::registerDefaultFonts(root).empty())
        std::fprintf(stderr, "purrel: no font found; text will not show\n");
    return true;
}

bool Session::openHeadless(std::string& error) {
    // Width and height fall back separately, each when it is zero or less.
    int w = opt_.width > 0 ? opt_.width : 640, h = opt_.height > 0 ? opt_.height : 1136;
    // Any value other than "gles", including the empty default, takes the software branch below.
    if (opt_.renderer == "gles") {
        std::string why;
        auto gl = backends::HeadlessGles::create(w, h, why);
        if (!gl) {
            error = "cannot draw offscreen with OpenGL ES: " + why;
            return false;
        }
        // The lambda keeps a raw pointer, which stays valid because moving the unique_ptr into
        // headless_ does not move the object. The concrete type is captured here because headless_
        // only knows it as a GraphicsBackend.
        savePng_ = [g = gl.get()](const std::string& file) { return g->savePng(file); };
        gles_ = gl.get();
        headless_ = std::move(gl);
    } else {
        auto sw = std::make_unique<backends::HeadlessGraphics>(w, h);
        if (!sw->valid()) {
            error = "cannot draw offscreen at " + std::to_string(w) + "x" + std::to_string(h);
            return false;
        }
        savePng_ = [g = sw.get()](const std::string& file) { return g->savePng(file); };
        headless_ = std::move(sw);
    }
    graphics_ = headless_.get();
    return true;
}

bool Session::openWindow(std::string& error) {
    backends::WindowOptions wo;
    wo.title = "Purrel";
    wo.showStatus = opt_.statusLine;
    if (opt_.width > 0) {
        // --size names the game picture; the window adds its status line and banner strip.
        wo.width = opt_.width;
        // Only the width is tested above, so a size must give both numbers. Adding 0.5 before the
        // cast rounds the strip to the nearest pixel: 57.6 becomes 58, where a plain cast would
        // give 57.
        wo.height = opt_.height + (wo.showStatus ? wo.statusHeight : 0) +
                    int(opt_.width * wo.adStripFraction + 0.5f);
    }
    if (opt_.renderer == "software") wo.drawing = backends::WindowOptions::Drawing::Software;
    window_ = std::make_unique<backends::SdlWindow>(wo);
    if (!window_->valid()) {
        // The message is copied out before the reset, because the window that holds it is
        // destroyed there.
        error = window_->error().empty() ? "no window could be opened" : window_->error();
        window_.reset();
        return false;
    }
    graphics_ = &window_->graphics();
    savePng_ = [w = window_.get()](const std::string& file) { return w->savePng(file); };
    return true;
}

void Session::startGame() {
    // Real sound is opened only with a window. Offscreen, sdlAudio_ stays empty and TeeAudio gets
    // nullptr, so calls are recorded but not heard.
    if (window_) sdlAudio_ = std::make_unique<backends::SdlAudio>();
    audio_ = std::make_unique<TeeAudio>(sdlAudio_.get());
    engine::AudioEngine::setInstance(audio_.get());

    DesktopServices::instance().install(bridge_);
    engine::JavaBridge::setInstance(&bridge_);

    auto& director = engine::Director::instance();
    director.setBackend(graphics_);
    director.setFrameSize(float(graphics_->frameWidth()), float(graphics_->frameHeight()));

    // These hooks capture `this` and look up app_ when called, so they can be filled before app_
    // exists but must not be called until it does.
    host_.frame = [this] { frame(); };
    host_.openScene = [](const std::vector<std::string>& words, std::string& error) {
        return openSceneForScript(words, error);
    };
    host_.reward = [](int points, std::string&) {
        observer::RewardObserver::getRewardPoint(points);
        return true;
    };
    host_.screenshot = [this](const std::string& file, std::string& error) {
        return screenshot(file, error);
    };
    host_.background = [this] { app_->applicationDidEnterBackground(); };
    host_.foreground = [this] { app_->applicationWillEnterForeground(); };
    host_.loseContext = [this](std::string& error) { return loseContext(error); };
    host_.drawCalls = [this] {
        // The offscreen GL backend comes first, then the window's; -1 means that nothing is drawn
        // through GL.
        backends::GlesGraphics* gl = gles_ ? gles_ : window_ ? window_->gles() : nullptr;
        return gl ? gl->lastFrameDrawCalls() : -1L;
    };
    host_.audio = audio_.get();
    host_.bridge = &bridge_;

    // Recording starts before the application runs, so the seed and clock lines come ahead of
    // whatever start-up records.
    if (!opt_.record.empty()) startRecording(opt_.record);

    if (window_) window_->setIcon(engine::Resources::instance().root() + "/icon.png");

    app_ = std::make_unique<AppDelegate>();
    app_->run();
}

void Session::startRecording(const std::string& path) {
    char size[32];
    // The replay command names the actual frame size rather than the --size option, which may have
    // been left at its default.
    std::snprintf(size, sizeof size, "%dx%d", graphics_->frameWidth(), graphics_->frameHeight());
    std::vector<std::string> header = {
        "Recorded by purrel. Replay with:",
        std::string("  purrel --headless --script ") + fs::path(path).filename().string() +
            " --size " + size + (opt_.freshSave ? " --fresh-save" : "") + " --save-dir DIR",
        opt_.freshSave
            ? "The session began with an empty save."
            : "The session began with the progress in " +
                  engine::Settings::instance().saveDirectory() + "; replay from a copy of it.",
    };
    recorder_ = std::make_unique<playscript::Recorder>(path, header);
    host_.recorder = recorder_.get();
    // Offscreen without --seed there is no seed line, and the replay relies on the same fixed
    // default.
    if (opt_.seed) recorder_->event("seed " + std::to_string(*opt_.seed), false);
    if (opt_.clockHour) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "clock %02d:%02d", *opt_.clockHour, *opt_.clockMinute);
        recorder_->event(buf, false);
    }
}

void Session::frame() {
    engine::Director::instance().mainLoop();
}

bool Session::screenshot(const std::string& file, std::string& error) {
    std::error_code ec;
    fs::path p(file);
    // A failure to create the folder is not reported here; it shows up as a failed write below.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    if (!savePng_ || !savePng_(file)) {
        error = "could not write the screenshot " + file;
        return false;
    }
    return true;
}

std::string Session::screenshotFolder() const {
    return (fs::path(engine::Settings::instance().saveDirectory()) / "screenshots").string();
}

bool Session::saveScreenshot(std::string& file, std::string& error) {
    char stamp[64];
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    std::strftime(stamp, sizeof stamp, "purrel-%Y%m%d-%H%M%S", &tm);
    fs::path folder = screenshotFolder();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder, ec)) {
        error = "cannot create the screenshot folder " + folder.string();
        return false;
    }
    // Two in the same second get a number rather than overwriting each other.
    fs::path p = folder / (std::string(stamp) + ".png");
    // Tries name.png, then name-2.png and so on; the bound ends the search at name-999.png.
    for (int n = 2; fs::exists(p, ec) && n < 1000; ++n)
        p = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    file = p.string();
    return screenshot(file, error);
}

bool Session::writeDump(std::string& error) {
    // Without --dump this is a success, so callers need not check the option first.
    if (opt_.dump.empty()) return true;
    return playscript::writeTextFile(opt_.dump, playscript::dumpTree(playscript::scriptRoot()),
                                     error);
}

// Works only after openHeadless() chose GL; gles_ stays null for a window, even one that draws
// through GL. No frame() runs between the two drawings, so the comparison is of the same moment in
// the game.
bool Session::loseContext(std::string& error) {
    if (!gles_) {
        error = "lose-context needs --headless --renderer gles";
        return false;
    }
    auto& director = engine::Director::instance();
    engine::Image before, after;
    director.drawScene();
    if (!gles_->readFrame(before)) {
        error = "cannot read the picture";
        return false;
    }
    if (!gles_->recreateContext()) {
        error = "the drawing context could not be made again: " + gles_->error();
        return false;
    }
    director.drawingContextRecreated();  // as the phone does with its new surface
    director.drawScene();
    // Equal sizes are required because the loop below indexes both buffers by the length of the
    // first.
    if (!gles_->readFrame(after) || after.rgba.size() != before.rgba.size()) {
        error = "cannot read the picture drawn in the new context";
        return false;
    }
    long differ = 0, first = -1;
    // Each pixel is four bytes and is compared whole, so a difference in several channels counts
    // once.
    for (size_t i = 0; i < before.rgba.size(); i += 4)
        if (std::memcmp(&before.rgba[i], &after.rgba[i], 4) != 0) {
            if (first < 0) first = long(i / 4);
            ++differ;
        }
    if (differ) {
        // The pixel index is turned back into column and row: at width 640, index 1290 is 10,2.
        error = "the picture drawn in the new context differs in " + std::to_string(differ) +
                " pixels, the first at " + std::to_string(first % before.width) + "," +
                std::to_string(first / before.width);
        return false;
    }
    return true;
}
