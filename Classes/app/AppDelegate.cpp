#include "AppDelegate.h"

#include "GameRegistration.h"
#include "Nend.h"
#include "Sounds.h"
#include "SplashScene.h"
#include "engine/Audio.h"
#include "engine/Caches.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"

namespace {
constexpr float kDesignWidth = 640;
constexpr float kDesignHeight = 1136;
constexpr engine::Color4B kLetterbox{91, 58, 41, 255};
}  // namespace

AppDelegate::AppDelegate() {
    registerGame();
}

bool AppDelegate::applicationDidFinishLaunching() {
    auto& director = engine::Director::instance();
    director.attachView();
    // The full width is shown and the visible height follows the screen's shape, down to the
    // design height: a shorter screen shows the whole design, letter-boxed at the sides.
    director.setDesignResolution(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::FixedWidth);
    // A screen shorter than the design shows all of it between bands of the bars' dark wood.
    director.setLetterboxColor(kLetterbox);
    const engine::Size win = director.getWinSize();
    director.setContentScaleFactor(win.width > 0 ? kDesignWidth / win.width : 1.0f);
    // Pictures at the size this screen samples them: half their files' on narrow screens.
    engine::TextureCache::instance().chooseDetailFor(director.pixelsPerPoint());
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    director.setDepthTest(false);

    common::Sounds::preload();
    common::Sounds::setBgmVolume(0.3f);

    engine::Scene* scene = SplashScene::createScene();
    androidAds::Nend::stopIcons();
    if (!scene) {
        // Keep the loop alive with an empty picture rather than running nothing.
        ENGINE_WARN("AppDelegate: the splash scene could not be built");
        scene = engine::Scene::create();
    }
    director.runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    engine::NotificationCenter::instance().post(kEnterBackground);
    engine::AudioEngine::instance().pauseMusic();
    engine::AudioEngine::instance().pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    // Music and effects stay paused until a scene plays sound again.
    engine::Director::instance().startAnimation();
}
