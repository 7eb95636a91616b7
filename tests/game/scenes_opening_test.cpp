// The opening story: one scene per touch, each timeline's end moving the story on by itself,
// stopped timelines that stay quiet, and the music and banner around it.
#include "OpeningAnime1.h"
#include "OpeningAnime2.h"
#include "OpeningAnime3.h"
#include "OpeningAnimeScene.h"
#include "ScenesTestEnv.h"
#include "Stage.h"
#include "TopScene.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

namespace {

class Opening : public ScenesTestEnv {
  protected:
    OpeningAnimeScene* openStory() {
        h->run(OpeningAnimeScene::scene());
        story = root<OpeningAnimeScene>();
        EXPECT_NE(story, nullptr);
        for (int i = 1; i <= 3; ++i)
            EXPECT_NE(story ? story->getAnime(i) : nullptr, nullptr) << "scene " << i;
        return story;
    }
    /// Which scene is showing: 1..3, 0 for none; -1 when more than one is.
    int showing() const {
        int shown = 0;
        for (int i = 1; i <= 3; ++i)
            if (story->getAnime(i)->isVisible()) shown = shown ? -1 : i;
        return shown;
    }
    double duration(int i) const {
        OpeningAnimeLayer* a = story->getAnime(i);
        return a->getAnimationManager()->duration(a->timelineName());
    }
    void touch() { h->tap({320, 600}); }

    OpeningAnimeScene* story = nullptr;
};

TEST_F(Opening, EachStoryFileHasOneTimelineOfFiveToTwentySeconds) {
    ASSERT_TRUE(openStory());
    for (int i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        engine::AnimationManager* m = story->getAnime(i)->getAnimationManager();
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->hasTimeline(story->getAnime(i)->timelineName()));
        EXPECT_GE(duration(i), 5.0);
        EXPECT_LE(duration(i), 20.0);
        EXPECT_EQ(m->getDelegate(), story->getAnime(i));
    }
    EXPECT_EQ(story->getAnime(1)->getAnimationManager()->runningSequenceName(), "openAnime1");
    EXPECT_EQ(story->getAnime(2)->getAnimationManager()->runningSequenceName(), "");
    // Drawn scene 1 over scene 2 over scene 3, the "tap to continue" cue over them all, the
    // whole story 60 points up.
    const auto& kids = story->getChildren();
    ASSERT_EQ(kids.size(), 4u);
    EXPECT_EQ(kids[0], story->getAnime(3));
    EXPECT_EQ(kids[2], story->getAnime(1));
    EXPECT_FLOAT_EQ(story->getPositionY(), 60);
}

TEST_F(Opening, TheTapCueComesInAfterAMomentAndStaysOverEveryScene) {
    ASSERT_TRUE(openStory());
    auto* cue = dynamic_cast<engine::Sprite*>(story->getChildren().back());
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(cue->frameName(), "tap_cue.png");
    EXPECT_EQ(cue->getOpacity(), 0);
    h->stepSeconds(1.7);
    EXPECT_GT(cue->getOpacity(), 200);
    touch();  // scene 2: the cue is still there, breathing
    h->stepSeconds(0.8);
    EXPECT_EQ(showing(), 2);
    EXPECT_TRUE(cue->isVisible());
    EXPECT_GT(cue->getOpacity(), 100);
}

TEST_F(Opening, OneTouchMovesTheStoryOnByOneSceneAndTheThirdOpensStageOne) {
    ASSERT_TRUE(openStory());
    EXPECT_EQ(showing(), 1);
    h->stepSeconds(0.5);
    touch();
    EXPECT_EQ(showing(), 2);
    EXPECT_EQ(story->getAnime(2)->getAnimationManager()->runningSequenceName(), "openAnime2");
    touch();
    EXPECT_EQ(showing(), 3);
    touch();  // the scene is replaced at the start of the next frame
    Stage* stage = root<Stage>();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getStageNo(), 1);
    touch();  // a fourth touch is the stage's own
    EXPECT_EQ(root<Stage>(), stage);
}

TEST_F(Opening, TouchThatBeganOnAnEarlierSceneDoesNotSkipTheNextOne) {
    ASSERT_TRUE(openStory());
    // Held down while scene 1 ends by itself: scene 2 appears during the touch and ignores it.
    h->down({320, 600});
    h->stepSeconds(duration(1) + 0.1);
    EXPECT_EQ(showing(), 2);
    h->up({320, 600});
    h->step();
    EXPECT_EQ(showing(), 2);
    EXPECT_FALSE(story->getAnime(2)->isAdvanced());
}

TEST_F(Opening, WithoutTouchesEveryTimelinePlaysToItsEndThenStageOneOpens) {
    ASSERT_TRUE(openStory());
    h->stepSeconds(duration(1) - 0.1);
    EXPECT_EQ(showing(), 1);
    h->stepSeconds(0.2);
    EXPECT_EQ(showing(), 2);
    h->stepSeconds(duration(2));
    EXPECT_EQ(showing(), 3);
    h->stepSeconds(duration(3));
    ASSERT_NE(root<Stage>(), nullptr);
    EXPECT_EQ(root<Stage>()->getStageNo(), 1);
}

TEST_F(Opening, TimelineStoppedByATouchNeverReports) {
    ASSERT_TRUE(openStory());
    h->stepSeconds(1);
    touch();
    ASSERT_EQ(showing(), 2);
    EXPECT_EQ(story->getAnime(1)->getNumberOfRunningActions(), 0u);  // its timeline is stopped
    engine::AnimationManager* second = story->getAnime(2)->getAnimationManager();
    // Past the moment scene 1's timeline would have ended: had it reported, scene 2 would have
    // been started again from its beginning.
    const double skipped = duration(1) - 1;
    h->stepSeconds(skipped + 0.2);
    EXPECT_EQ(showing(), 2);
    EXPECT_GT(second->elapsed(), skipped);
    EXPECT_FALSE(story->getAnime(1)->isVisible());
}

TEST_F(Opening, StoryHasItsOwnMusicAndNoBannerAndStageOneStartsSilent) {
    h->run(TopScene::scene());
    ASSERT_TRUE(h->audio().isMusicPlaying());
    ASSERT_TRUE(openStory());
    EXPECT_EQ(h->audio().currentMusic(), "sounds/animeBgm.mp3");
    EXPECT_TRUE(h->audio().musicLoops());
    EXPECT_EQ(calls("adgHideBanner").size(), 1u);
    const size_t shown = calls("adgShowBanner").size();
    touch();
    touch();
    touch();
    ASSERT_NE(root<Stage>(), nullptr);
    EXPECT_FALSE(h->audio().isMusicPlaying());
    EXPECT_EQ(calls("adgShowBanner").size(), shown + 1);
}

}  // namespace
