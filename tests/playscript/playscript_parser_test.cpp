// The play-script parser: every command form, and the errors a script writer will hit.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "script/Command.h"

using namespace playscript;

namespace {

// Parses a line that must be valid. ASSERT_* cannot be used in a function with a result, so a
// failure is recorded and a default Command handed back.
Command parseOk(const std::string& line) {
    std::string error;
    auto c = parseLine(line, 7, error);
    EXPECT_TRUE(c.has_value()) << line << ": " << error;
    return c ? *c : Command{};
}

// Parses a line that must be refused and returns the message. A blank line or a comment also
// yields no command, but with an empty message.
std::string parseError(const std::string& line) {
    std::string error;
    auto c = parseLine(line, 1, error);
    EXPECT_FALSE(c.has_value()) << line;
    return error;
}

}  // namespace

TEST(PlayScriptParser, NodeSpecsReadEveryQualifier) {
    struct Case {
        const char* word;
        const char* cls;
        const char* member;
        const char* selector;
        std::optional<int> tag;
        std::optional<std::string> frame;
    } cases[] = {
        {"Stage", "Stage", "", "", {}, {}},
        {"Trick1A.catDoor", "Trick1A", "catDoor", "", {}, {}},
        {"TopScene@onStart", "TopScene", "", "onStart", {}, {}},
        {"StageUi#-3", "StageUi", "", "", -3, {}},
        {"Sprite[ui/hand.png]", "Sprite", "", "", {}, std::string("ui/hand.png")},
        {"Trick5A.dial#2[num/0.png]", "Trick5A", "dial", "", 2, std::string("num/0.png")},
    };
    for (const Case& c : cases) {
        NodeSpec spec;
        // Receives how many characters the spec took up. Here it must be the whole word; in a
        // target, an offset may follow the spec.
        size_t used = 0;
        std::string error;
        ASSERT_TRUE(parseNodeSpec(c.word, spec, used, error)) << c.word << ": " << error;
        EXPECT_EQ(used, std::string(c.word).size()) << c.word;
        EXPECT_EQ(spec.className, c.cls) << c.word;
        EXPECT_EQ(spec.member, c.member) << c.word;
        EXPECT_EQ(spec.selector, c.selector) << c.word;
        EXPECT_EQ(spec.tag, c.tag) << c.word;
        EXPECT_EQ(spec.frame, c.frame) << c.word;
        EXPECT_EQ(spec.text(), c.word);
    }
}

// Each target pointer refers into c, so it is fetched again after every new parse.
TEST(PlayScriptParser, TargetsArePointsOrNodesWithOffsets) {
    Command c = parseOk("tap 320,568.5");
    EXPECT_EQ(c.op, Op::Tap);
    const Target* at = &c.get<TouchArgs>().at;
    EXPECT_TRUE(at->isPoint);
    EXPECT_FLOAT_EQ(at->x, 320);
    EXPECT_FLOAT_EQ(at->y, 568.5f);

    // The '+' starts the offset and the '-' belongs to the number, so "+-10,4" means 10 to the
    // left and 4 along y. For a node target, x and y hold this offset instead of a position.
    c = parseOk("tap Trick1A.catDoor+-10,4");
    at = &c.get<TouchArgs>().at;
    EXPECT_FALSE(at->isPoint);
    EXPECT_EQ(at->node.member, "catDoor");
    EXPECT_FLOAT_EQ(at->x, -10);
    EXPECT_FLOAT_EQ(at->y, 4);

    // A frame name may hold '+' and '-': the offset is only read after the NODE ends.
    c = parseOk("tap Sprite[a+b-c.png]+1,2");
    at = &c.get<TouchArgs>().at;
    EXPECT_EQ(at->node.frame, "a+b-c.png");
    EXPECT_FLOAT_EQ(at->x, 1);

    c = parseOk("drag StageUi@onItem to 100,200 in 4");
    EXPECT_EQ(c.op, Op::Drag);
    const DragArgs& d = c.get<DragArgs>();
    EXPECT_EQ(d.from.node.selector, "onItem");
    EXPECT_TRUE(d.to.isPoint);
    EXPECT_EQ(d.moves, 4);
    // Without "in N" a drag makes 10 moves.
    EXPECT_EQ(parseOk("drag 1,2 to 3,4").get<DragArgs>().moves, 10);
}

