// The game's font names resolve to the system's CJK font found through fontconfig, else the
// bundled copy, else what the tree has.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backend/CjkFont.h"
#include "engine/Label.h"
#include "engine/Resources.h"

namespace fs = std::filesystem;

TEST(Fonts, DefaultAliasesPickTheBestFontThere) {
    fs::path root = fs::temp_directory_path() / ("purrel-fonts-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "fonts");
    const std::string oldRoot = engine::Resources::instance().root();
    engine::Resources::instance().setRoot(root.string());

    // Without a system font, only some other font in the tree: that one (relative to the tree).
    const std::string none;
    { std::ofstream(root / "fonts" / "Other.otf") << "x"; }
    { std::ofstream(root / "fonts" / "readme.txt") << "x"; }
    EXPECT_EQ(backends::registerDefaultFonts(root.string(), none), "fonts/Other.otf");
    EXPECT_EQ(engine::FontAliases::instance().resolve("HiraKakuProN-W6"),
              (root / "fonts" / "Other.otf").string());

    // The bundled one wins once it is there (under either name the build has used), for both
    // names and for unknown names.
    { std::ofstream(root / "fonts" / "NotoSansCJK-Bold.ttc") << "x"; }
    EXPECT_EQ(backends::registerDefaultFonts(root.string(), none), "fonts/NotoSansCJK-Bold.ttc");
    { std::ofstream(root / "fonts" / "NotoSansCJK.ttc") << "x"; }
    EXPECT_EQ(backends::registerDefaultFonts(root.string(), none), "fonts/NotoSansCJK.ttc");
    const std::string bundled = (root / "fonts" / "NotoSansCJK.ttc").string();
    EXPECT_EQ(engine::FontAliases::instance().resolve("HiraKakuProN-W6"), bundled);
    EXPECT_EQ(engine::FontAliases::instance().resolve("default"), bundled);
    EXPECT_EQ(engine::FontAliases::instance().resolve("SomeUnknownFont"), bundled);

    // A system font named but gone is passed over.
    EXPECT_EQ(backends::registerDefaultFonts(root.string(), (root / "gone.ttc").string()),
              "fonts/NotoSansCJK.ttc");

    // The system's copy, as fontconfig finds it, wins over the bundled one; it is the bold
    // Noto Sans CJK collection, not whatever fontconfig falls back to.
    ASSERT_CJK_FONT();
    EXPECT_NE(cjkFont().find("NotoSansCJK"), std::string::npos) << cjkFont();
    EXPECT_NE(cjkFont().find("Bold"), std::string::npos) << cjkFont();
    EXPECT_EQ(backends::registerDefaultFonts(root.string()), cjkFont());
    EXPECT_EQ(engine::FontAliases::instance().resolve("HiraKakuProN-W6"), cjkFont());

    // Nothing anywhere: nothing chosen, the aliases left alone.
    fs::remove_all(root / "fonts");
    EXPECT_EQ(backends::registerDefaultFonts(root.string(), none), "");
    EXPECT_EQ(engine::FontAliases::instance().resolve("HiraKakuProN-W6"), cjkFont());

    // Leave the aliases as the rest of the suite expects them.
    engine::Resources::instance().setRoot(oldRoot);
    engine::FontAliases::instance().set("default", "fonts/NotoSansCJK-Bold.ttc");
    engine::FontAliases::instance().set("HiraKakuProN-W6", "fonts/NotoSansCJK-Bold.ttc");
    fs::remove_all(root);
}
