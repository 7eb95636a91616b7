// The page's font holds only the characters the game draws (tools/fontsubset cuts it at build
// time). Every text the game can put on screen must still find all its glyphs there: the hints,
// the texts of the layout files, and the texts made in code.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "HintView.h"
#include "ResetNotice.h"
#include "engine/LayoutParser.h"
#include "engine/Plist.h"
#include "engine/Resources.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace fs = std::filesystem;

namespace {

// One string to look up and where it came from. The origin is shown in the failure message, and
// its prefix "hint.plist" is also what the test counts hints by.
struct Text {
    std::string where, text;
};

// Code points of UTF-8 text; a broken sequence gives U+FFFD, which the font must have too.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The high bits of the lead byte give the sequence length: 0xE3 >> 4 is 14, so three bytes
        // follow as one character. A continuation byte such as 0x81 fits no pattern and gives 0.
        const int n = b < 0x80         ? 1
                      : (b >> 5) == 6  ? 2
                      : (b >> 4) == 14 ? 3
                      : (b >> 3) == 30 ? 4
                                       : 0;
        // A stray byte, or a sequence cut off by the end of the string, costs one U+FFFD and one
        // byte, so decoding picks up again at the next lead byte.
        if (!n || i + n > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The mask drops the length bits of the lead byte, and each further byte adds six bits.
        // For E3 81 82: 0xE3 & 0x0F is 3, then 3 << 6 | 1 is 0xC1, then 0xC1 << 6 | 2 is U+3042.
        char32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k) cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return out;
}

// Walks dictionaries and arrays depth first and appends each string leaf with its path, such as
// "hint.plist/3/...". Values of other types are passed over, and dictionary keys only go into the
// path.
void stringsOf(const engine::PlistValue& v, const std::string& where, std::vector<Text>& out) {
    if (v.isDict())
        for (const auto& [k, child] : v.dict()) stringsOf(child, where + "/" + k, out);
    else if (v.isArray())
        for (size_t i = 0; i < v.size(); ++i) stringsOf(v[i], where + "/" + std::to_string(i), out);
    else if (v.type() == engine::PlistValue::Type::String)
        out.push_back({where, v.asString()});
}

std::vector<Text> textsTheGameDraws() {
    std::vector<Text> texts;
    auto& res = engine::Resources::instance();
    // The resource root is shared by the whole process, so it is put back once the files are read;
    // an early return in between would leave it changed for later tests.
    const std::string previousRoot = res.root();
    res.setRoot(PURREL_RESOURCES);
    if (auto hints = engine::PlistValue::load("hint.plist")) stringsOf(*hints, "hint.plist", texts);
    for (const auto& e : fs::directory_iterator(fs::path(PURREL_RESOURCES) / "ccbi")) {
        if (e.path().extension() != ".ccbi") continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::string body((std::istreambuf_iterator<char>(in)), {});
        engine::layout::Document doc;
        engine::layout::ParseError err;
        if (!engine::layout::parseLayout(body, doc, err)) {
            // ASSERT_* needs a function returning void, so a layout that does not parse is
            // recorded as a failure here and the remaining layouts are still read.
            ADD_FAILURE() << e.path() << ":" << err.line << ": " << err.what;
            continue;
        }
        const std::string where = e.path().filename().string();
        engine::layout::forEachNode(doc.root, [&](const engine::layout::NodeSpec& n) {
            if (n.text) texts.push_back({where, *n.text});
            if (n.title) texts.push_back({where, *n.title});
        });
    }
    res.setRoot(previousRoot);
    for (const char* s : {HintView::kNormalHeading, HintView::kExtremeHeading,
                          HintView::kMissingHint, ResetNotice::kMessage, ResetNotice::kTapText})
        texts.push_back({"code", s});
    // The count is made from a number at run time, so its possible characters are listed instead
    // of a fixed text.
    texts.push_back({"the bells count", "-0123456789"});
    return texts;
}

}  // namespace

TEST(WebFont, EveryTextTheGameDrawsHasItsGlyphs) {
    std::ifstream in(PURREL_WEB_FONT, std::ios::binary);
    ASSERT_TRUE(in) << "no page font at " << PURREL_WEB_FONT << " (the native target web_font)";
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), {});
    // stb_truetype keeps a pointer into the bytes instead of copying them, so the vector must
    // outlive every use of the font.
    stbtt_fontinfo font{};
    ASSERT_TRUE(stbtt_InitFont(&font, bytes.data(), stbtt_GetFontOffsetForIndex(bytes.data(), 0)));
    // It is the cut-down font, not the whole collection (20 MB) under another name.
    EXPECT_LT(bytes.size(), 2'000'000u);

    const std::vector<Text> texts = textsTheGameDraws();
    size_t hints = 0;
    // rfind from position 0 can only match at the start, which makes it a prefix test; each match
    // adds 1.
    for (const Text& t : texts) hints += t.where.rfind("hint.plist", 0) == 0;
    EXPECT_GE(hints, 40u) << "the hint list was not read";

    // Gathers every missing character before failing, so one run shows the full list. Control
    // characters such as a line feed are skipped, and glyph index 0 means that the font has no
    // glyph.
    std::string missing;
    for (const Text& t : texts)
        for (char32_t cp : codePoints(t.text))
            if (cp >= 0x20 && cp != 0x7F && !stbtt_FindGlyphIndex(&font, int(cp))) {
                char line[64];
                std::snprintf(line, sizeof line, "U+%04X", unsigned(cp));
                missing += "\n  " + std::string(line) + " in " + t.where;
            }
    EXPECT_TRUE(missing.empty()) << "characters the page's font lacks:" << missing;
}
