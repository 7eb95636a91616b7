// The settings store: round trips, crash safety of flush, and corrupt files kept aside.
#include <dirent.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Settings.h"
#include "support/TempDir.h"

namespace {

std::string makeTempDir() {
    std::string dir = testsupport::makeTempDir("purrel-settings");
    EXPECT_FALSE(dir.empty());
    return dir;
}

// A folder that cannot be opened gives an empty list. Names come in the order the system returns
// them, so the tests compare the result only with a list of one name.
std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> names;
    if (DIR* d = ::opendir(dir.c_str())) {
        while (dirent* e = ::readdir(d)) {
            std::string n = e->d_name;
            if (n != "." && n != "..") names.push_back(n);
        }
        ::closedir(d);
    }
    return names;
}

// Reads in binary mode, so files can be compared byte for byte. A file that cannot be opened reads
// as an empty string rather than failing.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool logContains(const std::string& needle) {
    for (const auto& l : engine::Log::instance().lines())
        if (l.find(needle) != std::string::npos) return true;
    return false;
}

class SettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = makeTempDir();
        engine::Log::instance().setEcho(false);
    }
    void TearDown() override {
        engine::Log::instance().setEcho(true);
        testsupport::removeTree(dir);
    }
    std::string dir;
};

TEST_F(SettingsTest, ValuesSurviveAReloadWithTheirTypes) {
    {
        // The first store lives only inside this block. What the second one returns can therefore
        // come from nowhere but the file.
        engine::Settings s;
        s.setSaveDirectory(dir);
        EXPECT_FALSE(s.has("ud_suzu_count"));
        EXPECT_EQ(s.getInteger("ud_suzu_count", 7), 7);
        s.setInteger("ud_suzu_count", 42);
        s.setInteger("neg", -5);
        s.setInteger("max", INT_MAX);
        s.setInteger("min", INT_MIN);
        s.setBool("yes", true);
        s.setBool("no", false);
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(s.flushCount(), 1);
    }
    engine::Settings s;
    s.setSaveDirectory(dir);
    EXPECT_EQ(s.getInteger("ud_suzu_count"), 42);
    EXPECT_EQ(s.getInteger("neg"), -5);
    EXPECT_EQ(s.getInteger("max"), INT_MAX);
    EXPECT_EQ(s.getInteger("min"), INT_MIN);
    EXPECT_TRUE(s.getBool("yes"));
    EXPECT_TRUE(s.has("no"));
    // The fallback is the opposite of the stored value, so a lost entry would show up as true.
    EXPECT_FALSE(s.getBool("no", true));
    // The file is a plain XML property list.
    std::string xml = readFile(dir + "/settings.plist");
    EXPECT_NE(xml.find("<plist"), std::string::npos);
    EXPECT_NE(xml.find("<key>ud_suzu_count</key>"), std::string::npos);
    EXPECT_EQ(listDir(dir), std::vector<std::string>{"settings.plist"});

    // clear() forgets memory only.
    s.clear();
    EXPECT_FALSE(s.has("ud_suzu_count"));
    // Setting the directory again loads the file anew, which brings back the values that `clear`
    // dropped from memory.
    s.setSaveDirectory(dir);
    EXPECT_EQ(s.getInteger("ud_suzu_count"), 42);
}

TEST_F(SettingsTest, FlushCreatesMissingDirectoriesAndReportsFailure) {
    engine::Settings s;
    s.setSaveDirectory(dir + "/a/b/c");
    s.setInteger("k", 1);
    EXPECT_TRUE(s.flush());
    EXPECT_EQ(readFile(dir + "/a/b/c/settings.plist").empty(), false);

    // A save "directory" that is a regular file cannot be written: false and a log line.
    writeFile(dir + "/plainfile", "x");
    engine::Settings t;
    t.setSaveDirectory(dir + "/plainfile");
    t.setInteger("k", 1);
    // Emptied just before the flush, so the message looked for below must come from this failure.
    engine::Log::instance().clear();
    EXPECT_FALSE(t.flush());
    EXPECT_EQ(t.flushCount(), 0);
    EXPECT_TRUE(logContains("Settings"));
    EXPECT_EQ(readFile(dir + "/plainfile"), "x");
}

