// Property lists (XML and binary, and what happens to bad bytes) and the resource root.
#include <gtest/gtest.h>
#include <plist/plist.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Resources.h"

using namespace engine;

namespace {

// Holds a string with an escaped ampersand, a negative integer, a real, a boolean and an array
// with a nested dictionary. `expectSample` checks these values one by one, so the two must change
// together.
const char* const kSample = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>name</key><string>Mikan &amp; Sora</string>
  <key>count</key><integer>-5</integer>
  <key>ratio</key><real>0.25</real>
  <key>open</key><true/>
  <key>hints</key>
  <array>
    <string>Look under the cushion.</string>
    <dict><key>stage</key><integer>3</integer></dict>
  </array>
</dict>
</plist>
)";

// Builds the binary form with the property-list library itself, so the binary reader is tested on
// bytes that the engine's own code did not write. The length is passed to the string because
// binary data contains NUL bytes. The library's buffer and tree are released here, after the copy.
// The check is an EXPECT because a fatal assertion cannot be used in a function that returns a
// value.
std::string toBinary(const std::string& xml) {
    plist_t p = nullptr;
    plist_from_xml(xml.data(), uint32_t(xml.size()), &p);
    EXPECT_NE(p, nullptr);
    char* bin = nullptr;
    uint32_t len = 0;
    plist_to_bin(p, &bin, &len);
    std::string out(bin, len);
    free(bin);
    plist_free(p);
    return out;
}

// A binary plist of `levels` arrays each holding the next; `loop` makes the innermost one hold
// the outermost again.
std::string nestedBinary(uint32_t levels, bool loop = false) {
    // The parts follow in the order the format asks for: an 8-byte header, the objects, the offset
    // table and a 32-byte trailer. For three levels without a loop the objects start at 8, 13 and
    // 18, and the table at 19, since the empty innermost array takes one byte and the others five.
    std::string b = "bplist00";
    // Appends a number with its highest byte first, as binary property lists store them: the value
    // 258 in four bytes becomes 0, 0, 1, 2.
    auto be = [&](uint64_t v, int bytes) {
        for (int i = bytes - 1; i >= 0; --i) b.push_back(char((v >> (8 * i)) & 0xff));
    };
    std::vector<uint32_t> offsets;
    for (uint32_t i = 0; i < levels; ++i) {
        offsets.push_back(uint32_t(b.size()));
        if (i + 1 < levels || loop) {
            b.push_back(char(0xA1));  // an array of one
            // Each array refers to the next object by index, not by file position. With `loop`,
            // the last one refers to index 0, so a reader that follows references without a limit
            // would never come to an end.
            be(i + 1 < levels ? i + 1 : 0, 4);
        } else {
            b.push_back(char(0xA0));  // an empty array
        }
    }
    // Taken before the table is appended, because the trailer has to give the position where the
    // table begins.
    const uint64_t table = b.size();
    for (uint32_t o : offsets) be(o, 4);
    // The trailer must be exactly 32 bytes, as readers find it by counting back from the end:
    // these 6, two single bytes for the sizes, then three numbers of 8 bytes each.
    b.append(6, '\0');
    b.push_back(4);  // offset size
    b.push_back(4);  // reference size
    be(levels, 8);
    be(0, 8);  // top object
    be(table, 8);
    return b;
}

// Reads two digits at a time, so "7a" becomes the byte 122. An odd digit at the end is dropped,
// and a pair that does not begin with a hex digit makes `std::stoi` throw.
std::string fromHex(const char* hex) {
    std::string out;
    for (size_t i = 0; hex[i] && hex[i + 1]; i += 2)
        out.push_back(char(std::stoi(std::string(hex + i, 2), nullptr, 16)));
    return out;
}

// A fatal assertion in here ends only this function, not the test that called it. It is there to
// stop the lookups below from running on a value of the wrong kind.
void expectSample(const PlistValue& v) {
    ASSERT_TRUE(v.isDict());
    EXPECT_EQ(v["name"].asString(), "Mikan & Sora");
    EXPECT_EQ(v["count"].asInteger(), -5);
    EXPECT_DOUBLE_EQ(v["ratio"].asReal(), 0.25);
    EXPECT_TRUE(v["open"].asBool());
    ASSERT_TRUE(v["hints"].isArray());
    EXPECT_EQ(v["hints"].size(), 2u);
    EXPECT_EQ(v["hints"][0].asString(), "Look under the cushion.");
    EXPECT_EQ(v["hints"][1]["stage"].asInteger(), 3);
    // An index past the end and a key that is not there both give a value of type None instead of
    // failing. Lookups can therefore be chained, as the next check does through two missing steps,
    // and the fallback given at the end comes out.
    EXPECT_EQ(v["hints"][7].type(), PlistValue::Type::None);
    EXPECT_EQ(v["missing"]["deeper"].asString("fallback"), "fallback");
}

