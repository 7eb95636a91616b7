// --fresh-save empties the save folder of the game's files only: a mistyped --save-dir must not
// cost anyone their other files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "script/SaveFolder.h"

namespace fs = std::filesystem;

TEST(FreshSave, RemovesTheSettingsAndTheirCopiesOnly) {
    fs::path dir = fs::temp_directory_path() / ("purrel-fresh-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "photos");
    for (const char* name : {"settings.plist", "settings.plist.corrupt-1", ".settings.plist.tmp-42",
                             "notes.txt", "photos/cat.png"})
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

    // A folder that is not there is empty already; a file in its place is an error.
    EXPECT_TRUE(playscript::emptySaveFolder((dir / "none").string(), kept, error));
    EXPECT_FALSE(playscript::emptySaveFolder((dir / "notes.txt").string(), kept, error));
    EXPECT_NE(error.find("not a folder"), std::string::npos);
    fs::remove_all(dir);
}