TEST_F(SettingsTest, CorruptFilesAreKeptAsideAndDefaultsUsed) {
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"text garbage", "this is not a property list"},
        {"truncated xml",
         "<?xml version=\"1.0\"?>\n<plist "
         "version=\"1.0\"><dict><key>ud_suzu_count</key><integer>3"},
        {"empty file", ""},
        {"array at the top", "<?xml version=\"1.0\"?><plist version=\"1.0\"><array/></plist>"},
        {"broken binary", std::string("bplist00\xd1\x01\x02\x55", 12)},
    };
    int n = 0;
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ++n;
        writeFile(dir + "/settings.plist", bytes);
        engine::Log::instance().clear();
        engine::Settings s;
        s.setSaveDirectory(dir);
        EXPECT_FALSE(s.has("ud_suzu_count"));
        EXPECT_EQ(s.getInteger("ud_suzu_count"), 0);
        EXPECT_TRUE(logContains("corrupt"));
        // Only the main file is removed between the cases. The copies stay, so the number goes up
        // by one each time: the third case expects "corrupt-3" next to "corrupt-1" and
        // "corrupt-2". A store that used a number again would overwrite an older copy.
        const std::string aside = dir + "/settings.plist.corrupt-" + std::to_string(n);
        EXPECT_EQ(readFile(aside), bytes) << "the unreadable file must be kept byte for byte";
        // Writing afterwards makes a fresh file and leaves every kept copy alone.
        s.setInteger("ud_suzu_count", n);
        ASSERT_TRUE(s.flush());
        EXPECT_EQ(readFile(aside), bytes);
        engine::Settings again;
        again.setSaveDirectory(dir);
        EXPECT_EQ(again.getInteger("ud_suzu_count"), n);
        ::unlink((dir + "/settings.plist").c_str());
    }
}

// A child flushes generation after generation (every key holds the generation number) and is
// killed at random moments; the file must always hold one complete generation.
TEST_F(SettingsTest, SurvivesAProcessKilledMidFlush) {
    constexpr int kKeys = 40;
    {
        engine::Settings s;
        s.setSaveDirectory(dir);
        // Generation 0 is complete on disk before the first child starts, so a kill that comes
        // before any new flush still leaves a whole file to check.
        for (int k = 0; k < kKeys; ++k) s.setInteger("key_" + std::to_string(k), 0);
        s.setBool("even", true);
        ASSERT_TRUE(s.flush());
    }
    std::mt19937 rng(20261223);
    int lastSeen = 0, advanced = 0;
    for (int round = 0; round < 25; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ::fflush(nullptr);
        // Output buffers are emptied before the fork, because the child gets a copy of them and
        // pending text could be printed twice.
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            engine::Log::instance().setEcho(false);
            engine::Settings s;
            s.setSaveDirectory(dir);
            // Goes on from the generation on disk, so the numbers grow across the rounds. This is
            // what allows the parent to demand that a generation is never older than the one
            // before it.
            int gen = s.getInteger("key_0");
            for (;;) {
                ++gen;
                for (int k = 0; k < kKeys; ++k) s.setInteger("key_" + std::to_string(k), gen);
                s.setBool("even", gen % 2 == 0);
                // Leaves at once with `_exit`, so the child does not run the parent's exit
                // handlers or carry on with the test. The parent sees a normal exit instead of a
                // signal and reports the failed flush.
                if (!s.flush()) ::_exit(3);
            }
        }
        ::usleep(std::uniform_int_distribution<int>(200, 30000)(rng));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself: a flush failed";

        engine::Log::instance().clear();
        engine::Settings s;
        s.setSaveDirectory(dir);
        ASSERT_TRUE(s.has("key_0"));
        const int gen = s.getInteger("key_0");
        // All 40 keys were set to one generation before each flush, so two different numbers, or
        // the -1 of a missing key, would mean a file mixed from two saves or cut short. The
        // boolean must fit the same generation.
        for (int k = 0; k < kKeys; ++k)
            ASSERT_EQ(s.getInteger("key_" + std::to_string(k), -1), gen);
        EXPECT_EQ(s.getBool("even"), gen % 2 == 0);
        EXPECT_GE(gen, lastSeen);
        if (gen > lastSeen) ++advanced;
        lastSeen = gen;
        // Nothing was judged corrupt, and the loader swept the interrupted temporary files.
        EXPECT_FALSE(logContains("corrupt"));
        EXPECT_EQ(listDir(dir), std::vector<std::string>{"settings.plist"});
    }
    EXPECT_GT(advanced, 0) << "no kill happened after a completed flush; the test proved nothing";
}

