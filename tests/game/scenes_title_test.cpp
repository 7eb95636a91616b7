// The splash and the title: where the start entry leads, the other entries, the back key, and
// the title music across the screens around it.
#include <algorithm>
#include <fstream>
#include <string>
#include <utility>

#include "OpeningAnimeScene.h"
#include "ResetNotice.h"
#include "ResultScene.h"
#include "ScenesTestEnv.h"
#include "SplashScene.h"
#include "Stage.h"
#include "StageChoise.h"
#include "Top.h"
#include "TopScene.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Menu.h"
#include "engine/Settings.h"
#include "engine/Sprite.h"

namespace {

class Title : public ScenesTestEnv {
  protected:
    TopScene* openTitle() {
        h->run(TopScene::scene());
        auto* t = root<TopScene>();
        EXPECT_NE(t, nullptr);
        EXPECT_NE(t ? t->getTop() : nullptr, nullptr);
        return t;
    }
    engine::MenuItem* entry(int tag) {
        auto* item = dynamic_cast<engine::MenuItem*>(h->find(h->scene(), [tag](engine::Node* n) {
            auto* m = dynamic_cast<engine::MenuItem*>(n);
            return m && m->getTag() == tag && m->selectorName() == "onMenu";
        }));
        EXPECT_NE(item, nullptr) << "entry " << tag;
        return item;
    }
};

TEST_F(Title, SplashShowsTheWholeLaunchPictureOnEveryScreenShape) {
    // Frames in pixels; the layer is 640 points wide and as tall as the shape makes it.
    for (auto [w, h_] : {std::pair{640.f, 1136.f}, std::pair{720.f, 1560.f},
                         std::pair{1080.f, 2400.f}, std::pair{768.f, 1024.f}}) {
        SCOPED_TRACE(std::to_string(int(w)) + "x" + std::to_string(int(h_)));
        start(w, h_);
        h->run(SplashScene::createScene());
        SplashScene* splash = root<SplashScene>();
        ASSERT_NE(splash, nullptr);
        const engine::Size screen = splash->getContentSize();
        engine::Sprite* picture = nullptr;
        float coveredBelow = 0, coveredAbove = screen.height;  // by the fills
        for (engine::Node* child : splash->getChildren()) {
            if (auto* s = dynamic_cast<engine::Sprite*>(child)) picture = s;
            if (dynamic_cast<engine::ColorLayer*>(child)) {
                engine::Rect b = child->getBoundingBox();
                EXPECT_LE(b.origin.x, 0.5f);
                EXPECT_GE(b.origin.x + b.size.width, screen.width - 0.5f);
                if (b.origin.y <= 0.5f)
                    coveredBelow = std::max(coveredBelow, b.size.height);
                else
                    coveredAbove = std::min(coveredAbove, b.origin.y);
            }
        }
        ASSERT_NE(picture, nullptr);
        // All of the picture is on the screen, across the full width, centred...
        engine::Rect box = picture->getBoundingBox();
        EXPECT_NEAR(box.origin.x, 0, 0.5f);
        EXPECT_NEAR(box.size.width, screen.width, 0.5f);
        EXPECT_GE(box.origin.y, -0.5f);
        EXPECT_LE(box.origin.y + box.size.height, screen.height + 0.5f);
        EXPECT_NEAR(box.origin.y + box.size.height / 2, screen.height / 2, 0.5f);
        // ...and nothing is left bare above or below it.
        EXPECT_GE(coveredBelow, box.origin.y - 0.5f);
        EXPECT_LE(coveredAbove, box.origin.y + box.size.height + 0.5f);
    }
}

TEST_F(Title, SplashShowsTheLaunchPictureThenOpensTheTitleAfterOneAndAHalfSeconds) {
    h->run(SplashScene::createScene());
    ASSERT_NE(root<SplashScene>(), nullptr);
    EXPECT_TRUE(calls("adgShowBanner").empty());

    h->stepSeconds(1.5 - 2.0 / 60);  // the timer was set one frame in; still the splash
    EXPECT_NE(root<SplashScene>(), nullptr);
    h->step(2);
    EXPECT_NE(root<TopScene>(), nullptr);
    EXPECT_EQ(calls("adgShowBanner").size(), 1u);  // put up as the splash leaves
    h->stepSeconds(3);
    EXPECT_NE(root<TopScene>(), nullptr);  // and only once
}

TEST_F(Title, StartOpensTheStoryOrTheNextStageAndNeverGoesPastTwenty) {
    struct Case {
        int cleared;
        int startStage;
    } cases[] = {{0, 1}, {1, 2}, {7, 8}, {19, 20}, {20, 20}, {27, 20}, {-4, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cleared);
        data()->setNormalClearStageNo(c.cleared);
        TopScene* t = openTitle();
        ASSERT_TRUE(t && t->getTop());
        EXPECT_EQ(t->getTop()->getStartStageNo(), c.startStage);
        const int startSounds = played("sounds/startSe.mp3");
        h->tapNode(entry(Top::StartMenu));
        h->step();
        EXPECT_EQ(played("sounds/startSe.mp3"), startSounds + 1);
        if (c.startStage == 1) {
            EXPECT_NE(root<OpeningAnimeScene>(), nullptr);
        } else {
            Stage* stage = root<Stage>();
            ASSERT_NE(stage, nullptr);
            EXPECT_EQ(stage->getStageNo(), c.startStage);
        }
    }
}

TEST_F(Title, OtherEntriesPlayTheButtonSoundAndLeadWhereTheySay) {
    struct Case {
        int tag;
        const char* bridgeMethod;  // a wall that opens over the title, or null
        const char* link;          // the scene link asked for, or null
    } cases[] = {
        {Top::SuzuGetMenu, "goMetapsOfferWall", nullptr},
        {Top::StageSelectMenu, nullptr, "SceneLinks: stage selection, tab 0"},
        {Top::CatDiaryMenu, nullptr, "SceneLinks: cat diary, tab 0"},
        {Top::OsusumeMenu, "showWall", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        openTitle();
        h->markLog();
        h->bridge().clearCalls();
        const int clicks = played("sounds/commBtnSe.mp3");
        h->tapNode(entry(c.tag));
        EXPECT_EQ(played("sounds/commBtnSe.mp3"), clicks + 1);
        if (c.bridgeMethod) {
            EXPECT_EQ(calls(c.bridgeMethod).size(), 1u);
            h->step();
            EXPECT_NE(root<TopScene>(), nullptr);  // the title stays
        }
        if (c.link) {
            EXPECT_TRUE(h->logContains(c.link));
        }
    }
    // The bells entry is the layout's "suzuIcon".
    ASSERT_NE(root<TopScene>(), nullptr);
    EXPECT_EQ(root<TopScene>()->getTop()->getSuzuIcon(), entry(Top::SuzuGetMenu));
}

TEST_F(Title, TheWallFillsEveryPhoneShape) {
    for (Shape shape : kTallShapes) {
        SCOPED_TRACE(std::to_string(int(shape.w)) + "x" + std::to_string(int(shape.h)));
        start(shape.w, shape.h);
        TopScene* t = openTitle();
        ASSERT_TRUE(t && t->getTop());
        EXPECT_TRUE(coversWindow(t->getTop()->getBackground()));
    }
}

TEST_F(Title, MenuItemWithAnUnknownTagDoesNothing) {
    TopScene* t = openTitle();
    ASSERT_TRUE(t && t->getTop());
    auto* stray = engine::MenuItem::create(engine::Sprite::create());
    stray->setTag(7);
    const size_t before = h->audio().events().size();
    t->getTop()->onMenu(stray);
    h->step();
    EXPECT_EQ(h->audio().events().size(), before);
    EXPECT_NE(root<TopScene>(), nullptr);
}

TEST_F(Title, BackKeyEndsTheGame) {
    openTitle();
    EXPECT_EQ(calls("trackView").size(), 1u);
    EXPECT_EQ(calls("trackView")[0], std::vector<std::string>{"Top"});
    h->back();
    EXPECT_TRUE(h->director().isEnded());
    EXPECT_EQ(played("sounds/commBtnSe.mp3"), 0);
}

TEST_F(Title, TitleMusicRunsOnThroughTheChooserAndStartsAgainAfterAResult) {
    const std::string music = "sounds/game_lanternhum_5_town22.mp3";
    auto titleStarts = [&] {
        int n = 0;
        for (auto& e : h->audio().events()) n += e.kind == Kind::PlayMusic && e.path == music;
        return n;
    };
    openTitle();
    EXPECT_EQ(titleStarts(), 1);
    EXPECT_EQ(h->audio().currentMusic(), music);
    EXPECT_TRUE(h->audio().musicLoops());

    // Over to the stage selection and back: the same track keeps playing.
    ASSERT_NE(h->run(StageChoise::scene(0, 0)), nullptr);
    ASSERT_NE(root<StageChoise>(), nullptr);
    h->step(10);
    openTitle();
    EXPECT_EQ(titleStarts(), 1);
    EXPECT_TRUE(audio(Kind::StopMusic).empty());

    // A stage silences it, the result leaves the channel alone, the title starts it afresh.
    h->run(Stage::scene(3));
    EXPECT_FALSE(h->audio().isMusicPlaying());
    h->run(ResultScene::scene(3, true));
    EXPECT_FALSE(h->audio().isMusicPlaying());
    openTitle();
    EXPECT_EQ(titleStarts(), 2);
    EXPECT_EQ(h->audio().currentMusic(), music);
}

// A save that could not be read was set aside and the game started afresh: the title says so
// once, over everything, and no entry can be pressed through the notice.
TEST_F(Title, AnUnreadableSaveIsToldOnceOnTheTitle) {
    {
        std::ofstream(saveDir + "/settings.plist")
            << "<?xml version=\"1.0\"?><plist><dict><key>ud_suzu";
    }
    engine::Settings::instance().setSaveDirectory(saveDir);
    ASSERT_NE(engine::Settings::instance().setAsideFile(), "");
    openTitle();
    auto* notice = dynamic_cast<ResetNotice*>(h->find(
        h->scene(), [](engine::Node* n) { return dynamic_cast<ResetNotice*>(n) != nullptr; }));
    ASSERT_NE(notice, nullptr);
    auto* label = dynamic_cast<engine::Label*>(h->find(notice, [](engine::Node* n) {
        auto* l = dynamic_cast<engine::Label*>(n);
        return l && l->getString() == ResetNotice::kMessage;
    }));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isDrawn());
    EXPECT_NE(h->find(notice,
                      [](engine::Node* n) { return dynamic_cast<engine::Sprite*>(n) != nullptr; }),
              nullptr)
        << "the plate picture is missing";

    // A tap on the start entry only closes the notice.
    h->tapNode(entry(Top::StartMenu));
    h->step();
    EXPECT_NE(root<TopScene>(), nullptr) << "the start entry was pressed through the notice";
    EXPECT_EQ(h->find(h->scene(),
                      [](engine::Node* n) { return dynamic_cast<ResetNotice*>(n) != nullptr; }),
              nullptr);

    // Once: the title opened again says nothing more.
    openTitle();
    EXPECT_EQ(h->find(h->scene(),
                      [](engine::Node* n) { return dynamic_cast<ResetNotice*>(n) != nullptr; }),
              nullptr);
}

TEST_F(Title, AReadableSaveShowsNoNotice) {
    data()->setSuzu(3);
    engine::Settings::instance().setSaveDirectory(saveDir);
    openTitle();
    EXPECT_EQ(h->find(h->scene(),
                      [](engine::Node* n) { return dynamic_cast<ResetNotice*>(n) != nullptr; }),
              nullptr);
}

}  // namespace
