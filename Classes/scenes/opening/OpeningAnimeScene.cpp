#include "OpeningAnimeScene.h"

#include "ADG.h"
#include "OpeningAnime1.h"
#include "OpeningAnime2.h"
#include "OpeningAnime3.h"
#include "Sounds.h"
#include "engine/Action.h"
#include "engine/Caches.h"
#include "engine/Layout.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"

using namespace engine;

namespace {

// Reads one story file with a reader that knows exactly its class; the layer comes back with
// the file's timelines handed to it.
template <class T, class Loader>
T* readStoryScene(const char* path, const char* className, AnimeDelegate* delegate) {
    LoaderLibrary library;
    library.registerLoader(className, std::make_unique<Loader>());
    RefPtr<LayoutReader> reader = LayoutReader::create(&library);
    T* layer = dynamic_cast<T*>(reader->readNodeGraphFromFile(path));
    if (!layer) {
        ENGINE_WARN("OpeningAnimeScene: %s could not be read", path);
        return nullptr;
    }
    layer->setDelegate(delegate);
    layer->setAnimationManager(reader->getAnimationManager());
    return layer;
}

void showAndRun(OpeningAnimeLayer* layer) {
    if (!layer) return;
    layer->setVisible(true);
    if (AnimationManager* m = layer->getAnimationManager())
        m->runAnimationsForSequenceNamed(layer->timelineName());
}

void hideAndStop(OpeningAnimeLayer* layer) {
    if (!layer) return;
    layer->setVisible(false);
    layer->stopAllActions();
}

}  // namespace

Scene* OpeningAnimeScene::scene() {
    return Scene::createWith(OpeningAnimeScene::create());
}

bool OpeningAnimeScene::init() {
    if (!Layer::init()) return false;
    if (common::Sounds::isPlayBgm()) common::Sounds::stopBgm();
    removeUnusedFramesAndTextures();

    // Last scene first, so that scene 1 ends up drawn on top.
    anime3_ = readStoryScene<OpeningAnime3, OpeningAnime3Loader>("ccbi/Anime3.ccbi",
                                                                 "OpeningAnime3", this);
    if (anime3_) {
        addChild(anime3_);
        anime3_->setVisible(false);
    }
    anime2_ = readStoryScene<OpeningAnime2, OpeningAnime2Loader>("ccbi/Anime2.ccbi",
                                                                 "OpeningAnime2", this);
    if (anime2_) {
        addChild(anime2_);
        anime2_->setVisible(false);
    }
    anime1_ = readStoryScene<OpeningAnime1, OpeningAnime1Loader>("ccbi/Anime1.ccbi",
                                                                 "OpeningAnime1", this);
    if (anime1_) addChild(anime1_);  // its timeline started when the file was read

    // A soft "tap to continue" cue at the foot of the story, over all three scenes: a touch
    // moves the story on, and the cue says so. It shows after a moment and breathes.
    if (Sprite* cue = Sprite::createWithSpriteFrameName("tap_cue.png")) {
        addChild(cue, 10);
        cue->setPosition(320, 30);
        cue->setOpacity(0);
        cue->runAction(
            Actions::sequence({Actions::delay(1.2f), Actions::fadeIn(0.4f),
                               Actions::repeatForever(Actions::sequence(
                                   {Actions::fadeTo(0.8f, 110), Actions::fadeTo(0.8f, 255)}))}));
    }

    setPositionY(60);
    return true;
}

OpeningAnimeLayer* OpeningAnimeScene::getAnime(int n) const {
    switch (n) {
        case 1:
            return anime1_.get();
        case 2:
            return anime2_.get();
        case 3:
            return anime3_.get();
        default:
            return nullptr;
    }
}

void OpeningAnimeScene::Anime2StartSelector() {
    showAndRun(anime2_.get());
    hideAndStop(anime1_.get());
    // A scene that could not be read is skipped rather than leaving the player stuck.
    if (!anime2_) Anime3StartSelector();
}

void OpeningAnimeScene::Anime3StartSelector() {
    showAndRun(anime3_.get());
    hideAndStop(anime2_.get());
    if (!anime3_) OpeningAnime3::openFirstStage();
}

void OpeningAnimeScene::onEnter() {
    Layer::onEnter();
    ext::ADG::hideBanner();
    common::Sounds::playBgm(common::Sounds::ANIME_BGM, true);
    if (!anime1_) Anime2StartSelector();
}

void OpeningAnimeScene::onExit() {
    ext::ADG::showBanner();
    common::Sounds::stopBgm();
    stopAllActions();
    for (OpeningAnimeLayer* layer : {anime1_.get(), anime2_.get(), anime3_.get()})
        if (layer) TouchDispatcher::instance().removeHandler(layer);
    Layer::onExit();
}