std::string plistOf(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}

// Saves that a careless editor, a bad disk or an attacker could leave behind. None may crash
// the game or keep it from starting: the file is read as far as it is sound, or set aside whole
// (its copy named) and the game starts from defaults.
TEST_F(SettingsTest, HostileSavesNeitherCrashNorBlockTheStart) {
    // As many closing tags as opening ones, so this is well-formed XML and the depth alone is what
    // must get it set aside.
    std::string deep = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>k</key>";
    for (int i = 0; i < 200000; ++i) deep += "<array>";
    for (int i = 0; i < 200000; ++i) deep += "</array>";
    deep += "</dict></plist>";
    struct Case {
        const char* what;
        std::string bytes;
        bool setAside;
        int expected;  // ud_suzu_count after loading (when not set aside)
        bool present;
    };
    // Damage to the file as a whole sets it aside; one unusable value does not. Numbers too large
    // or too small are held at the limits of `int`, so -5000000000 becomes INT_MIN. A value that
    // is not a number, or is a string, counts as absent. The oversized case is a valid list
    // followed by 5,242,880 spaces, so only its size is at fault.
    const std::vector<Case> cases = {
        {"200,000 nested arrays", deep, true, 0, false},
        {"a NUL inside a key", plistOf("<key>ud_&#0;x</key><integer>1</integer>"), true, 0, false},
        {"larger than any save",
         plistOf("<key>ud_suzu_count</key><integer>3</integer>") + std::string(5u << 20, ' '), true,
         0, false},
        {"not a number", plistOf("<key>ud_suzu_count</key><real>nan</real>"), false, 0, false},
        {"infinity", plistOf("<key>ud_suzu_count</key><real>inf</real>"), false, INT_MAX, true},
        {"minus infinity", plistOf("<key>ud_suzu_count</key><real>-inf</real>"), false, INT_MIN,
         true},
        {"a real far beyond int", plistOf("<key>ud_suzu_count</key><real>1e300</real>"), false,
         INT_MAX, true},
        {"twenty nines", plistOf("<key>ud_suzu_count</key><integer>99999999999999999999</integer>"),
         false, INT_MAX, true},
        {"above int64", plistOf("<key>ud_suzu_count</key><integer>9223372036854775808</integer>"),
         false, INT_MAX, true},
        {"below int", plistOf("<key>ud_suzu_count</key><integer>-5000000000</integer>"), false,
         INT_MIN, true},
        {"a string where a number belongs", plistOf("<key>ud_suzu_count</key><string>7</string>"),
         false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the folder so that the numbering of set-aside copies starts again, which is why
        // each case can expect "corrupt-1".
        std::string cmd = "rm -rf '" + dir + "'/*";
        (void)std::system(cmd.c_str());
        writeFile(dir + "/settings.plist", c.bytes);
        engine::Log::instance().clear();
        engine::Settings s;
        s.setSaveDirectory(dir);
        EXPECT_EQ(s.has("ud_suzu_count"), c.present);
        EXPECT_EQ(s.getInteger("ud_suzu_count"), c.expected);
        if (c.setAside) {
            EXPECT_EQ(s.setAsideFile(), dir + "/settings.plist.corrupt-1");
            EXPECT_EQ(readFile(dir + "/settings.plist.corrupt-1"), c.bytes);
            EXPECT_TRUE(logContains("settings.plist.corrupt-1"));
        } else {
            EXPECT_EQ(s.setAsideFile(), "");
        }
        // The game can save again at once, and what it saves reads back.
        s.setInteger("ud_suzu_count", 5);
        ASSERT_TRUE(s.flush());
        engine::Settings again;
        // Loads what was just saved. An empty set-aside name here means that the new file itself
        // was accepted.
        again.setSaveDirectory(dir);
        EXPECT_EQ(again.getInteger("ud_suzu_count"), 5);
        EXPECT_EQ(again.setAsideFile(), "");
    }
}

// Each step of a flush made to fail in turn, through the store's system-call seam: the flush
// says so (false and a log line), the file on disk still holds the previous progress whole, and
// no temporary file is left behind.
namespace inject {
// The steps start at 1, so 0 matches none of them and every call goes to the real system. These
// are globals because the functions below keep the signatures of the system calls and have no
// other way to learn which step should fail.
int failAt = 0;       // which step fails
ssize_t written = 0;  // bytes taken by the short write so far
enum { Write = 1, ShortWrite, ZeroWrite, Fsync, Rename, DirSync };
ssize_t write(int fd, const void* p, size_t n) {
    if (failAt == Write) return errno = EIO, -1;
    // Takes nothing and reports no error. A flush that kept retrying until all bytes were taken
    // would loop forever here.
    if (failAt == ZeroWrite) return 0;
    // The first call really writes half, for example 50 of 100 bytes, and the next one reports a
    // full disk. The half-written data must then be neither moved into place nor left lying
    // around. `written` has to be 0 before each case, or the first call would fail already.
    if (failAt == ShortWrite) {
        if (written > 0) return errno = ENOSPC, -1;
        written = ::write(fd, p, n / 2);
        return written;
    }
    return ::write(fd, p, n);
}
int fsync(int fd) {
    return failAt == Fsync ? (errno = EIO, -1) : ::fsync(fd);
}
int rename(const char* a, const char* b) {
    return failAt == Rename ? (errno = EXDEV, -1) : ::rename(a, b);
}
int fsyncDir(const char* d) {
    return failAt == DirSync ? (errno = EIO, -1) : engine::SettingsIo::system().fsyncDir(d);
}
// The functions are matched to the members by position, so this order must follow the declaration
// of `SettingsIo`.
const engine::SettingsIo io{write, fsync, rename, fsyncDir};
}  // namespace inject

TEST_F(SettingsTest, AFailingStepOfAFlushKeepsThePreviousProgress) {
    struct Case {
        const char* what;
        int step;
        const char* logged;
    } cases[] = {
        {"write fails", inject::Write, "failed at write"},
        {"short write, then the disk is full", inject::ShortWrite, "failed at write"},
        {"write takes nothing", inject::ZeroWrite, "failed at write"},
        {"fsync fails", inject::Fsync, "failed at fsync"},
        {"rename fails", inject::Rename, "failed at rename"},
        {"the directory sync fails", inject::DirSync, "could not sync directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        {
            // Saves the starting point again through the real system for every case, so each one
            // begins from the same values whatever the case before it left on disk.
            engine::Settings s;
            s.setSaveDirectory(dir);
            s.setInteger("ud_suzu_count", 3);
            s.setInteger("ud_normal_clear_stage_no", 4);
            ASSERT_TRUE(s.flush());
        }
        const std::string before = readFile(dir + "/settings.plist");
        engine::Settings s;
        s.setSaveDirectory(dir);
        // The failure is armed after the store has loaded its file, so it can affect only the
        // flush. The state is set before the table is handed over.
        inject::failAt = c.step;
        inject::written = 0;
        s.setIo(&inject::io);
        s.setInteger("ud_suzu_count", 9);
        engine::Log::instance().clear();
        EXPECT_FALSE(s.flush()) << "a failed save reported as done";
        EXPECT_EQ(s.flushCount(), 0);
        EXPECT_TRUE(logContains(c.logged));
        // Back to the real calls, so that the last flush of this same store can succeed and show
        // that the failure did not lose the value 9 held in memory.
        s.setIo(nullptr);
        EXPECT_EQ(listDir(dir), std::vector<std::string>{"settings.plist"})
            << "a temporary file was left";
        engine::Settings disk;
        disk.setSaveDirectory(dir);
        EXPECT_EQ(disk.setAsideFile(), "") << "the file on disk is whole";
        EXPECT_EQ(disk.getInteger("ud_normal_clear_stage_no"), 4);
        if (c.step == inject::DirSync) {
            // The rename went through: the new progress is in place, only its durability is in
            // doubt.
            EXPECT_EQ(disk.getInteger("ud_suzu_count"), 9);
        } else {
            // Every step up to the rename works on a temporary file, so a failure there must leave
            // the saved file unchanged to the byte, still holding 3 and 4.
            EXPECT_EQ(readFile(dir + "/settings.plist"), before);
        }
        // With the disk well again, the next flush saves.
        EXPECT_TRUE(s.flush());
    }
}

}  // namespace
