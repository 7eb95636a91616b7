// The game's font names resolve to the bundled CJK font, else what the tree has, else the
// system copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/Label.h"
#include "engine/Resources.h"
#include "sdl/Fonts.h"

namespace fs = std::filesystem;

TEST(Fonts, DefaultAliasesPickTheBestFontThere) {
    fs::path root = fs::temp_directory_path() / ("purrel-fonts-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "fonts");
    const std::string oldRoot = engine::Resources::instance().root();
    engine::Resources::instance().setRoot(root.string());

    // Only some other font: that one (relative to the tree).
    { std::ofstream(root / "fonts" / "Other.otf") << "x"; }
    { std::ofstream(root / "fonts" / "readme.txt") << "x"; }
    EXPECT_EQ(backends::registerDefaultFonts(root.string()), "fonts/Other.otf");
    EXPECT_EQ(engine::FontAliases::instance().resolve("HiraKakuProN-W6"),
              (root / "fonts" / "Other.otf").string());

    // The bundled one wins once it is there (under either name the build has used), for both
    // names and for unknown names.
    { std::ofstream(root / "fonts" / "NotoSansCJK-Bold.ttc") << "x"; }
    EXPECT_EQ(backends::registerDefaultFonts(root.string()), "fonts/NotoSansCJK-Bold.ttc");
    { std::ofstream(root / "fonts" / "NotoSansCJK.ttc") << "x"; }
    EXPECT_EQ(backends::registerDefaultFonts(root.string()), "fonts/NotoSansCJK.ttc");
    const std::string bundled = (root / "fonts" / "NotoSansCJK.ttc").string();
    EXPECT_EQ(engine::FontAliases::instance().resolve("HiraKakuProN-W6"), bundled);
    EXPECT_EQ(engine::FontAliases::instance().resolve("default"), bundled);
    EXPECT_EQ(engine::FontAliases::instance().resolve("SomeUnknownFont"), bundled);

    // A tree without fonts: the system copy, when installed.
    fs::remove_all(root / "fonts");
    std::string chosen = backends::registerDefaultFonts(root.string());
    if (fs::exists(backends::kSystemCjkFont)) {
        EXPECT_EQ(chosen, backends::kSystemCjkFont);
        EXPECT_EQ(engine::FontAliases::instance().resolve("HiraKakuProN-W6"),
                  backends::kSystemCjkFont);
    } else {
        EXPECT_EQ(chosen, "");
    }

    // Leave the aliases as the rest of the suite expects them.
    engine::Resources::instance().setRoot(oldRoot);
    engine::FontAliases::instance().set("default", "fonts/NotoSansCJK-Bold.ttc");
    engine::FontAliases::instance().set("HiraKakuProN-W6", "fonts/NotoSansCJK-Bold.ttc");
    fs::remove_all(root);
}
