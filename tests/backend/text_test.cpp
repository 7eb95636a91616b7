// Text layout: line breaking (words, CJK, punctuation that may not open a line), alignment and
// the shape of the image handed to labels.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "backend/CjkFont.h"
#include "backend/Pixels.h"
#include "sdl/SdlText.h"

using engine::TextAlign;
using engine::TextRequest;

namespace {

// Checks a text renderer through its two entry points: render, which gives an image, and
// layoutLines, which gives the broken lines as strings. Tests build requests from one helper with
// a fixed font and size, so a width measured on a sample text can serve as the wrap width of
// another. Expected breaks therefore hold for whatever width the font gives its glyphs. Each test
// has its own fixture and so its own renderer, while the calls within a test share it, which the
// last test relies on.
class Text : public ::testing::Test {
  protected:
    // The check sits in SetUp because gtest does not run the test body after a fatal failure
    // there.
    void SetUp() override { ASSERT_CJK_FONT(); }
    TextRequest request(const std::string& text, int wrap = 0, TextAlign align = TextAlign::Left) {
        TextRequest r;
        r.text = text;
        r.fontPath = cjkFont();
        r.pixelSize = 20;
        r.wrapWidth = wrap;
        r.align = align;
        return r;
    }
    // Gives a line's own width only because the request has no wrap width; with one, the image is
    // as wide as the box.
    int width(const std::string& line) {
        engine::Image img;
        EXPECT_TRUE(text.render(request(line), img));
        return img.width;
    }
    std::vector<std::string> lines(const std::string& s, int wrap) {
        std::vector<std::string> out;
        EXPECT_TRUE(text.layoutLines(request(s, wrap), out));
        return out;
    }
    // Columns holding any ink.
    std::pair<int, int> inkColumns(const engine::Image& img) {
        // With no ink the result stays lo = width and hi = -1, so callers must check lo <= hi
        // before using it.
        int lo = img.width, hi = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (backendtest::pixel(img, x, y).a > 40)
                    lo = std::min(lo, x), hi = std::max(hi, x);
        return {lo, hi};
    }
    backends::TextRenderer text;
};

using Lines = std::vector<std::string>;

}  // namespace

