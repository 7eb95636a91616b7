// --fresh-save empties the save folder of the game's files only: a mistyped --save-dir must not
// cost anyone their other files.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "script/SaveFolder.h"

namespace fs = std::filesystem;

TEST(FreshSave, RemovesTheSettingsAndTheirCopiesOnly) {
    fs::path dir = fs::temp_directory_path() / ("purrel-fresh-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "photos");
    fs::create_directories(dir / "screenshots");
    for (const char* name : {"settings.plist", "settings.plist.corrupt-1", ".settings.plist.tmp-42",
                             "notes.txt", "photos/cat.png", "screenshots/purrel-1.png"})
        std::ofstream(dir / name) << "x";

    std::string kept, error;
    ASSERT_TRUE(playscript::emptySaveFolder(dir.string(), kept, error)) << error;
    EXPECT_FALSE(fs::exists(dir / "settings.plist"));
    EXPECT_FALSE(fs::exists(dir / "settings.plist.corrupt-1"));
    EXPECT_FALSE(fs::exists(dir / ".settings.plist.tmp-42"));
    EXPECT_TRUE(fs::exists(dir / "notes.txt"));
    EXPECT_TRUE(fs::exists(dir / "photos/cat.png"));
    EXPECT_NE(kept.find("notes.txt"), std::string::npos);
    EXPECT_NE(kept.find("photos"), std::string::npos);
    // The game's own screenshots stay too, without being named as a stranger's files.
    EXPECT_TRUE(fs::exists(dir / "screenshots/purrel-1.png"));
    EXPECT_EQ(kept.find("screenshots"), std::string::npos) << kept;

    // A folder that is not there is empty already; a file in its place is an error.
    EXPECT_TRUE(playscript::emptySaveFolder((dir / "none").string(), kept, error));
    EXPECT_FALSE(playscript::emptySaveFolder((dir / "notes.txt").string(), kept, error));
    EXPECT_NE(error.find("not a folder"), std::string::npos);
    fs::remove_all(dir);
}

// Only the store's own names: a copy someone made next to the save is theirs.
TEST(FreshSave, MatchesTheStoreNamesExactly) {
    struct Case {
        const char* name;
        bool ours;
    } cases[] = {
        {"settings.plist", true},
        {"settings.plist.corrupt-1", true},
        {"settings.plist.corrupt-12345", true},
        {".settings.plist.tmp-aB3xYz", true},
        {"settings.plist.bak", false},
        {"settings.plist-old-phone", false},
        {"settings.plist.corrupt-", false},
        {"settings.plist.corrupt-1.bak", false},
        {".settings.plist.tmp-", false},
        {".settings.plist.tmp-ab/../x", false},
        {"settings.plist~", false},
        {".purrel.lock", false},
    };
    for (const Case& c : cases) EXPECT_EQ(playscript::isStoreFile(c.name), c.ours) << c.name;

    fs::path dir = fs::temp_directory_path() / ("purrel-fresh-names-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const char* name :
         {"settings.plist", "settings.plist.bak", "settings.plist-old-phone", ".purrel.lock"})
        std::ofstream(dir / name) << "x";
    std::string kept, error;
    ASSERT_TRUE(playscript::emptySaveFolder(dir.string(), kept, error)) << error;
    EXPECT_FALSE(fs::exists(dir / "settings.plist"));
    EXPECT_TRUE(fs::exists(dir / "settings.plist.bak"));
    EXPECT_TRUE(fs::exists(dir / "settings.plist-old-phone"));
    EXPECT_TRUE(fs::exists(dir / ".purrel.lock")) << "the lock stays, unnamed";
    EXPECT_EQ(kept.find(".purrel.lock"), std::string::npos) << kept;
    fs::remove_all(dir);
}

// A second game on a folder in use is refused, naming the holder; the lock goes with its owner.
TEST(SaveFolderLock, OneGameAFolder) {
    fs::path dir = fs::temp_directory_path() / ("purrel-lock-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::string error;
    playscript::SaveFolderLock first, second;
    ASSERT_TRUE(first.acquire(dir.string(), error)) << error;
    EXPECT_FALSE(second.acquire(dir.string(), error));
    EXPECT_NE(error.find("in use by another purrel (process " + std::to_string(::getpid()) + ")"),
              std::string::npos)
        << error;
    EXPECT_FALSE(second.held());
    first.release();
    EXPECT_TRUE(second.acquire(dir.string(), error)) << error;
    // A folder that cannot hold the lock file is an error of its own.
    playscript::SaveFolderLock third;
    EXPECT_FALSE(third.acquire((dir / "missing").string(), error));
    EXPECT_NE(error.find("cannot open the lock file"), std::string::npos) << error;
    fs::remove_all(dir);
}
