#include "SplashScene.h"

#include <algorithm>

#include "ADG.h"
#include "TopScene.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

Scene* SplashScene::createScene() {
    return Scene::createWith(SplashScene::create());
}

bool SplashScene::init() {
    if (!Layer::init()) return false;
    SharedArt::keepResident();
    const Size size = getContentSize();
    if (Sprite* picture = Sprite::create("Default-568h@2x.png")) {
        addChild(picture);
        picture->setPosition(size.width / 2, size.height / 2);
        // The launch picture is made for the whole screen; pictures are read at two pixels per
        // point, so stretch it to cover the layer whatever the screen's shape.
        const Size own = picture->getContentSize();
        if (own.width > 0 && own.height > 0)
            picture->setScale(std::max(size.width / own.width, size.height / own.height));
    } else {
        ENGINE_WARN("SplashScene: launch picture Default-568h@2x.png could not be loaded");
    }
    schedule(
        [this](float) {
            if (!art_.step()) unschedule("SplashScene::art");
        },
        "SplashScene::art");
    scheduleOnce([this](float) { sceneChange(); }, kShowSeconds, "SplashScene::sceneChange");
    return true;
}

void SplashScene::sceneChange() {
    art_.finish();
    if (Scene* title = TopScene::scene())
        Director::instance().replaceScene(title);
    else
        ENGINE_WARN("SplashScene: the title scene could not be built");
}

void SplashScene::onExit() {
    ext::ADG::showBanner();
    Layer::onExit();
}
