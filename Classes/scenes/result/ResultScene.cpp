/*
 * Shows the outcome of a cleared stage, reports it and offers the way on. init reads the layout,
 * loads the atlases and lets fillIn set the pictures, numbers and visibility of its nodes; onEnter
 * then plays the sound, sends the statistics and starts the advertising, which onExit stops again.
 * Throughout, the sign of the stage number tells special stages (negative) from normal ones.
 */
#include "ResultScene.h"

#include <cstdio>
#include <cstdlib>

#include "AidAd.h"
#include "BellsCount.h"
#include "DataManager.h"
#include "GoogleAnalytics.h"
#include "Nend.h"
#include "Result.h"
#include "Review.h"
#include "SceneLinks.h"
#include "Sounds.h"
#include "engine/Caches.h"
#include "engine/Label.h"
#include "engine/Layout.h"
#include "engine/Log.h"

using namespace engine;

Scene* ResultScene::scene(int stageNo, bool firstClear) {
    return Scene::createWith(ResultScene::create(stageNo, firstClear));
}

ResultScene* ResultScene::create(int stageNo, bool firstClear) {
    auto* layer = new ResultScene();
    return autoreleased(layer, layer->init(stageNo, firstClear));
}

ResultScene::~ResultScene() {
    // The result atlas and the cat picture are not needed by the next screen.
    TextureCache::instance().removeUnusedTextures();
    SpriteFrameCache::instance().removeUnusedSpriteFrames();
}

bool ResultScene::init(int stageNo, bool firstClear) {
    if (!Layer::init()) return false;
    ENGINE_LOG("ResultScene stage:%d first:%d", stageNo, firstClear ? 1 : 0);

    LoaderLibrary library;
    library.registerLoader("Result", std::make_unique<ResultLoader>());
    RefPtr<LayoutReader> reader = LayoutReader::create(&library);
    // A layout that cannot be read does not fail the scene: it comes up without its contents, and
    // the back key still leads to the stage selection.
    result_ = dynamic_cast<Result*>(reader->readNodeGraphFromFile("ccbi/Result.ccbi"));
    if (result_)
        addChild(result_);
    else
        ENGINE_WARN("ResultScene: ccbi/Result.ccbi could not be read");

    // Both atlases must be loaded before fillIn, which sets sprite frames by name.
    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/other/result.plist",
                                                         "ccbResources/other/result.png");
    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/comm.plist",
                                                         "ccbResources/comm.png");
    if (result_) fillIn(stageNo, firstClear);
    // Kept for onEnter, which reports the clear once the scene is shown, and for the back key.
    firstClear_ = firstClear;
    stageNo_ = stageNo;
    return true;
}