TEST(Plist, ReadsXmlBinaryAndItsOwnOutput) {
    auto xml = PlistValue::parse(kSample);
    ASSERT_TRUE(xml);
    expectSample(*xml);
    auto bin = PlistValue::parse(toBinary(kSample));
    ASSERT_TRUE(bin);
    expectSample(*bin);
    // Writes the parsed value out and reads it back, which would show a lost type or an ampersand
    // that was not escaped again.
    auto again = PlistValue::parse(xml->toXml());
    ASSERT_TRUE(again);
    expectSample(*again);
}

TEST(Plist, CopiesDoNotShareEdits) {
    auto v = PlistValue::parse(kSample);
    ASSERT_TRUE(v);
    PlistValue copy = *v;
    // Only `copy` is changed. The original must keep its name even if both share storage until the
    // first edit.
    copy.dict()["name"] = PlistValue::makeString("Kuro");
    copy["hints"];  // reading does not unshare or change anything
    EXPECT_EQ((*v)["name"].asString(), "Mikan & Sora");
    EXPECT_EQ(copy["name"].asString(), "Kuro");
}

TEST(Plist, MalformedBytesGiveNothing) {
    const std::string binary = toBinary(kSample);
    const std::string cases[] = {
        "",
        "garbage",
        std::string(64, '\0'),
        "{ \"json\": true }",
        "<plist version=\"1.0\"><dict><key>a</key>",
        "<plist version=\"1.0\"><dict><key>a</key><integer>1</integer>",
        "<plist version=\"1.0\"><dict><integer>1</integer></dict></plist>",
        "<plist version=\"1.0\"><array><string>unterminated</array></plist>",
        "bplist00",
        "bplist00" + std::string(40, '\xff'),
        // Nesting far deeper than any real file.
        "<plist version=\"1.0\">" + std::string(200000, '<') + "</plist>",
        [] {
            // 50,000 arrays are opened and none is closed, so the text is both too deep and
            // unfinished.
            std::string s = "<plist version=\"1.0\">";
            for (int i = 0; i < 50000; ++i) s += "<array>";
            return s + "</plist>";
        }(),
        [] {
            std::string s = "<plist version=\"1.0\">";
            // The same depth, but with a complete string element after each opening tag. The depth
            // has to be counted across finished siblings, not just over tags that follow each
            // other directly.
            for (int i = 0; i < 50000; ++i) s += "<array><string>a</string>";
            return s + "</plist>";
        }(),
        nestedBinary(200000),
        nestedBinary(3, true),
        // Found by mutating a valid file: one of its strings holds a NUL byte, on which the
        // library's string getter asserts.
        fromHex("62706c6973743030d201110212566672616d6573d1030455612e706e67d60507"
                "090b0d0f06080a0c0e10556672616d655d7b7b312c327d2c7b332c347d7d5772"
                "6f746174656409516e13fffffffffffffff95172223fc0000051644300010251"
                "743341c1de0c4000000053617272a213145178a1151001080d14171d2a303e46"
                "47495254595b5f616a486e717375000000000000010100000000000000160000"
                "0000000000000000000000000077"),
    };
    for (const std::string& bytes : cases) {
        SCOPED_TRACE(bytes.substr(0, 40));
        auto v = PlistValue::parse(bytes);
        // A parser may make sense of a fragment; it must never crash, and never give a dict.
        if (v) {
            EXPECT_FALSE(v->isDict());
        }
    }
    // The loop above lets a parser return something other than a dictionary. For these inputs that
    // is not enough: they must give no value at all.
    EXPECT_FALSE(PlistValue::parse(""));
    EXPECT_FALSE(PlistValue::parse("garbage"));
    EXPECT_FALSE(PlistValue::parse("bplist00"));
    EXPECT_FALSE(PlistValue::parse(nestedBinary(200000)));
    EXPECT_FALSE(PlistValue::parse(nestedBinary(3, true)));
    // The counterpart to the refusals: a depth limit so strict that it refused 20 levels would
    // fail here. The three lookups step to the fourth array, which still has others inside it.
    auto shallow = PlistValue::parse(nestedBinary(20));
    ASSERT_TRUE(shallow) << "ordinary nesting is fine";
    EXPECT_TRUE((*shallow)[0][0][0].isArray());

    // Every cut of a valid binary plist, and every byte of it overwritten: no crash, no hang.
    for (size_t n = 0; n < binary.size(); ++n) (void)PlistValue::parse(binary.substr(0, n));
    // Starts at 8 to leave the "bplist00" header whole, so each damaged copy still counts as a
    // binary list and reaches the code that reads objects, offsets and trailer.
    for (size_t i = 8; i < binary.size(); ++i)
        for (char c : {'\x00', '\x7f', '\xff'}) {
            std::string b = binary;
            b[i] = c;
            (void)PlistValue::parse(b);
        }
    const std::string xml = kSample;
    for (size_t n = 0; n < xml.size(); n += 7) (void)PlistValue::parse(xml.substr(0, n));
}

