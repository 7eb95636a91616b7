// Sound through SDL_mixer on SDL's dummy device (mixes in real time, plays nothing aloud), and
// the silent recording fallback when no device opens.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "sdl/SdlAudio.h"

namespace fs = std::filesystem;

namespace {

// A mono 16-bit sine tone.
void writeWav(const fs::path& path, double seconds, double hz) {
    const int rate = 22050;
    // Rounded down to whole samples: 0.25 s gives 5512 samples, which is 11024 bytes of data.
    const int n = int(seconds * rate);
    std::ofstream f(path, std::ios::binary);
    // Writes the bytes as they lie in memory, which matches the little-endian WAV format on a
    // little-endian machine.
    auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f.write("RIFF", 4);
    // The size of all that follows this field: 4 bytes for WAVE, 24 for the format chunk, 8 for
    // the data chunk's header, then two bytes a sample.
    u32(36 + n * 2);
    f.write("WAVEfmt ", 8);
    // The format chunk is 16 bytes long: uncompressed PCM, one channel, the sample rate, bytes per
    // second, bytes per sample frame, bits per sample.
    u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
    f.write("data", 4);
    u32(n * 2);
    // The peak of 8000 is well inside the 16-bit range; going through int16_t keeps the sign bits
    // of the negative half.
    for (int i = 0; i < n; ++i) u16(uint16_t(int16_t(8000 * std::sin(2 * M_PI * hz * i / rate))));
}

// Gives each test a throwaway resource tree with two short sounds, and the dummy driver. Each test
// makes its own SdlAudio as a local, so the driver is chosen before it is built and it is gone
// before TearDown deletes the files.
class Audio : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        root_ = fs::temp_directory_path() / ("purrel-audio-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_ / "sounds");
        writeWav(root_ / "sounds/loop.wav", 0.3, 440);
        writeWav(root_ / "sounds/blip.wav", 0.25, 880);
        oldRoot_ = engine::Resources::instance().root();
        engine::Resources::instance().setRoot(root_.string());
        const char* d = std::getenv("SDL_AUDIODRIVER");
        oldDriver_ = d ? d : "";
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The log is shared by the whole process, so logCount starts here and leaves out what
        // earlier tests wrote.
        logStart_ = engine::Log::instance().total();
    }
    // GoogleTest runs this after a failed ASSERT too, so the root and the driver do not leak into
    // later tests.
    void TearDown() override {
        engine::Resources::instance().setRoot(oldRoot_);
        if (oldDriver_.empty())
            unsetenv("SDL_AUDIODRIVER");
        else
            setenv("SDL_AUDIODRIVER", oldDriver_.c_str(), 1);
        fs::remove_all(root_);
    }
    // Counts lines, not occurrences: a line that holds the text twice counts once.
    int logCount(const std::string& needle) {
        int n = 0;
        for (long i = logStart_; i < engine::Log::instance().total(); ++i)
            n += engine::Log::instance().line(i).find(needle) != std::string::npos;
        return n;
    }
    static void wait(double seconds) {
        std::this_thread::sleep_for(std::chrono::milliseconds(int(seconds * 1000)));
    }
    fs::path root_;
    std::string oldRoot_, oldDriver_;
    long logStart_ = 0;
};

}  // namespace

TEST_F(Audio, MusicChannelPlaysPausesResumesAndLoops) {
    backends::SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.playMusic("sounds/loop.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying()) << "paused music is not playing";
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    wait(0.8);  // well past the track's length
    EXPECT_TRUE(audio.isMusicPlaying()) << "a looping track goes on";
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());

    audio.playMusic("sounds/loop.wav", false);
    EXPECT_TRUE(audio.isMusicPlaying());
    // The track lasts 0.3 s, so 0.8 s leaves room for a slow start.
    wait(0.8);
    EXPECT_FALSE(audio.isMusicPlaying()) << "a one-shot track ends by itself";

    audio.setMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
    audio.setMusicVolume(7);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
    audio.setMusicVolume(-1);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.0f);
    // The volume was just 0, so the 1 expected here must come from this call. NaN fails every
    // comparison, so a plain clamp could let it through.
    audio.setMusicVolume(NAN);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
}

