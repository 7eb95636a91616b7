// The layout text parser on its own: what a file means, and how bad text is refused.
#include <gtest/gtest.h>

#include <string>

#include "engine/LayoutParser.h"

using namespace engine::layout;

namespace {

// Layout text goes through parseLayout(), which returns success and fills either a document or an
// error with a line and a message. This helper and its counterpart for bad text state which
// outcome is expected and hand back the result for closer checks. The tests go from one large
// valid file and a table of positions to a table of refusals, the size limits, and a valid file
// cut off at each byte. Error lines count from 1, and 0 marks an error that concerns the text as a
// whole. The helpers use EXPECT, so a test carries on after an unexpected outcome and still
// reports the remaining cases.
Document parseOk(const std::string& text) {
    Document d;
    ParseError e;
    EXPECT_TRUE(parseLayout(text, d, e)) << "line " << e.line << ": " << e.what;
    return d;
}

// Prints the text itself when it is wrongly accepted, as there is no message to show then.
ParseError parseBad(const std::string& text) {
    Document d;
    ParseError e;
    EXPECT_FALSE(parseLayout(text, d, e)) << text;
    return e;
}

// The depth counts levels below the root: nested(2) gives "layer", a node indented by 2 and a node
// indented by 4.
std::string nested(int depth) {
    std::string s = "layer\n";
    for (int i = 1; i <= depth; ++i) s += std::string(size_t(i) * 2, ' ') + "node\n";
    return s;
}

}  // namespace

TEST(LayoutParser, ReadsTreePropertiesAndTimelines) {
    Document d = parseOk(R"(# a room
atlas ccbResources/default.plist
class Trick3A main
  sprite door            # the cat door
    member catDoor
    frame room_a_catdoor1.png
    pos top-left 20 40
    tag 1
    z -2
    visible false
  menu
    menuitem key
      selector onCatKeyHole
      normal room_a_key1.png
      disabled image ccbResources/key_off.png
  label note
    text "two\nlines \"quoted\""
    font HiraKakuProN-W6
    fontsize 25
    align center
    dimensions 200 0
  controlbutton ok
    selector onOk
    background normal btn.png
    background highlighted image pics/btn_on.png
    insets 4 5 6 7
    preferred-size 120 60
timeline shake autoplay
  length 2
  track door rotation
    0    0
    15f  -8   out
    0.5  8
  track key visible
    0    false
    1    true
)");
    ASSERT_EQ(d.atlases.size(), 1u);
    EXPECT_EQ(d.atlases[0].plist, "ccbResources/default.plist");
    const NodeSpec& r = d.root;
    EXPECT_EQ(r.kind, "class");
    EXPECT_EQ(r.className, "Trick3A");
    EXPECT_EQ(r.id, "main");
    ASSERT_EQ(r.children.size(), 4u);
    // Counts the root and all descendants: the class, sprite, menu, menuitem, label and
    // controlbutton.
    EXPECT_EQ(d.nodeCount, 6);

    const NodeSpec& door = r.children[0];
    EXPECT_EQ(door.member, "catDoor");
    EXPECT_EQ(door.memberLine, 5);
    // The picture is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(door.picture);
    EXPECT_EQ(door.picture->name, "room_a_catdoor1.png");
    EXPECT_FALSE(door.picture->isImage);
    EXPECT_EQ(*door.tag, 1);
    EXPECT_EQ(*door.z, -2);
    EXPECT_FALSE(*door.visible);

    const NodeSpec& item = r.children[1].children[0];
    EXPECT_EQ(item.selector, "onCatKeyHole");
    // Pictures are stored by state: 0 is normal, 1 is highlighted and 2 is disabled. The item
    // names no picture for slot 1, which stays empty instead of being filled from the normal one.
    EXPECT_EQ(item.states[0]->name, "room_a_key1.png");
    EXPECT_FALSE(item.states[1]);
    EXPECT_TRUE(item.states[2]->isImage);
    EXPECT_EQ(item.states[2]->name, "ccbResources/key_off.png");

    const NodeSpec& label = r.children[2];
    // In the raw string the \n is a backslash and a letter. It is the parser that turns it into a
    // line break and removes the backslashes before the quotes.
    EXPECT_EQ(*label.text, "two\nlines \"quoted\"");
    EXPECT_EQ(*label.font, "HiraKakuProN-W6");
    EXPECT_EQ(*label.fontSize, 25);
    EXPECT_EQ(*label.align, Align::Center);

    const NodeSpec& button = r.children[3];
    EXPECT_EQ(button.states[0]->name, "btn.png");
    EXPECT_TRUE(button.states[1]->isImage);
    EXPECT_EQ((*button.insets)[3], 7);
    EXPECT_EQ(button.preferredSize->first, 120);

    ASSERT_EQ(d.timelines.size(), 1u);
    const TimelineSpec& t = d.timelines[0];
    EXPECT_TRUE(t.autoplay);
    // The stated length wins over the keyframes, the last of which is at 1 second.
    EXPECT_DOUBLE_EQ(t.length, 2);
    ASSERT_EQ(t.tracks.size(), 2u);
    EXPECT_EQ(t.tracks[0].property, TrackProperty::Rotation);
    ASSERT_EQ(t.tracks[0].keys.size(), 3u);
    // A time ending in f counts frames at 60 per second, so 15f is 15 / 60 = 0.25. Frames and
    // seconds can be mixed in one track, as the next key at 0.5 shows.
    EXPECT_DOUBLE_EQ(t.tracks[0].keys[1].time, 0.25);  // 15 frames
    EXPECT_EQ(t.tracks[0].keys[1].ease, KeyEase::Out);
    EXPECT_EQ(t.tracks[0].keys[1].a, -8);
    EXPECT_TRUE(t.tracks[1].keys[1].flag);
}

