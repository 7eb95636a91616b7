// Text in the art is drawn in one family, with the very font file the game ships: every SVG names
// the game's family, and the drawing steps of the asset build see the tree's font and no other,
// so a build machine with more (or other) fonts installed draws the same letters.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kTree = PURREL_RESOURCES;
const fs::path kSource = PURREL_SOURCE_DIR;
const fs::path kFontsConf = SVG_FONTS_CONF;
constexpr const char* kFamily = "Noto Sans CJK JP";

std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

std::string fileOf(FcPattern* p) {
    FcChar8* file = nullptr;
    return FcPatternGetString(p, FC_FILE, 0, &file) == FcResultMatch
               ? fs::weakly_canonical(reinterpret_cast<const char*>(file)).string()
               : std::string();
}

}  // namespace

TEST(SvgText, EverySvgNamesTheGamesFamilyOnly) {
    // font-family as an attribute or inside a style, with either quote.
    const std::regex family(R"re(font-family\s*(=\s*"([^"]*)"|=\s*'([^']*)'|:\s*([^;"'>]*)))re");
    int named = 0;
    std::set<std::string> others;
    for (const auto& e : fs::recursive_directory_iterator(kSource / "assets")) {
        if (e.path().extension() != ".svg") continue;
        const std::string text = readFile(e.path());
        for (std::sregex_iterator m(text.begin(), text.end(), family), end; m != end; ++m) {
            std::string value = (*m)[2].matched ? (*m)[2] : (*m)[3].matched ? (*m)[3] : (*m)[4];
            value = std::regex_replace(value, std::regex(R"re(^\s+|\s+$|^['"]|['"]$)re"), "");
            ++named;
            if (value != kFamily)
                others.insert(fs::relative(e.path(), kSource).string() + ": " + value);
        }
    }
    EXPECT_GT(named, 100) << "the art's text was not found";
    for (const std::string& o : others) ADD_FAILURE() << o;
}

TEST(SvgText, TheDrawingStepsSeeTheTreesFontAndNothingElse) {
    const fs::path bundled = fs::weakly_canonical(kTree / "fonts" / "NotoSansCJK.ttc");
    ASSERT_TRUE(fs::exists(bundled));
    ASSERT_TRUE(fs::exists(kFontsConf));
    // What the build wrote: the tree's font folder only, and nothing of the system's setup.
    const std::string conf = readFile(kFontsConf);
    EXPECT_EQ(conf.find("<include"), std::string::npos) << conf;
    const std::regex dir("<dir[^>]*>([^<]*)</dir>");
    std::set<std::string> dirs;
    for (std::sregex_iterator m(conf.begin(), conf.end(), dir), end; m != end; ++m)
        dirs.insert(fs::weakly_canonical(std::string((*m)[1])).string());
    EXPECT_EQ(dirs, std::set<std::string>{bundled.parent_path().string()}) << conf;

    // What fontconfig makes of it: every font it knows is the tree's file, and whatever family
    // is asked for (the game's, one the machine may have, the generic one) comes from there.
    FcConfig* config = FcConfigCreate();
    ASSERT_TRUE(
        FcConfigParseAndLoad(config, reinterpret_cast<const FcChar8*>(kFontsConf.c_str()), FcTrue));
    ASSERT_TRUE(FcConfigBuildFonts(config));
    FcFontSet* fonts = FcConfigGetFonts(config, FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    ASSERT_GT(fonts->nfont, 0);
    for (int i = 0; i < fonts->nfont; ++i) EXPECT_EQ(fileOf(fonts->fonts[i]), bundled.string());
    for (const char* asked : {kFamily, "DejaVu Sans", "sans-serif", "Liberation Serif"}) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(asked));
        FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_BOLD);
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        ASSERT_NE(match, nullptr) << asked;
        EXPECT_EQ(fileOf(match), bundled.string()) << asked;
        FcChar8* got = nullptr;
        int weight = 0;
        FcPatternGetString(match, FC_FAMILY, 0, &got);
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        EXPECT_NE(std::string(reinterpret_cast<const char*>(got)).find("Noto Sans"),
                  std::string::npos)
            << asked;
        EXPECT_EQ(weight, FC_WEIGHT_BOLD) << asked;
        FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
}
