/*
 * Builds one run of the game and connects it to the browser. start() sets up the save folder,
 * random seed, clock, graphics, audio and service bridge before the application object runs, and
 * fills host_ with the hooks through which a script runner or the interactive driver works the
 * game. It has to succeed before frame() or runScript() is used.
 */
#include "WebSession.h"

#include <emscripten.h>

#include <cstdio>
#include <sstream>

#include "DesktopServices.h"
#include "RewardObserver.h"
#include "ScriptScenes.h"
#include "engine/Director.h"
#include "engine/Platform.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "script/Command.h"
#include "web/WebStorage.h"

namespace {
const char* const kResources = "/res";
// The same path that main() opens through WebStorage.
const char* const kSaveFolder = "/save";
}  // namespace

// Screenshots go to the page (Module.purrelShots, file name -> PNG bytes), which may save them.
// clang-format off
EM_JS(void, purrel_page_screenshot, (const char* name, const char* bytes, int size), {
    Module.purrelShots = Module.purrelShots || {};
    Module.purrelShots[UTF8ToString(name)] = HEAPU8.slice(bytes, bytes + size);
});
// clang-format on

WebSession::~WebSession() {
    // Runs while the members are still alive: the director is reset before it loses its backend,
    // and the cleared pointers keep the singletons from reaching freed members.
    auto& director = engine::Director::instance();
    director.reset();
    director.setBackend(nullptr);
    engine::AudioEngine::setInstance(nullptr);
    engine::JavaBridge::setInstance(nullptr);
}

bool WebSession::start(std::string& error) {
    engine::Resources::instance().setRoot(kResources);
    // Emptied before Settings is given the folder, so that no earlier save is left there for it to
    // find.
    if (cfg_.freshSave) backends::WebStorage::empty(kSaveFolder);
    engine::Settings::instance().setSaveDirectory(kSaveFolder);

    auto& platform = engine::Platform::instance();
    // A seed of 0 or more is used as given; a negative one gives a random seed when there is no
    // script text, and otherwise leaves the platform's own default.
    if (cfg_.seed >= 0)
        platform.seed(uint32_t(cfg_.seed));
    else if (cfg_.scriptText.empty())
        platform.seed(uint32_t(emscripten_random() * 4294967295.0));
    if (cfg_.clockHour >= 0)
        platform.setTimeOverride(engine::TimeOfDay{cfg_.clockHour, cfg_.clockMinute, 0});
    backends::WebText::registerBundledFont(kResources);

    // Each side falls back on its own: width 0 with height 800 gives 640 x 800.
    const int w = cfg_.width > 0 ? cfg_.width : 640, h = cfg_.height > 0 ? cfg_.height : 1136;
    graphics_ = std::make_unique<backends::WebGraphics>("#canvas", w, h);
    if (!graphics_->valid()) {
        error = "this browser gives the page no WebGL";
        return false;
    }
    webAudio_ = std::make_unique<backends::WebAudio>();
    audio_ = std::make_unique<TeeAudio>(webAudio_.get());
    engine::AudioEngine::setInstance(audio_.get());

    DesktopServices::instance().install(bridge_);
    engine::JavaBridge::setInstance(&bridge_);

    auto& director = engine::Director::instance();
    director.setBackend(graphics_.get());
    graphics_->setRestoredHook([] { engine::Director::instance().drawingContextRecreated(); });
    director.setFrameSize(float(graphics_->frameWidth()), float(graphics_->frameHeight()));

    host_.frame = [this] { frame(); };
    host_.openScene = [](const std::vector<std::string>& words, std::string& err) {
        return openSceneForScript(words, err);
    };
    host_.reward = [](int points, std::string&) {
        observer::RewardObserver::getRewardPoint(points);
        return true;
    };
    host_.screenshot = [this](const std::string& file, std::string& err) {
        std::string png = graphics_->framePng();
        if (png.empty()) {
            err = "could not read the picture for " + file;
            return false;
        }
        // The page's slice() copies the bytes out of the heap, so png may be freed on return.
        purrel_page_screenshot(file.c_str(), png.data(), int(png.size()));
        return true;
    };
    // These hooks look app_ up when they are called, so they can be set before it is created
    // below.
    host_.background = [this] { app_->applicationDidEnterBackground(); };
    host_.foreground = [this] { app_->applicationWillEnterForeground(); };
    host_.audio = audio_.get();
    host_.bridge = &bridge_;

    app_ = std::make_unique<AppDelegate>();
    app_->run();
    return true;
}

void WebSession::frame() {
    engine::Director::instance().mainLoop();
    // Comes after the main loop so that what this frame wrote is pushed too.
    backends::WebStorage::persistAfterWrites();
}

bool WebSession::runScript() {
    playscript::Script script = playscript::parseScript(cfg_.scriptText, cfg_.scriptName);
    playscript::Runner runner(host_);
    std::ostringstream err;
    bool ok = runner.run(script, err);
    graphics_->showFrame();  // the run is one task of the page: only its last frame could show
    backends::WebStorage::persistAfterWrites();  // `set store` writes without a frame
    std::string text = err.str();
    if (!text.empty()) std::fprintf(stderr, "%s", text.c_str());
    if (ok)
        std::printf("%s: all %zu commands held\n", cfg_.scriptName.c_str(), script.commands.size());
    std::fflush(stdout);
    return ok;
}