TEST(PlayScriptParser, EveryCommandForm) {
    // The words after "open" are kept as plain strings, so "3" is not turned into a number here.
    EXPECT_EQ(parseOk("open result 3 first").get<OpenArgs>().words,
              (std::vector<std::string>{"result", "3", "first"}));
    EXPECT_EQ(parseOk("touch move 5,5").op, Op::TouchMove);
    Command c = parseOk("tap-until Trick9A.dial tag 4 max 6");
    EXPECT_EQ(c.op, Op::TapUntil);
    EXPECT_EQ(c.get<TapUntilArgs>().tag, 4);
    EXPECT_EQ(c.get<TapUntilArgs>().maxTaps, 6);
    // Without "max N" the limit is 20 taps.
    EXPECT_EQ(parseOk("tap-until Trick9A.dial tag 4").get<TapUntilArgs>().maxTaps, 20);
    c = parseOk("tilt -1 0 0.5");
    EXPECT_DOUBLE_EQ(c.get<TiltArgs>().x, -1);
    EXPECT_DOUBLE_EQ(c.get<TiltArgs>().z, 0.5);
    EXPECT_EQ(parseOk("back").op, Op::Back);
    EXPECT_EQ(parseOk("frames 12").get<CountArgs>().n, 12);
    // There is no separate wait command: seconds become frames at 60 per second, so 1.5 gives 90.
    c = parseOk("wait 1.5");
    EXPECT_EQ(c.op, Op::Frames);
    EXPECT_EQ(c.get<CountArgs>().n, 90);
    EXPECT_EQ(parseOk("reward 30").get<CountArgs>().n, 30);
    // The type of a stored value follows from how it is written: 5 becomes an integer, true
    // becomes a boolean.
    c = parseOk("set store ud_suzu_count 5");
    EXPECT_EQ(c.get<StoreArgs>().key, "ud_suzu_count");
    EXPECT_FALSE(c.get<StoreArgs>().value.isBool);
    EXPECT_EQ(c.get<StoreArgs>().value.i, 5);
    c = parseOk("expect store ud_special_clear_stage_1 true");
    EXPECT_EQ(c.op, Op::ExpectStore);
    EXPECT_TRUE(c.get<StoreArgs>().value.isBool && c.get<StoreArgs>().value.b);
    EXPECT_EQ(parseOk("expect scene Stage").get<TextArgs>().text, "Stage");
    EXPECT_EQ(parseOk("expect Stage.x hidden").get<NodeTextArgs>().text, "hidden");
    EXPECT_EQ(parseOk("expect StageUi#1 tag 1").get<NodeTagArgs>().tag, 1);
    EXPECT_EQ(parseOk("expect Trick1A.catDoor frame room_a_catdoor2.png").get<NodeTextArgs>().text,
              "room_a_catdoor2.png");
    // The last number is the tolerance. It may be left out, as in the opacity line below, and is
    // then 0.01.
    c = parseOk("expect Trick12A.catL x 325 0.5");
    EXPECT_EQ(c.op, Op::ExpectNumber);
    const NodeNumberArgs& n = c.get<NodeNumberArgs>();
    EXPECT_EQ(n.property, "x");
    EXPECT_DOUBLE_EQ(n.value, 325);
    EXPECT_DOUBLE_EQ(n.tolerance, 0.5);
    EXPECT_DOUBLE_EQ(parseOk("expect Trick12A.catL opacity 90").get<NodeNumberArgs>().tolerance,
                     0.01);
    EXPECT_EQ(parseOk("expect music none").op, Op::ExpectMusic);
    EXPECT_EQ(parseOk("screenshot out/a.png").get<TextArgs>().text, "out/a.png");
    EXPECT_EQ(parseOk("dump tree.json").op, Op::Dump);
    // The largest value that fits 32 unsigned bits; one more is refused in MistakesAreNamed.
    EXPECT_EQ(parseOk("seed 4294967295").get<SeedArgs>().value,
              4294967295u);  // the seeds a window picks
    // The leading zero must not make the number octal, where 09 would be no valid number.
    c = parseOk("clock 09:05");
    EXPECT_EQ(c.get<ClockArgs>().hour, 9);
    EXPECT_EQ(c.get<ClockArgs>().minute, 5);
}

