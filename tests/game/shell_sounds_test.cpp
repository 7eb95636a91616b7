// The sound service over the audio engine: preload order, the music channel and effects.
#include <string>
#include <vector>

#include "ShellTestEnv.h"
#include "Sounds.h"

namespace {

using common::Sounds;
using Kind = engine::RecordingAudio::Event::Kind;

class SoundService : public ShellTestEnv {
  protected:
    int count(Kind k, const std::string& path = "") const {
        int n = 0;
        for (const auto& e : audio.events())
            if (e.kind == k && (path.empty() || e.path == path)) ++n;
        return n;
    }
    // What every puzzle with a continuous sound does when its motion starts and ends.
    static void motionStarts(const char* sound) {
        if (!Sounds::isPlayBgm()) Sounds::playBgm(sound, true);
    }
    static void motionEnds() { Sounds::stopBgm(); }
};

TEST_F(SoundService, PreloadLoadsBothTracksThenTheCommonEffectsInOrder) {
    Sounds::preload();
    std::vector<std::pair<Kind, std::string>> got;
    for (const auto& e : audio.events()) got.emplace_back(e.kind, e.path);
    const std::vector<std::pair<Kind, std::string>> want = {
        {Kind::PreloadMusic, "sounds/game_lanternhum_5_town22.mp3"},
        {Kind::PreloadMusic, "sounds/animeBgm.mp3"},
        {Kind::PreloadEffect, "sounds/clearDoor.mp3"},
        {Kind::PreloadEffect, "sounds/hintSe.mp3"},
        {Kind::PreloadEffect, "sounds/ItemGetSe.mp3"},
        {Kind::PreloadEffect, "sounds/lightSe.mp3"},
        {Kind::PreloadEffect, "sounds/resultSe.mp3"},
        {Kind::PreloadEffect, "sounds/roomChange.mp3"},
        {Kind::PreloadEffect, "sounds/rackOpenSe.mp3"},
        {Kind::PreloadEffect, "sounds/startSe.mp3"},
        {Kind::PreloadEffect, "sounds/commBtnSe.mp3"},
        {Kind::PreloadEffect, "sounds/useKeySe.mp3"},
    };
    EXPECT_EQ(got, want);
}

TEST_F(SoundService, AContinuousSoundStartsOnceAndStopsWithItsMotion) {
    // Several touch-move events of one drag: the sound starts on the first only.
    for (int i = 0; i < 5; ++i) motionStarts("sounds/doorSlideSe.mp3");
    EXPECT_EQ(count(Kind::PlayMusic, "sounds/doorSlideSe.mp3"), 1);
    EXPECT_TRUE(audio.musicLoops());
    EXPECT_TRUE(Sounds::isPlayBgm());
    motionEnds();
    EXPECT_FALSE(Sounds::isPlayBgm());
    // The next motion starts it again.
    motionStarts("sounds/doorSlideSe.mp3");
    EXPECT_EQ(count(Kind::PlayMusic, "sounds/doorSlideSe.mp3"), 2);
    // While other music holds the channel, a continuous sound does not take it over.
    Sounds::stopBgm();
    Sounds::playBgm();
    motionStarts("sounds/rockSe.mp3");
    EXPECT_EQ(count(Kind::PlayMusic, "sounds/rockSe.mp3"), 0);
    EXPECT_EQ(audio.currentMusic(), "sounds/game_lanternhum_5_town22.mp3");
}

TEST_F(SoundService, MusicChannelAndEffects) {
    // The title's rule: play only when nothing plays, so moving between screens never restarts it.
    for (int screen = 0; screen < 3; ++screen)
        if (!Sounds::isPlayBgm()) Sounds::playBgm();
    EXPECT_EQ(count(Kind::PlayMusic), 1);
    EXPECT_TRUE(audio.musicLoops());

    Sounds::playBgm("sounds/animeBgm.mp3", false);
    EXPECT_EQ(audio.currentMusic(), "sounds/animeBgm.mp3") << "replaces what the channel played";
    EXPECT_FALSE(audio.musicLoops());
    Sounds::stopBgm();
    EXPECT_FALSE(Sounds::isPlayBgm());

    Sounds::playSE("sounds/commBtnSe.mp3");
    Sounds::playSE("sounds/commBtnSe.mp3");
    EXPECT_EQ(count(Kind::PlayEffect, "sounds/commBtnSe.mp3"), 2);
    EXPECT_FALSE(Sounds::isPlayBgm()) << "effects do not use the music channel";
    Sounds::stopSe(1);
    EXPECT_EQ(count(Kind::StopEffect), 1);

    Sounds::setBgmVolume(0.3f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
    Sounds::preloadBgm("sounds/rockSe.mp3");
    Sounds::preloadSe("sounds/lockSe.mp3");
    EXPECT_EQ(count(Kind::PreloadMusic, "sounds/rockSe.mp3"), 1);
    EXPECT_EQ(count(Kind::PreloadEffect, "sounds/lockSe.mp3"), 1);
}

}  // namespace