TEST(Plist, NumbersInStringsConvertOthersFallBack) {
    // The whole string has to be a number: "12" converts, while "12abc" gives the fallback rather
    // than 12. "0" must read as false although the fallback is true, which shows that the string
    // was understood. 1e300 is far above the largest 64-bit integer, about 9.2e18, so it cannot be
    // converted.
    EXPECT_EQ(PlistValue::makeString("12").asInteger(-1), 12);
    EXPECT_EQ(PlistValue::makeString("12abc").asInteger(-1), -1);
    EXPECT_EQ(PlistValue::makeString("").asReal(7), 7);
    EXPECT_TRUE(PlistValue::makeString("YES").asBool());
    EXPECT_FALSE(PlistValue::makeString("0").asBool(true));
    EXPECT_EQ(PlistValue::makeReal(1e300).asInteger(-1), -1) << "out of range";
}

TEST(Plist, AtlasPointAndRectStrings) {
    float x = 0, y = 0, w = 0, h = 0;
    EXPECT_TRUE(parsePlistRect("{{2,4},{30,20}}", x, y, w, h));
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 4);
    EXPECT_EQ(w, 30);
    EXPECT_EQ(h, 20);
    EXPECT_TRUE(parsePlistRect(" { { 1.5 , -2 } , { 3 , 4 } } ", x, y, w, h));
    EXPECT_EQ(x, 1.5f);
    EXPECT_EQ(y, -2);
    EXPECT_TRUE(parsePlistPoint("{-3,0.5}", x, y));
    EXPECT_EQ(x, -3);
    EXPECT_EQ(y, 0.5f);
    // Every string here must be refused both as a point and as a rectangle. Among them are
    // well-formed text with something after it, numbers that are not finite, and 1e99, which
    // overflows a float whose largest value is about 3.4e38.
    for (const char* bad : {"", "{}", "{1}", "{1,2", "{1,2,3}", "{a,b}", "{{1,2},{3}}",
                            "{{1,2},{3,4}}x", "{1,nan}", "{1,inf}", "{1e99,2}"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(parsePlistPoint(bad, x, y));
        EXPECT_FALSE(parsePlistRect(bad, x, y, w, h));
    }
}

// ---------------------------------------------------------------- Resources

class ResourcesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::instance().setEcho(false);
        // The process id keeps test processes running at the same time out of each other's
        // folders. Removing the folder first clears what an earlier process with the same id may
        // have left.
        base =
            std::filesystem::temp_directory_path() / ("purrel-res-" + std::to_string(::getpid()));
        std::filesystem::remove_all(base);
        std::filesystem::create_directories(base / "root/ccbi");
        std::ofstream(base / "root/ccbi/stage.ccbi") << "layout";
        // Lies next to the root, not below it. Because the file really exists, a failed lookup in
        // the tests means that the path was refused, not that there was nothing to find.
        std::ofstream(base / "secret.txt") << "outside";
        // The resource root belongs to a singleton that other tests use as well, so the old value
        // is remembered here and put back in TearDown.
        previous = Resources::instance().root();
        Resources::instance().setRoot((base / "root").string());
    }
    void TearDown() override {
        Resources::instance().setRoot(previous);
        std::filesystem::remove_all(base);
    }
    std::filesystem::path base;
    std::string previous;
};