TEST(PlayScriptParser, EventExpectationsTakeTheRestOfTheLine) {
    // The words after "log" come back as one text, with the space between them.
    Command c = parseOk("expect log TrickSelector itemNo:1");
    EXPECT_EQ(c.op, Op::ExpectLog);
    EXPECT_FALSE(c.get<EventArgs>().negated);
    EXPECT_EQ(c.get<EventArgs>().text, "TrickSelector itemNo:1");

    // "no" only sets the negated flag; the operation stays the same as for the positive form.
    c = parseOk("expect no sound sounds/commBtnSe.mp3");
    EXPECT_EQ(c.op, Op::ExpectSound);
    EXPECT_TRUE(c.get<EventArgs>().negated);

    // A bridge expectation is split instead: the first word is the name and the rest are
    // arguments, where quotes hold "Stage Select" together as one.
    c = parseOk("expect bridge sendView \"Stage Select\" 3");
    EXPECT_EQ(c.op, Op::ExpectBridge);
    EXPECT_EQ(c.get<EventArgs>().text, "sendView");
    EXPECT_EQ(c.get<EventArgs>().args, (std::vector<std::string>{"Stage Select", "3"}));
}

TEST(PlayScriptParser, CommentsQuotesAndBlankLines) {
    std::string error;
    // No command together with an empty error means there is nothing to do on this line. That pair
    // is what tells a blank line or a comment from a mistake.
    EXPECT_FALSE(parseLine("   ", 1, error).has_value());
    EXPECT_TRUE(error.empty());
    EXPECT_FALSE(parseLine("# a whole comment", 1, error).has_value());
    EXPECT_TRUE(error.empty());
    // '#' inside a word is a tag; at the start of a word it begins a comment.
    Command c = parseOk("tap StageUi#2   # the second slot");
    EXPECT_EQ(c.get<TouchArgs>().at.node.tag, 2);
    // Quotes protect the '#', while the one after the closing quote still begins a comment.
    c = parseOk("expect log \"a # b\"  # comment");
    EXPECT_EQ(c.get<EventArgs>().text, "a # b");
    // After the C++ escapes are resolved, the parser sees "say \"hi\"" and must turn each \" into
    // a plain quote without ending the text.
    c = parseOk("expect log \"say \\\"hi\\\"\"");
    EXPECT_EQ(c.get<EventArgs>().text, "say \"hi\"");
}

TEST(PlayScriptParser, MistakesAreNamed) {
    // Only a fragment of each message is compared, so the wording around it may change. Several
    // cases sit right at a limit: "in 0" where 1 is the least, and seed 4294967296, one above the
    // largest.
    struct Case {
        const char* line;
        const char* mentions;
    } cases[] = {
        {"jump 3", "unknown command \"jump\""},
        {"tap", "usage: tap TARGET"},
        {"tap 10,", "expected X,Y"},
        {"tap Stage+1", "NODE+DX,DY"},
        {"tap 3stage", "expected X,Y"},
        {"drag 1,2 3,4", "usage: drag"},
        {"drag 1,2 to 3,4 in 0", "moves >= 1"},
        {"frames -1", "frames >= 0"},
        {"frames two", "frames >= 0"},
        {"wait x", "seconds"},
        {"expect Stage.x wobbly", "unknown expectation \"wobbly\""},
        {"expect Stage#x visible", "whole number after '#'"},
        {"expect Stage[ visible", "[frame name]"},
        {"expect Stage.a@b visible", "one .member or @selector"},
        {"expect Stage x 1 -2", "tolerance"},
        {"expect store k maybe", "true/false"},
        {"expect no music x", "expect no log|sound|bridge"},
        {"set store k", "usage: set store"},
        {"clock 25:00", "HH:MM"},
        {"seed 4294967296", "0..4294967295"},
        {"expect log \"open", "unterminated quote"},
        {"touch press 1,1", "usage: touch"},
        {"tap-until Stage tag x", "whole number"},
    };
    for (const Case& c : cases) {
        std::string error = parseError(c.line);
        EXPECT_NE(error.find(c.mentions), std::string::npos)
            << c.line << " gave \"" << error << "\"";
    }
}