TEST(LayoutParser, TimelineLengthDefaultsToLastKey) {
    Document d = parseOk(
        "layer\n  sprite s\n    frame a.png\ntimeline t\n  track s scale\n    0 1\n    0.75 2 3\n");
    // Without a length line, the timeline ends at its last key, here 0.75.
    EXPECT_DOUBLE_EQ(d.timelines[0].length, 0.75);
    EXPECT_EQ(d.timelines[0].tracks[0].keys[1].b, 3);
}

TEST(LayoutParser, PositionsFromCornersAndFractions) {
    // Parent 640 x 960 (a shorter screen).
    const engine::Size parent(640, 960);
    // Offsets run inward from the named corner: top-left 20 40 gives y = 960 - 40 = 920. On an
    // edge, the axis along it starts at the middle, so left 5 -10 gives y = 480 - 10 = 470.
    // Percentages are of the parent's size on the same axis: top-left 25% 10% gives 640 * 0.25 =
    // 160 and 960 - 96 = 864.
    struct Case {
        const char* pos;
        float x, y;
    } cases[] = {
        {"pos 20 40", 20, 40},
        {"pos bottom-left 20 40", 20, 40},
        {"pos bottom-right 20 40", 620, 40},
        {"pos top-left 20 40", 20, 920},
        {"pos top-right 20 40", 620, 920},
        {"pos top 0 10", 320, 950},
        {"pos bottom 10 10", 330, 10},
        {"pos left 5 -10", 5, 470},
        {"pos right 5 10", 635, 490},
        {"pos center 0 0", 320, 480},
        {"pos 50% 100", 320, 100},
        {"pos top-left 25% 10%", 160, 864},
        {"pos -10 -20", -10, -20},
    };
    for (const Case& c : cases) {
        Document d = parseOk(std::string("layer\n  ") + c.pos + "\n");
        ASSERT_TRUE(d.root.pos) << c.pos;
        // Parsing keeps the corner and the units, and the parent's size is supplied only here, so
        // the same document can be placed on screens of different sizes.
        engine::Vec2 p = d.root.pos->resolve(parent);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.pos;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.pos;
    }
}