void ResultScene::fillIn(int stageNo, bool firstClear) {
    Result& r = *result_;
    // The digits are taken without the sign: -12 gives 1 and 2. Only the last two places are
    // shown, so 105 would read "05".
    const int a = std::abs(stageNo);
    char name[64];

    // Both digits, always: stage 5 reads "05".
    std::snprintf(name, sizeof name, "num/%d.png", a / 10 % 10);
    if (Sprite* tens = r.getTensDigit()) tens->setSpriteFrame(std::string(name));
    std::snprintf(name, sizeof name, "num/%d.png", a % 10);
    if (Sprite* ones = r.getOnesDigit()) ones->setSpriteFrame(std::string(name));
    // A special stage carries the same mark as in its navigation bar.
    if (Sprite* mark = r.getSpMark()) mark->setVisible(stageNo < 0);

    // After a first clear the message keeps the picture from the layout; a repeated clear gets the
    // other one.
    if (!firstClear)
        if (Sprite* message = r.getMessage())
            message->setSpriteFrame(std::string("result_text2.png"));

    bool noNextStage;
    if (stageNo < 0) {
        r.setSpecial(1);
        // Special stages count downwards, so -6 follows -5. With groups of five and one group open
        // the lower bound is -5, and -6 lies beyond it, so there is no next stage; with two groups
        // open the bound is -10 and -6 is offered.
        r.setNextStageNo(stageNo - 1);
        const int status = common::DataManager::sharedManager()->getSpecialStatus();
        // Only the unlocked groups can be played, and there is no special stage after the last.
        noNextStage = r.getNextStageNo() < -kSpecialGroupSize * status ||
                      r.getNextStageNo() < kLastSpecialStage;
    } else {
        r.setSpecial(0);
        r.setNextStageNo(stageNo + 1);
        noNextStage = r.getNextStageNo() > kLastNormalStage;
    }
    // The notice takes the button's place in both cases: when the last stage is done, and when the
    // next special group is still locked.
    if (noNextStage) {
        if (MenuItem* next = r.getNextStageBtn()) next->setVisible(false);
        if (Sprite* soon = r.getCommingSoon()) soon->setVisible(true);
    }

    if (Sprite* plate = r.getPointBase()) {
        const int bells = common::DataManager::sharedManager()->getSuzuCount();
        ENGINE_LOG("ResultScene bells:%d", bells);
        // In the dark brown of the outlines, on the cream plate.
        common::BellsCount::attach(plate, common::BellsCount::plateField(), bells,
                                   Color3B{91, 58, 41});
    }

    // The picture's number has no leading zero, unlike the digits above: stage 3 uses cat_3.png
    // and special stage 3 uses cat_sp3.png.
    if (stageNo < 1)
        std::snprintf(name, sizeof name, "ccbResources/cat/cat_sp%d.png", a);
    else
        std::snprintf(name, sizeof name, "ccbResources/cat/cat_%d.png", stageNo);
    if (Sprite* cat = r.getCat()) {
        // Only the pixels change: the sprite keeps the rectangle the layout gave it.
        if (Texture* picture = TextureCache::instance().addImage(name))
            cat->setTexture(picture);
        else
            ENGINE_WARN("ResultScene: cat picture %s could not be loaded", name);
    }

    const Size size = r.getContentSize();
    // The height is tested first to avoid dividing by zero; a layer without height keeps its help
    // cat. Otherwise the cat goes when the layer is too wide for its height.
    if (size.height > 0 && size.width / size.height > kHelpCatMaxRatio)
        if (Sprite* helpCat = r.getHelpCat()) helpCat->setVisible(false);
}

void ResultScene::onEnter() {
    Layer::onEnter();
    ext::GoogleAnalytics::trackView("Result");
    // A repeated clear sends only the screen view above, not the clear event.
    if (firstClear_) {
        char label[64];
        // Both formats take one number, so the sign only picks the text: 5 gives STAGE_5_CLEAR and
        // -5 gives SP_STAGE_5_CLEAR.
        std::snprintf(label, sizeof label, stageNo_ > 0 ? "STAGE_%d_CLEAR" : "SP_STAGE_%d_CLEAR",
                      std::abs(stageNo_));
        ext::GoogleAnalytics::trackEvent("MainGame", "Clear", label, 0);
    }
    common::Sounds::playSE("sounds/resultSe.mp3");
    setKeypadEnabled(true);
    // Tied to the first clear of normal stage 6; special stage 6 is -6 here and does not match.
    if (stageNo_ == 6 && firstClear_) ext::Review::googleReview();
    ext::AidAd::showDialogOnDemand();
    androidAds::Nend::startIcons();
}

void ResultScene::onExit() {
    Layer::onExit();
    // Counterpart of startIcons in onEnter, so that the icons do not stay on over the next screen.
    androidAds::Nend::stopIcons();
}

void ResultScene::keyBackClicked() {
    // Without the layout the tab comes from the sign of the stage number, which gives the same 0
    // or 1 that fillIn would have stored.
    SceneLinks::openStageSelection(result_ ? result_->getSpecial() : (stageNo_ < 0 ? 1 : 0));
}