TEST(PlayScriptParser, ScriptCollectsEveryBadLineWithItsNumber) {
    Script s = parseScript("open title\n\nbogus\n# fine\nframes 2\ntap\n", "a.play");
    // ASSERT, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[1].line, 5);
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].line, 3);
    EXPECT_EQ(s.errors[1].line, 6);
}

// A float written as text and read back as a double must give the same float again. 0.1 and 1136/3
// have no exact binary form, so they show whether enough digits are written.
TEST(PlayScriptParser, FloatsRoundTrip) {
    for (float v : {0.0f, 1.6f, 320.5f, -12.25f, 0.1f, 1136.0f / 3}) {
        double back = 0;
        ASSERT_TRUE(parseDouble(formatFloat(v), back));
        EXPECT_EQ(static_cast<float>(back), v);
    }
}

// A script is text: a line holding a control character is named whole (a NUL byte would cut
// the message short), and a script longer than any real one stops being read.
TEST(PlayScriptParser, ControlCharactersAndRunawayLengthsAreErrors) {
    const std::string text =
        std::string("tap 1,2\nexpect log a\0b\n", 23) + "tap\t3,4\r\nfoo\x1b[2J\n";
    Script s = parseScript(text, "x.play");
    ASSERT_EQ(s.errors.size(), 2u);
    EXPECT_EQ(s.errors[0].line, 2);
    // "expect log a" is 12 characters long, so the NUL is at column 13, counted from 1.
    EXPECT_EQ(s.errors[0].message, "the line holds a control character (byte 0x00 at column 13)");
    EXPECT_EQ(s.errors[1].line, 4);
    EXPECT_NE(s.errors[1].message.find("0x1b"), std::string::npos);
    EXPECT_EQ(s.commands.size(), 2u) << "tabs and carriage returns are fine";

    std::string longScript;
    // The loop runs to the limit inclusive and so adds one blank line too many. Reading stops at
    // that line with a single error, and the tap after it never becomes a command.
    for (int i = 0; i <= kMaxScriptLines; ++i) longScript += "\n";
    s = parseScript(longScript + "tap 1,2\n", "long.play");
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_EQ(s.errors[0].line, kMaxScriptLines + 1);
    EXPECT_TRUE(s.commands.empty());
}

// Only a regular file of bounded size is read: a folder, a device or a pipe is refused at once
// (a folder once read as an empty script that "held", /dev/zero grew without end).
TEST(PlayScriptFile, OnlyBoundedRegularFilesAreRead) {
    namespace fs = std::filesystem;
    // The process id keeps test runs at the same time out of each other's folder; whatever an
    // earlier run with the same id left there is removed first.
    const fs::path dir =
        fs::temp_directory_path() / ("purrel-scriptfile-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "ok.play") << "tap 1,2\n";
    {
        // The inner block closes the stream, so the whole file is on disk before it is read.
        std::ofstream big(dir / "big.play");
        // Seeking to the limit and writing one byte makes the file exactly one byte too long,
        // without writing millions of bytes from here.
        big.seekp(static_cast<std::streamoff>(kMaxScriptBytes));
        big << "x";
    }
    ::mkfifo((dir / "pipe").c_str(), 0600);
    struct Case {
        std::string path;
        const char* error;  // nullptr: read
    } cases[] = {
        {(dir / "ok.play").string(), nullptr},
        {dir.string(), "the script is a folder, not a file"},
        {"/dev/zero", "the script is not a regular file"},
        {(dir / "pipe").string(), "the script is not a regular file"},
        {(dir / "big.play").string(), "at most 16777216 are read"},
        {(dir / "none.play").string(), "cannot read the script: No such file"},
    };
    // Nobody writes to the pipe, so a reader that simply opened it would wait forever; the case
    // passes only if the file type is checked without blocking.
    for (const Case& c : cases) {
        std::string text, error;
        const bool ok = readScriptFile(c.path, text, error);
        // EXPECT rather than ASSERT, so that a failing case does not skip the others or the
        // removal of the folder at the end.
        EXPECT_EQ(ok, c.error == nullptr) << c.path << ": " << error;
        if (c.error)
            EXPECT_NE(error.find(c.error), std::string::npos) << c.path << ": " << error;
        else
            EXPECT_EQ(text, "tap 1,2\n");
    }
    fs::remove_all(dir);
}
