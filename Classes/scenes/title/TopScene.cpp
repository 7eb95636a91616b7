#include "TopScene.h"

#include <algorithm>

#include "DataManager.h"
#include "GoogleAnalytics.h"
#include "ResetNotice.h"
#include "Sounds.h"
#include "Top.h"
#include "engine/Caches.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Settings.h"

using namespace engine;

Scene* TopScene::scene() {
    return Scene::createWith(TopScene::create());
}

bool TopScene::init() {
    if (!Layer::init()) return false;
    removeUnusedFramesAndTextures();

    LoaderLibrary library;
    library.registerLoader("Top", std::make_unique<TopLoader>());
    RefPtr<LayoutReader> reader = LayoutReader::create(&library);
    top_ = dynamic_cast<Top*>(reader->readNodeGraphFromFile("ccbi/Top.ccbi"));
    if (!top_) {
        ENGINE_WARN("TopScene: ccbi/Top.ccbi could not be read");
        return true;
    }
    addChild(top_);

    // The next stage after the highest one cleared, within the normal stages. A stored value
    // below zero (a damaged save) would otherwise open a special stage from here.
    const int cleared = common::DataManager::sharedManager()->getNormalClearStageNo();
    top_->setStartStageNo(std::clamp(cleared, 0, kLastNormalStage - 1) + 1);
    showResetNotice();
    return true;
}

void TopScene::showResetNotice() {
    common::DataManager* data = common::DataManager::sharedManager();
    if (!data->progressWasReset()) return;
    // Told once: the title opened again later says nothing more.
    data->acknowledgeProgressReset();
    ENGINE_WARN("TopScene: the saved progress could not be read; the player is told (the copy: %s)",
                engine::Settings::instance().setAsideFile().c_str());
    if (ResetNotice* notice = ResetNotice::create()) addChild(notice, kNoticeZOrder);
}

void TopScene::onEnter() {
    Layer::onEnter();
    ext::GoogleAnalytics::trackView("Top");
    setKeypadEnabled(true);
    // Coming back from the stage selection or the diary the music is still going: let it run.
    if (!common::Sounds::isPlayBgm()) common::Sounds::playBgm();
}

void TopScene::keyBackClicked() {
    Director::instance().end();
}
