#include "SplashScene.h"

#include <algorithm>

#include "ADG.h"
#include "TopScene.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {
// The launch picture's colours at its top (sky) and bottom (floor) edges.
constexpr Color4B kSplashSky{255, 227, 194, 255};
constexpr Color4B kSplashFloor{232, 160, 106, 255};
}  // namespace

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
        // The launch picture is made for the design screen; pictures are read at two pixels per
        // point. It is shown whole (on a taller screen a wider scale would cut the cats and the
        // line at the sides), and what it leaves above and below is filled with its own sky and
        // floor.
        const Size own = picture->getContentSize();
        if (own.width > 0 && own.height > 0) {
            const float scale = std::min(size.width / own.width, size.height / own.height);
            picture->setScale(scale);
            const float gap = (size.height - own.height * scale) / 2;
            if (gap > 0.5f) {
                ColorLayer* sky = ColorLayer::create(kSplashSky, size.width, gap + 1);
                sky->setPosition(0, size.height - gap - 1);
                addChild(sky, -1);
                ColorLayer* floor = ColorLayer::create(kSplashFloor, size.width, gap + 1);
                floor->setPosition(0, 0);
                addChild(floor, -1);
            }
        }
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