TEST_F(ResourcesTest, FindsFilesBelowTheRootOnly) {
    const std::string inside = (base / "root/ccbi/stage.ccbi").lexically_normal().string();
    struct Case {
        const char* path;
        bool found;
    };
    // Dots are allowed as long as the path never climbs above the root: "ccbi/../ccbi" stays
    // inside. "ccbi/../../root/ccbi/stage.ccbi" ends at a real resource but steps out on the way,
    // and is refused for that.
    const Case cases[] = {
        {"ccbi/stage.ccbi", true},
        {"./ccbi//stage.ccbi", true},
        {"ccbi/../ccbi/stage.ccbi", true},
        {"ccbi/missing.ccbi", false},
        {"../secret.txt", false},
        {"ccbi/../../secret.txt", false},
        {"ccbi/../../root/ccbi/stage.ccbi", false},
        {"..", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::string full = Resources::instance().fullPath(c.path);
        EXPECT_EQ(full, c.found ? inside : std::string());
        EXPECT_EQ(Resources::instance().read(c.path).has_value(), c.found);
    }
    const std::string absolute = (base / "secret.txt").string();
    EXPECT_EQ(Resources::instance().fullPath(absolute), "") << "absolute paths are not resources";
    EXPECT_FALSE(Resources::instance().read(absolute));
    // The length of 17 takes in the 15 characters of the path, the NUL and the "x". Code that cut
    // the name at the NUL would find the existing file, so the expected empty result shows that
    // the whole string is judged.
    EXPECT_EQ(Resources::instance().fullPath(std::string("ccbi/stage.ccbi\0x", 17)), "");
}

TEST_F(ResourcesTest, ReadRefusesFilesAboveTheCap) {
    // The file holds the 6 bytes of "layout". A cap of 6 still reads it and a cap of 5 does not,
    // so the cap itself is an allowed size, and a larger file is refused whole rather than cut
    // short.
    EXPECT_EQ(Resources::instance().read("ccbi/stage.ccbi"), std::optional<std::string>("layout"));
    EXPECT_EQ(Resources::instance().read("ccbi/stage.ccbi", 6),
              std::optional<std::string>("layout"));
    EXPECT_FALSE(Resources::instance().read("ccbi/stage.ccbi", 5));
    EXPECT_FALSE(Resources::instance().read("ccbi")) << "a folder is not a file";
}

// The property-list library recurses once per nesting level and asserts on a NUL in a string:
// only the guarded reader (PlistValue::parse, which checks depth and NULs first) may hand it
// bytes. Every reader of the game (settings, atlases, the hint list, the layout checker) goes
// through it; a new direct call would bring the crashes back.
TEST(Plist, OnlyTheGuardedReaderHandsBytesToTheLibrary) {
    namespace fs = std::filesystem;
    const fs::path root = PURREL_SOURCE_DIR;
    const fs::path allowed = root / "engine/src/Plist.cpp";
    // The browser build's stand-in for the library is the library there, not a reader of it.
    const fs::path library = root / "engine/backends/web/plist";
    std::vector<std::string> offenders;
    // The tests folder is not scanned, which is why `toBinary` above may call the library
    // directly. A folder missing from this list's places would make the iterator throw and fail
    // the test.
    for (const char* sub : {"engine", "Classes", "desktop", "android/jni"}) {
        for (const auto& e : fs::recursive_directory_iterator(root / sub)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h") || e.path() == allowed ||
                e.path().parent_path() == library)
                continue;
            std::ifstream in(e.path());
            const std::string text((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
            // A plain text search, so a mention in a comment counts as well as a call. Only the
            // reading functions are listed; writing through the library is allowed anywhere. All
            // finds are gathered so that one run names every file concerned.
            for (const char* call : {"plist_from_xml", "plist_from_bin", "plist_from_memory"})
                if (text.find(call) != std::string::npos)
                    offenders.push_back(fs::relative(e.path(), root).string() + ": " + call);
        }
    }
    EXPECT_TRUE(offenders.empty()) << ::testing::PrintToString(offenders);
}

// Integers the library keeps as unsigned above INT64_MAX (or saturates when too long) must not
// come out negative.
TEST(Plist, IntegersBeyondSixtyFourBitsSaturate) {
    // The two ends of the signed range must come through exactly, and one more than the upper end
    // must stop at it. 18446744073709551615 has all 64 bits set and would turn into -1 if it were
    // simply taken as signed.
    struct Case {
        const char* text;
        int64_t value;
    } cases[] = {
        {"-1", -1},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775807", INT64_MAX},
        {"9223372036854775808", INT64_MAX},
        {"18446744073709551615", INT64_MAX},
        {"99999999999999999999", INT64_MAX},
    };
    for (const Case& c : cases) {
        auto v = PlistValue::parse(
            std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><integer>") + c.text +
            "</integer></plist>");
        ASSERT_TRUE(v) << c.text;
        EXPECT_EQ(v->asInteger(), c.value) << c.text;
    }
}

}  // namespace