TEST(LayoutParser, RefusesBadTextWithTheLine) {
    // The line is where the fault can be pinned down. A bad property is reported on its own line
    // and a duplicate on its second occurrence. Something missing, or a text too large for its
    // font size, is reported on the line where the node starts, since it depends on the node's
    // properties together.
    struct Case {
        // A std::string can hold a zero byte. The case that has one passes its length of 15,
        // because construction from a plain literal would stop at that byte.
        std::string text;
        int line;
        const char* what;
    } cases[] = {
        {"", 0, "no root node"},
        {"# only a comment\n", 0, "no root node"},
        {"layer\nlayer\n", 2, "second root"},
        {"  layer\n", 1, "unexpected indentation"},
        {"layer\n    node\n  node\n", 3, "does not line up"},
        {"layer\n\tnode\n", 2, "tab in indentation"},
        {"layer\n  spirte\n", 2, "unknown property or node kind \"spirte\""},
        {"widget\n", 1, "unknown statement"},
        {"layer\n  sprite\n    text \"hi\"\n    frame a.png\n", 3, "not a property of a sprite"},
        {"layer\n  label\n    frame a.png\n", 3, "not a property of a label"},
        {"layer\n  label\n    text hi\n", 3, "must be in quotes"},
        {"layer\n  label\n    text \"hi\n", 3, "unterminated quoted text"},
        {"layer\n  label\n    text \"a\\q\"\n", 3, "unknown escape"},
        {"layer\n  sprite\n    pos 1 2\n", 2, "needs a frame or an image"},
        {"layer\n  menuitem\n    normal a.png\n", 2, "must be a child of a menu"},
        {"layer\n  menu\n    menuitem\n", 3, "needs a normal picture"},
        {"layer\n  controlbutton\n    background pressed a.png\n", 3,
         "normal, highlighted or disabled"},
        {"layer\n  sprite\n    frame a.png\n    selector onX\n", 4, "not a property of a sprite"},
        {"layer\n  pos middle 1 2\n", 2, "unknown corner"},
        {"layer\n  pos 1\n", 2, "takes 2 to 3 values"},
        {"layer\n  visible maybe\n", 2, "not true or false"},
        {"layer\n  color 255 0 256\n", 2, "out of range"},
        {"layer\n  opacity -1\n", 2, "out of range"},
        {"layer\n  member 9lives\n", 2, "not a name"},
        {"layer\n  node a\n  node a\n", 3, "duplicate id"},
        {"layer\n  node root\n", 2, "kept for the root"},
        // Huge numbers, in every notation.
        {"layer\n  pos 1e308 0\n", 2, "not a number"},
        {"layer\n  pos 100001 0\n", 2, "out of range"},
        {"layer\n  pos 99999999999999999999999999999999999999 0\n", 2, "out of range"},
        {"layer\n  pos nan 0\n", 2, "x"},
        {"layer\n  size inf 10\n", 2, "width"},
        {"layer\n  tag 2147483648\n", 2, "out of range"},
        {"layer\n  tag 99999999999999999999999\n", 2, "out of range"},
        {"layer\n  tag 1.5\n", 2, "not a whole number"},
        {"layer\n  label\n    fontsize 100000\n", 3, "out of range"},
        {"layer\n  label\n    dimensions 5000 10\n", 3, "out of range"},
        {"layer\n  size -5 10\n", 2, "cannot be negative"},
        // Text that would need an enormous picture.
        {"layer\n  label\n    fontsize 200\n    text \"" + std::string(30, 'x') + "\"\n", 2,
         "text too large"},
        {"layer\n  label\n    text \"" +
             [] {
                 // Adds a backslash and an n, not a line break, so the source stays one line of
                 // about 2000 characters, below the 4096 limit. Only the decoded text has 1000
                 // line breaks and is refused for its size.
                 std::string t;
                 for (int i = 0; i < 1000; ++i) t += "\\n";
                 return t;
             }() +
             "\"\n",
         2, "text too large"},
        {"layer\n  label\n    dimensions 100 0\n    text \"" + std::string(1000, 'x') + "\"\n", 2,
         "text too large"},
        {"layer\n  controlbutton\n    background normal a.png\n    title-size 500\n    title \"OK "
         "OK OK OK\"\n",
         2, "text too large"},
        // Timelines.
        {"layer\ntimeline t\n  track nobody position\n    0 1 2\n", 3,
         "unknown node id \"nobody\""},
        {"layer\n  label l\ntimeline t\n  track l frame\n    0 a.png\n", 4, "needs a sprite"},
        {"layer\n  node n\ntimeline t\n  track n wobble\n    0 1\n", 4,
         "unknown timeline property"},
        {"layer\n  node n\ntimeline t\n  track n rotation\n", 4, "at least one keyframe"},
        {"layer\n  node n\ntimeline t\n  track n rotation\n    1 0\n    1 5\n", 6, "must increase"},
        {"layer\n  node n\ntimeline t\n  track n rotation\n    4000 0\n", 5, "out of range"},
        {"layer\n  node n\ntimeline t\n  track n position\n    0 1\n", 5, "position keyframe is"},
        {"layer\n  node n\ntimeline t\n  track n rotation\n    0 1 sideways\n", 5,
         "rotation keyframe is"},
        {"layer\ntimeline a autoplay\ntimeline b autoplay\n", 3, "second autoplay"},
        {"layer\ntimeline a\ntimeline a\n", 3, "duplicate timeline"},
        {"layer\ntimeline a loop\n", 2, "unknown timeline option"},
        // Bytes that are not text.
        {std::string("layer\n  node\0x\n", 15), 2, "control character"},
        {"layer\n  tag \x01\n", 2, "control character"},
        {"layer\n  text" + std::string(5000, 'x') + "\n", 2, "longer than 4096"},
    };
    for (const Case& c : cases) {
        ParseError e = parseBad(c.text);
        EXPECT_EQ(e.line, c.line) << c.text << " -> " << e.what;
        // Only a fragment of the message is compared, so the wording around it can change without
        // touching the table.
        EXPECT_NE(e.what.find(c.what), std::string::npos) << c.text << " -> " << e.what;
    }
}

