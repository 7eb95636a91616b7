// Puzzle loops on the music channel end with their stage: every looping stage, left by every way
// a player can leave it, hands the next screen an idle channel, and that screen's own music plays.
#include <functional>

#include "AppDelegate.h"
#include "Sounds.h"
#include "StageTestEnv.h"
#include "Trick/Trick15.h"
#include "engine/ControlButton.h"
#include "engine/Menu.h"

namespace {

using Kind = engine::RecordingAudio::Event::Kind;

class StageSounds : public StageTestEnv {
  protected:
    engine::Node* findIn(engine::Node* root, const std::function<bool(engine::Node*)>& pred) const {
        return testsupport::Harness::find(root, pred);
    }
    engine::MenuItem* naviItem(const std::string& selector) const {
        return dynamic_cast<engine::MenuItem*>(findIn(stage->getNaviLayer(), [&](engine::Node* n) {
            auto* m = dynamic_cast<engine::MenuItem*>(n);
            return m && m->selectorName() == selector;
        }));
    }
    /// Starts the stage's loop the way a player does; the loop's path is returned.
    std::string startLoop(int stageNo) {
        switch (stageNo) {
            case 12:  // tip the phone: the cats slide
            case 17:  // tip the phone: the rock rolls
                h->tilt(1, 0, -1);
                h->step(3);
                return stageNo == 12 ? "sounds/doorSlideSe.mp3" : "sounds/rockSe.mp3";
            case 15: {  // turn the dial in room B's close-up with a finger, and keep it down
                h->tapNode(ui()->getChangeRoomButton());
                h->tapNode(findIn(comm()->getRoomB(), [](engine::Node* n) {
                    auto* b = dynamic_cast<engine::ControlButton*>(n);
                    return b && b->selectorName() == "onZoomControl";
                }));
                auto* dial =
                    dynamic_cast<Trick15BZoom*>(findIn(comm()->getRoomB(), [](engine::Node* n) {
                        return dynamic_cast<Trick15BZoom*>(n);
                    }));
                EXPECT_TRUE(dial && dial->isDrawn());
                if (!dial) return "";
                const float y = dial->getTopRect().midY();
                h->down({200, y});
                h->step();
                for (int i = 1; i <= 4; ++i) {
                    h->move({200 + 6.0f * float(i), y});
                    h->step();
                }
                return "sounds/deviceBtnSe.mp3";
            }
        }
        return "";
    }
    std::string screen() const {
        return h->scene() && !h->scene()->getChildren().empty()
                   ? h->scene()->getChildren().front()->className()
                   : "";
    }
};

TEST_F(StageSounds, EveryWayOutOfALoopingStageEndsItsLoop) {
    struct Route {
        const char* what;
        const char* screen;  // where it leads
        const char* music;   // what the channel plays there ("" for silence)
    } routes[] = {
        {"back key", "StageChoise", common::Sounds::TITLE_BGM},
        {"STAGES", "StageChoise", common::Sounds::TITLE_BGM},
        {"TITLE", "TopScene", common::Sounds::TITLE_BGM},
        {"the clear", "ResultScene", ""},
        {"background and back", "Stage", ""},
    };
    for (int stageNo : {12, 15, 17}) {
        for (const Route& r : routes) {
            SCOPED_TRACE(std::string("stage ") + std::to_string(stageNo) + ", " + r.what);
            h->tilt(0, 0, -1);
            ASSERT_TRUE(open(stageNo));
            const std::string loop = startLoop(stageNo);
            ASSERT_TRUE(h->audio().isMusicPlaying());
            ASSERT_EQ(h->audio().currentMusic(), loop);

            const std::string route = r.what;
            if (route == "back key") {
                h->back();
            } else if (route == "STAGES") {
                h->tapNode(naviItem("onSelect"));
            } else if (route == "TITLE") {
                h->tapNode(naviItem("onHome"));
            } else if (route == "the clear") {
                stage->onClearStage(comm()->getRoomA()->getClearControl());
            } else {
                AppDelegate app;
                app.applicationDidEnterBackground();
                // Back with the phone level and the finger lifted: nothing moves any more.
                h->up({0, 0});
                h->tilt(0, 0, -1);
                app.applicationWillEnterForeground();
            }
            h->step(2);
            EXPECT_EQ(screen(), r.screen);
            EXPECT_EQ(h->audio().currentMusic(), r.music);
            EXPECT_EQ(h->audio().isMusicPlaying(), *r.music != '\0');
            // Ten seconds on, nothing of the stage is heard again.
            h->up({0, 0});
            h->tilt(0, 0, -1);
            h->stepSeconds(10);
            EXPECT_EQ(h->audio().currentMusic(), r.music);
        }
    }
}

TEST_F(StageSounds, ALoopStartsAgainAfterTheBackgroundWhenTheMotionGoesOn) {
    ASSERT_TRUE(open(12));
    h->tilt(1, 0, -1);
    h->step(2);
    AppDelegate app;
    app.applicationDidEnterBackground();
    app.applicationWillEnterForeground();
    h->step();
    // Still tipped: the slide is heard again from its start, once.
    int starts = 0;
    for (auto& e : h->audio().events())
        starts += e.kind == Kind::PlayMusic && e.path == "sounds/doorSlideSe.mp3";
    EXPECT_EQ(starts, 2);
    EXPECT_TRUE(h->audio().isMusicPlaying());
}

}  // namespace