TEST_F(Text, BreaksAtNewlinesWordsAndBetweenCjkCharacters) {
    struct Case {
        std::string text;
        std::string fitsOneLine;  // the wrap width is this text's width ("" = no wrapping)
        Lines expected;
    };
    // With room for "one two thre" the break still falls before "three", since a word that fits on
    // a line is not split. The space at a break belongs to neither line, while one inside a line,
    // as in "鍵は 棚の", stays.
    const Case cases[] = {
        {"Find\nthe\n\nkey", "", {"Find", "the", "", "key"}},
        {"one two three", "one two", {"one two", "three"}},
        {"one two three", "one two thre", {"one two", "three"}},
        {"猫の部屋から脱出", "猫の部屋", {"猫の部屋", "から脱出"}},
        {"鍵は 棚の上", "鍵は 棚の", {"鍵は 棚の", "上"}},
        {"Cat 猫", "Cat", {"Cat", "猫"}},
        {"short", "a much wider line", {"short"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int wrap = c.fitsOneLine.empty() ? 0 : width(c.fitsOneLine);
        EXPECT_EQ(lines(c.text, wrap), c.expected);
    }
}

TEST_F(Text, ClosingMarksNeverOpenALineAndLongWordsAreCut) {
    struct Case {
        std::string text;
        std::string fitsOneLine;
    };
    // Each width would, by plain filling, break at a bad place. Room for "ねこです" leaves "。" to open
    // the second line, so an earlier character has to move down with it; "はい「" fits, yet its
    // bracket must go down to the next line.
    const Case cases[] = {
        {"ねこです。いぬです。とりです。", "ねこです"},
        {"「こんにちは」と言った", "「こんに"},
        {"はい「ねこ」", "はい「"},
        {"ちょっと待って！", "ちょっ"},
        {"きゃっきゃっ", "きゃっき"},  // small kana stay with the kana before them
        {"コーヒーです", "コーヒ"},    // and so does the long vowel mark
        {"Meowmeowmeowmeowmeow", "Meowm"},
    };
    const std::u32string noStart = U"、。」！？っょゃー";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int wrap = width(c.fitsOneLine);
        Lines got = lines(c.text, wrap);
        // A text left on one line would pass the checks below without testing a break.
        ASSERT_GT(got.size(), 1u);
        std::string joined;
        for (const std::string& l : got) {
            joined += l;
            // Rules out letting a closing mark hang past the edge to keep it off the next line.
            EXPECT_LE(width(l), wrap) << l;
            ASSERT_FALSE(l.empty());
            // Encodes the mark as UTF-8 by hand: "、" is U+3001 and becomes e3 80 81. Only two- and
            // three-byte forms are built, so marks added to noStart must lie between U+0080 and
            // U+FFFF.
            for (char32_t bad : noStart) {
                std::string mark;
                if (bad < 0x800)
                    mark = {char(0xc0 | (bad >> 6)), char(0x80 | (bad & 0x3f))};
                else
                    mark = {char(0xe0 | (bad >> 12)), char(0x80 | ((bad >> 6) & 0x3f)),
                            char(0x80 | (bad & 0x3f))};
                // rfind with position 0 can match only at the start, so 0 means the line begins
                // with the mark.
                EXPECT_NE(l.rfind(mark, 0), 0u) << "line starts with a closing mark: " << l;
            }
            const std::string opening = "「";
            // The size test comes first because the unsigned subtraction would wrap round on a
            // shorter line.
            EXPECT_FALSE(l.size() >= opening.size() &&
                         l.compare(l.size() - opening.size(), opening.size(), opening) == 0)
                << "line ends with an opening bracket: " << l;
        }
        // Plain joining works because no text in this table has a space, which a break would drop.
        EXPECT_EQ(joined, c.text) << "nothing lost or doubled";
    }
}

TEST_F(Text, ImagesAreWhiteInkSizedToTheTextOrTheBox) {
    engine::Image empty;
    // Empty text still succeeds and gives one transparent pixel, not an image of size zero.
    ASSERT_TRUE(text.render(request(""), empty));
    EXPECT_EQ(empty.width, 1);
    EXPECT_EQ(empty.height, 1);
    EXPECT_EQ(empty.rgba[3], 0);

    engine::Image one, two, boxed;
    ASSERT_TRUE(text.render(request("鍵"), one));
    ASSERT_TRUE(text.render(request("鍵\n鍵を探す"), two));
    EXPECT_GT(two.height, one.height * 3 / 2) << "two lines are taller than one";
    EXPECT_EQ(two.width, width("鍵を探す")) << "as wide as the longest line";
    ASSERT_TRUE(text.render(request("鍵", 300), boxed));
    EXPECT_EQ(boxed.width, 300) << "a wrap width is the box width";

    int inked = 0;
    for (int y = 0; y < two.height; ++y)
        for (int x = 0; x < two.width; ++x) {
            auto p = backendtest::pixel(two, x, y);
            // The sum reaches 765 only with all three channels at 255, so even transparent pixels
            // must be white and the glyph shape lives in alpha alone.
            EXPECT_EQ(p.r + p.g + p.b, 3 * 255);
            inked += p.a > 128;
        }
    EXPECT_GT(inked, 50) << "the CJK glyphs have ink";
}

TEST_F(Text, AlignmentPlacesEachLineInTheBox) {
    const int box = 400;
    for (auto [align, side] : {std::pair{TextAlign::Left, 0}, std::pair{TextAlign::Center, 1},
                               std::pair{TextAlign::Right, 2}}) {
        SCOPED_TRACE(side);
        engine::Image img;
        ASSERT_TRUE(text.render(request("Meow", box, align), img));
        auto [lo, hi] = inkColumns(img);
        // Stops on a blank image, whose lo of 400 and hi of -1 would make the position checks
        // meaningless.
        ASSERT_LE(lo, hi);
        if (side == 0) {
            EXPECT_LT(lo, 6);
        }
        if (side == 1) {
            EXPECT_NEAR((lo + hi) / 2.0, box / 2.0, 4);
        }
        if (side == 2) {
            EXPECT_GT(hi, box - 6);
        }
    }
}

TEST_F(Text, UnusableFontIsReportedNotDrawn) {
    engine::Image img;
    TextRequest r = request("Meow");
    r.fontPath = "/no/such/font.ttf";
    EXPECT_FALSE(text.render(r, img));
    r.fontPath = "";
    EXPECT_FALSE(text.render(r, img));
    r = request("Meow");
    r.pixelSize = -5;  // nonsense sizes are kept in range rather than failing
    EXPECT_TRUE(text.render(r, img));
    // The length 13 takes the 12 written bytes and the literal's closing zero. The text thus holds
    // two bytes that never occur in UTF-8, a three-byte sequence cut short, and an embedded zero.
    r.text = std::string("\xff\xfe broken \xe3\x81", 13);  // invalid UTF-8 does not crash
    EXPECT_TRUE(text.render(r, img));
}

TEST_F(Text, SizesTakenInTurnLayOutAsAFontOpenedAtEachSize) {
    // One face serves every size: going back and forth between sizes must give the very
    // pixels and lines that a font opened at that size alone gives (no glyph of another size
    // kept, no metrics left from the last one).
    const std::string s = "鍵を探す Meow\nにゃんこ。、「扉」";
    // 20 and 13 come back after other sizes, so returning to a size is tested as well as first
    // use.
    for (int size : {20, 13, 48, 20, 96, 13, 31}) {
        SCOPED_TRACE(size);
        // The box grows with the size, 90 pixels at 20 and 58 at 13, so the text wraps at each of
        // them.
        TextRequest r = request(s, 9 * size / 2, TextAlign::Center);
        r.pixelSize = float(size);
        engine::Image shared, alone;
        ASSERT_TRUE(text.render(r, shared));
        // Made anew in each round, so it has never seen another size.
        backends::TextRenderer fresh;
        ASSERT_TRUE(fresh.render(r, alone));
        EXPECT_EQ(shared.width, alone.width);
        EXPECT_EQ(shared.height, alone.height);
        EXPECT_TRUE(shared.rgba == alone.rgba);
        std::vector<std::string> sharedLines, aloneLines;
        ASSERT_TRUE(text.layoutLines(r, sharedLines));
        ASSERT_TRUE(fresh.layoutLines(r, aloneLines));
        EXPECT_EQ(sharedLines, aloneLines);
        EXPECT_GT(sharedLines.size(), 2u) << "wrapped as well as broken at the newline";
    }
}