TEST(LayoutParser, NestingNodesAndFileSizeAreBounded) {
    // 32 levels below the root is the deepest nesting accepted, and one more is refused.
    parseOk(nested(32));
    ParseError deep = parseBad(nested(33));
    EXPECT_NE(deep.what.find("nesting deeper than 32"), std::string::npos) << deep.what;
    // Far deeper than any stack would like: refused by the indentation pass, not by recursion.
    ParseError deeper = parseBad(nested(500));
    EXPECT_NE(deeper.what.find("nesting deeper"), std::string::npos) << deeper.what;

    std::string many = "layer\n";
    for (int i = 0; i < 4200; ++i) many += "  node\n";
    ParseError count = parseBad(many);
    EXPECT_NE(count.what.find("more than 4096 nodes"), std::string::npos);
    EXPECT_EQ(count.line, 4097);

    // The first line puts the text 6 bytes over the limit. Its second line is also far longer than
    // a line may be, so the expected message shows that the file size is checked before the lines
    // are.
    std::string big = "layer\n" + std::string(kMaxFileBytes, '#');
    ParseError size = parseBad(big);
    EXPECT_EQ(size.line, 0);
    EXPECT_NE(size.what.find("larger than 1 MiB"), std::string::npos);
}

TEST(LayoutParser, EveryTruncationIsParsedOrRefusedCleanly) {
    // Combines an atlas, a class root, percentages, a two-byte character, escaped quotes, a menu
    // and a timeline, so that the cuts also fall in the middle of a character, an escape and a
    // keyframe.
    const std::string good =
        "atlas a.plist\nclass Room\n  sprite s\n    frame a.png\n    pos top-left 10% 20\n"
        "  label l\n    text \"caf\xc3\xa9 \\\"ok\\\"\"\n  menu\n    menuitem m\n      normal "
        "a.png\n"
        "timeline t autoplay\n  track s position\n    0 1 2\n    30f top-left 3 4 inout\n";
    // Makes sure the full text is valid; otherwise the truncations might all fail for one
    // unrelated reason.
    parseOk(good);
    // Starts with the empty text and ends one byte short of the whole.
    for (size_t cut = 0; cut < good.size(); ++cut) {
        Document d;
        ParseError e;
        // Either outcome is fine, because a cut between two complete statements can leave a valid
        // file. Only a refusal is examined further.
        if (!parseLayout(good.substr(0, cut), d, e)) {
            EXPECT_FALSE(e.what.empty()) << cut;
            EXPECT_GE(e.line, 0);
            // The full text has 14 lines, so a larger number would point outside it. 0 is allowed
            // for a cut that leaves no root node.
            EXPECT_LE(e.line, 14);
        }
    }
}