TEST_F(Audio, EffectsGetIdsAndStopOnlyThemselves) {
    backends::SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.preloadEffect("sounds/blip.wav");
    int a = audio.playEffect("sounds/blip.wav");
    int b = audio.playEffect("sounds/blip.wav");
    EXPECT_GT(a, 0);
    EXPECT_GT(b, 0);
    EXPECT_NE(a, b);
    EXPECT_TRUE(audio.isEffectPlaying(a));
    audio.stopEffect(a);
    EXPECT_FALSE(audio.isEffectPlaying(a));
    EXPECT_TRUE(audio.isEffectPlaying(b));

    audio.pauseAllEffects();
    // Twice the effect's 0.25 s: had the pause not held it, it would have ended by now.
    wait(0.5);
    EXPECT_TRUE(audio.isEffectPlaying(b)) << "a paused effect waits";
    audio.resumeAllEffects();
    wait(0.6);
    EXPECT_FALSE(audio.isEffectPlaying(b)) << "and finishes once resumed";

    // An id whose channel has moved on to a later effect does not stop that one.
    int c = audio.playEffect("sounds/blip.wav");
    // `b` has ended, so its channel is free for `c` to take. 0 is what playEffect returns on
    // failure and -4 is no id either; all three calls must leave `c` alone.
    audio.stopEffect(b);
    audio.stopEffect(0);
    audio.stopEffect(-4);
    EXPECT_TRUE(audio.isEffectPlaying(c));
}

TEST_F(Audio, MissingOrBrokenFilesAreLoggedOnceAndNeverFatal) {
    { std::ofstream(root_ / "sounds/broken.mp3") << "not a sound"; }
    backends::SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    audio.playMusic("sounds/loop.wav", true);
    // Starts while the good track is playing, to show that a failed request still ends the old
    // music.
    audio.playMusic("sounds/nothere.mp3", true);
    EXPECT_FALSE(audio.isMusicPlaying()) << "the channel was replaced, not left on the old track";
    audio.preloadMusic("sounds/nothere.mp3");
    EXPECT_EQ(audio.playEffect("sounds/nothere.mp3"), 0);
    EXPECT_EQ(audio.playEffect("sounds/nothere.mp3"), 0);
    EXPECT_EQ(audio.playEffect("sounds/broken.mp3"), 0);
    audio.playMusic("sounds/broken.mp3", false);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(audio.playEffect("../outside.wav"), 0);
    // Four requests named this file, through music, preloading and effects, yet they share one log
    // line.
    EXPECT_EQ(logCount("missing sound file sounds/nothere.mp3"), 1);
    EXPECT_EQ(logCount("sounds/broken.mp3"), 1);
    EXPECT_GT(audio.playEffect("sounds/blip.wav"), 0) << "good files still play";
}

TEST_F(Audio, Mp3FilesPlay) {
    // Without the encoder the test fails instead of being skipped, so MP3 playback cannot go
    // untested unnoticed.
    if (std::system("command -v lame >/dev/null 2>&1") != 0)
        FAIL() << "no lame encoder (lame, scripts/deps.sh)";
    std::string cmd = "lame --silent -b 64 '" + (root_ / "sounds/blip.wav").string() + "' '" +
                      (root_ / "sounds/blip.mp3").string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    backends::SdlAudio audio;
    ASSERT_TRUE(audio.hasDevice());
    // The same file is played as an effect and then as music, as each has its own call and may
    // load it differently.
    EXPECT_GT(audio.playEffect("sounds/blip.mp3"), 0);
    audio.playMusic("sounds/blip.mp3", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_EQ(logCount("cannot read"), 0);
}

TEST_F(Audio, WithoutADeviceCallsAreRecordedSilently) {
    // Replaces the dummy driver from SetUp and must come before the constructor, which looks for
    // the device. TearDown puts back the value from before SetUp.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    backends::SdlAudio audio;
    EXPECT_FALSE(audio.hasDevice());
    EXPECT_EQ(logCount("sounds are recorded, not heard"), 1);
    audio.playMusic("sounds/loop.wav", true);
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_GT(audio.playEffect("sounds/blip.wav"), 0);
    audio.setMusicVolume(0.3f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.3f);
    const auto& ev = audio.recording().events();
    // The four calls that change something: play music, pause, play effect, set volume. The
    // queries in between add nothing. The ASSERT also guards the indexing below.
    ASSERT_EQ(ev.size(), 4u);
    EXPECT_EQ(ev[0].kind, engine::RecordingAudio::Event::PlayMusic);
    EXPECT_EQ(ev[0].path, "sounds/loop.wav");
    EXPECT_TRUE(ev[0].loop);
    EXPECT_EQ(ev[2].kind, engine::RecordingAudio::Event::PlayEffect);
    // The pause does not clear the current track.
    EXPECT_EQ(audio.recording().currentMusic(), "sounds/loop.wav");
}
