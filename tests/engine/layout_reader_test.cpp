// Reading layout files into node trees: members and selectors of a custom class, placement,
// and refusal of broken files without a crash or a leak.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "engine/Caches.h"
#include "engine/ControlButton.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Menu.h"
#include "engine/NineSlice.h"
#include "engine/Plist.h"
#include "engine/Sprite.h"

using namespace engine;

namespace {

// Checks what a layout reader makes of a text layout: a node tree, members and callbacks handed to
// a custom class, and refusal of malformed input. A test writes text to a file, reads it through a
// reader that shares its loader library with the fixture, then looks at the tree, at what TestRoom
// recorded and at the log. TestRoom plays class and witness at once: the reader asks it for
// members and selectors while building and tells it when the tree is done. The expected log and
// error texts hold positions inside the layout strings, so adding or removing a line there shifts
// them. This variable carries a source position from the binding code to the log check.
int wrongKindLine = 0;  // the line of the panel binding below, for the log check

class TestRoom : public Layer,
                 public MemberAssigner,
                 public SelectorResolver,
                 public LayoutLoadedListener {
  public:
    static TestRoom* create() { return make<TestRoom>(); }
    std::string className() const override { return "TestRoom"; }

    // The reader offers one name at a time, and the result tells it whether the name was taken. A
    // name that matches no binding reaches the final return, and the reader then logs it, as
    // happens with "stranger". The macro is given only the name and the field, so the node has to
    // come from this function's scope.
    bool onAssignMember(Ref* target, const char* memberName, Node* node) override {
        LAYOUT_MEMBER("door", door);
        LAYOUT_MEMBER("keyhole", keyhole);
        LAYOUT_MEMBER("clear", clear);
        // This statement must stay directly above the panel binding with nothing between them, not
        // even a comment. The value is this line plus one, and the test compares it with the
        // position in the logged message.
        wrongKindLine = __LINE__ + 1;
        LAYOUT_MEMBER("panel", panel);
        return false;
    }
    MenuCallback onResolveMenuSelector(Ref* target, const char* name) override {
        // The request is recorded before it is judged, so names that end up unresolved appear in
        // the list too.
        menuAsked.push_back(name);
        if (std::strcmp(name, "onKeyhole") == 0)
            return [this](Ref* sender) {
                // The callback holds a plain pointer to the room. An owning one would close a
                // circle of room, item and callback, and none of them would be freed.
                ++keyholeTaps;
                lastSender = sender;
            };
        return nullptr;
    }
    ControlCallback onResolveControlSelector(Ref* target, const char* name) override {
        // Control selectors have their own list, so a name put to the wrong resolver would show up
        // in the comparison of both lists.
        controlAsked.push_back(name);
        if (std::strcmp(name, "onClear") == 0)
            return [this](Ref* sender) {
                ++clearTaps;
                lastSender = sender;
            };
        return nullptr;
    }
    void onNodeLoaded(Node* root, LayoutReader*) override {
        ++loaded;
        // The panel is left out on purpose: its node is a label, so that field stays empty even
        // after a good read.
        boundWhenLoaded = door && keyhole && clear;
    }

    // Owning fields: a bound node lives on through the room even if it leaves the tree. The
    // reference count check in the first test relies on this extra hold.
    RefPtr<Sprite> door, panel;
    RefPtr<MenuItem> keyhole;
    RefPtr<ControlButton> clear;
    std::vector<std::string> menuAsked, controlAsked;
    int keyholeTaps = 0, clearTaps = 0, loaded = 0;
    bool boundWhenLoaded = false;
    // Does not own the sender. It serves only for comparing addresses right after a tap.
    Ref* lastSender = nullptr;
};

const char* kRoom = R"(atlas atlas/test.plist
class TestRoom
  sprite door
    member door
    frame door_closed.png
    pos top-left 100 200
    tag 3
  label panel
    member panel           # the class wants a sprite
    text "hello"
    fontsize 30
  menu
    menuitem keyhole
      member keyhole
      selector onKeyhole
      normal key.png
      selected key_on.png
      pos 50% 25%
    menuitem stray
      selector onNothing
      normal key.png
  controlbutton
    member clear
    selector onClear
    background normal btn.png
    background highlighted btn_on.png
    insets 4 4 4 4
    preferred-size 120 60
    pos bottom-right 10 10
  controlbutton other
    selector onKeyhole     # a menu selector name, asked as a control selector
    background normal image pics/wall.png
  sprite
    member stranger
    image pics/wall.png
)";

class LayoutReaderTest : public enginetest::LayoutTest {
  protected:
    // The reader gets the address of this library, so the library is a fixture member and lives as
    // long as the reader does.
    LoaderLibrary lib;
    RefPtr<LayoutReader> reader;

    void SetUp() override {
        // The base set-up comes first, because writing the layout file below uses the fixture it
        // prepares.
        LayoutTest::SetUp();
        lib.registerClass<TestRoom>("TestRoom");
        reader = LayoutReader::create(&lib);
        writeFile("ccbi/room.ccbi", kRoom);
    }
    void TearDown() override {
        // The reader lets go of what it holds before the base class takes the engine state down.
        reader.reset();
        LayoutTest::TearDown();
    }
};

}  // namespace

TEST_F(LayoutReaderTest, CustomClassGetsMembersOfTheRightKindAndItsSelectors) {
    // The owning pointer keeps the tree alive when the pool is drained further down. The cast
    // gives null both for a failed read and for a root of another class, so the assertion below
    // covers both.
    RefPtr<TestRoom> room =
        dynamic_cast<TestRoom*>(reader->readNodeGraphFromFile("ccbi/room.ccbi"));
    ASSERT_TRUE(room) << reader->lastError();
    // The mismatched panel, the unknown member and the unresolved selectors are logged but are not
    // errors: the tree is still delivered and the error text stays empty.
    EXPECT_EQ(reader->lastError(), "");

    // Members of the right kind are bound and kept.
    ASSERT_TRUE(room->door);
    EXPECT_EQ(room->door->frameName(), "door_closed.png");
    EXPECT_EQ(room->door->getTag(), 3);
    EXPECT_EQ(room->door->getName(), "door");
    ASSERT_TRUE(room->keyhole);
    ASSERT_TRUE(room->clear);
    AutoreleasePool::instance().drain();
    // The drain just before drops the references still waiting in the pool. Without it the count
    // would include them.
    EXPECT_EQ(room->door->referenceCount(), 2);  // the parent and the field

    // The wrong kind is left empty and logged with this file, the function and the line.
    EXPECT_FALSE(room->panel);
    // The position comes from the binding code in this test, not from the layout: it leads to the
    // field whose type does not fit.
    EXPECT_TRUE(logged({"layout_reader_test.cpp:" + std::to_string(wrongKindLine), "onAssignMember",
                        "\"panel\"", "Label"}))
        << logText();
    // A name the class does not know is logged by the reader.
    EXPECT_TRUE(logged({"layout ccbi/room.ccbi:34:", "member \"stranger\" not taken by TestRoom"}))
        << logText();

    // Menu selectors are asked as menu selectors and control selectors as control selectors.
    EXPECT_EQ(room->menuAsked, (std::vector<std::string>{"onKeyhole", "onNothing"}));
    // Both lists are in file order. "onKeyhole" appears in each because two different nodes use
    // it, not because the reader tried one resolver after the other.
    EXPECT_EQ(room->controlAsked, (std::vector<std::string>{"onClear", "onKeyhole"}));
    // The tap runs the callback at once, with no frame in between, and passes the item itself as
    // the sender.
    room->keyhole->activate();
    EXPECT_EQ(room->keyholeTaps, 1);
    EXPECT_EQ(room->lastSender, room->keyhole.get());
    room->clear->sendTouchUpInside();
    EXPECT_EQ(room->clearTaps, 1);
    EXPECT_EQ(room->lastSender, room->clear.get());
    // A resolved selector keeps its name as well, next to its callback.
    EXPECT_EQ(room->keyhole->selectorName(), "onKeyhole");
    EXPECT_EQ(room->clear->selectorName(), "onClear");

    // Unresolved selectors leave the item without a handler but keep the name for scripts.
    auto* menu = dynamic_cast<Menu*>(room->getChildren()[2]);
    // Stops here if the child order changed, because the next line goes through this pointer.
    ASSERT_TRUE(menu);
    auto* stray = dynamic_cast<MenuItem*>(menu->getChildren()[1]);
    ASSERT_TRUE(stray);
    EXPECT_FALSE(stray->hasCallback());
    EXPECT_EQ(stray->selectorName(), "onNothing");
    EXPECT_TRUE(logged({"layout ccbi/room.ccbi:20:", "menu selector \"onNothing\" not resolved"}))
        << logText();
    auto* other = dynamic_cast<ControlButton*>(room->getChildren()[4]);
    ASSERT_TRUE(other);
    EXPECT_FALSE(other->hasTouchUpInside());
    // The door cannot show this, as its id and member are the same word. This button has the id
    // "other" and no member, so an empty name proves that the id is not used.
    EXPECT_EQ(other->getName(), "");  // ids are not names: scripts match members only
    EXPECT_TRUE(logged({"control selector \"onKeyhole\" not resolved"}));

    // Told once, after everything was bound.
    EXPECT_EQ(room->loaded, 1);
    // The room noted this inside the notification itself; looking at the fields now would not
    // prove the order.
    EXPECT_TRUE(room->boundWhenLoaded);
}

TEST_F(LayoutReaderTest, BuildsEachKindWithItsProperties) {
    RefPtr<TestRoom> room =
        dynamic_cast<TestRoom*>(reader->readNodeGraphFromFile("ccbi/room.ccbi"));
    ASSERT_TRUE(room);
    const auto& kids = room->getChildren();
    // The indexes below rely on this count. The label and the last sprite are children although
    // their members were not bound: a refused member does not remove its node.
    ASSERT_EQ(kids.size(), 6u);
    EXPECT_EQ(room->getTag(), -1);  // untagged

    auto* label = dynamic_cast<Label*>(kids[1]);
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "hello");
    EXPECT_EQ(label->getFontSize(), 30);

    auto* menu = dynamic_cast<Menu*>(kids[2]);
    auto* item = dynamic_cast<MenuItem*>(menu->getChildren()[0]);
    EXPECT_EQ(item->frameName(), "key.png");
    auto* selected = dynamic_cast<Sprite*>(item->getSelectedImage());
    ASSERT_TRUE(selected);
    EXPECT_EQ(selected->frameName(), "key_on.png");
    // Both percentages are taken of the whole screen: 640 * 0.5 = 320 and 1136 * 0.25 = 284.
    EXPECT_EQ(item->getPosition(), Vec2(320, 284));  // 50%, 25% of 640 x 1136

    auto* button = dynamic_cast<ControlButton*>(kids[3]);
    EXPECT_EQ(button->frameName(), "btn.png");
    ASSERT_TRUE(button->getBackgroundForState(ControlState::Highlighted));
    EXPECT_EQ(button->getBackgroundForState(ControlState::Highlighted)->frameName(), "btn_on.png");
    // The insets are written once for the button and are read back here from its normal
    // background.
    EXPECT_EQ(button->getBackgroundForState(ControlState::Normal)->getInsets().left, 4);
    EXPECT_EQ(button->getPreferredSize(), Size(120, 60));
    // The file says 10 10 from the bottom right corner, so x counts leftwards, 640 - 10 = 630, and
    // y counts upwards from the bottom.
    EXPECT_EQ(button->getPosition(), Vec2(630, 10));

    auto* picture = dynamic_cast<Sprite*>(kids[5]);
    ASSERT_TRUE(picture);
    // A sprite made from a picture file instead of an atlas frame reports the file's path as its
    // frame name.
    EXPECT_EQ(picture->frameName(), "pics/wall.png");
}

TEST_F(LayoutReaderTest, CornerPositionsFollowTheScreenHeight) {
    // 1280 x 2560 pixels: 640 x 1280 points.
    useFrame(1280, 2560);
    RefPtr<TestRoom> room =
        dynamic_cast<TestRoom*>(reader->readNodeGraphFromFile("ccbi/room.ccbi"));
    ASSERT_TRUE(room);
    // The file gives 200 down from the top, so y is 1280 - 200 = 1080. On the 1136 high screen of
    // the other tests the same line would give 936.
    EXPECT_EQ(room->door->getPosition(), Vec2(100, 1080));
    // The percentage follows the height too: 25% of 1280 is 320, where 1136 gave 284.
    EXPECT_EQ(room->keyhole->getPosition(), Vec2(320, 320));
}

TEST_F(LayoutReaderTest, MembersGoToTheGivenOwnerOnly) {
    writeFile("ccbi/plain.ccbi",
              "atlas atlas/test.plist\nclass TestRoom\n  sprite\n    member door\n    frame "
              "door_open.png\n"
              "  menu\n    menuitem\n      selector onKeyhole\n      normal key.png\n");
    // Owner and root are of the same class, so a binding that went to the wrong one would be
    // accepted and show up in its fields.
    RefPtr<TestRoom> owner = TestRoom::create();
    RefPtr<TestRoom> root =
        dynamic_cast<TestRoom*>(reader->readNodeGraphFromFile("ccbi/plain.ccbi", owner));
    ASSERT_TRUE(root);
    ASSERT_TRUE(owner->door);
    EXPECT_EQ(owner->door->frameName(), "door_open.png");
    EXPECT_FALSE(root->door);
    EXPECT_EQ(owner->menuAsked, std::vector<std::string>{"onKeyhole"});
    EXPECT_TRUE(root->menuAsked.empty());
    // Only the finish notice goes to both objects; members and selectors go to the owner alone.
    EXPECT_EQ(owner->loaded, 1);
    EXPECT_EQ(root->loaded, 1);
}

TEST_F(LayoutReaderTest, ReadLayoutKnowsExactlyOneClass) {
    // A plain pointer is enough, since the pool is not drained before its last use.
    TestRoom* room = readLayout<TestRoom>("ccbi/room.ccbi", "TestRoom");
    ASSERT_TRUE(room);
    EXPECT_TRUE(room->door);
    // Under another name the class is unknown to the fresh reader.
    Log::instance().clear();
    EXPECT_EQ(readLayout<TestRoom>("ccbi/room.ccbi", "OtherRoom"), nullptr);
    EXPECT_TRUE(logged({"layout ccbi/room.ccbi:2: unknown class \"TestRoom\""})) << logText();
}

TEST_F(LayoutReaderTest, BrokenFilesAreRefusedWithOneLineAndNothingLeaks) {
    // Warm the caches so that the counts below see only what the reads make.
    SpriteFrameCache::instance().addSpriteFramesWithFile("atlas/test.plist");
    TextureCache::instance().addImage("pics/wall.png");
    { RefPtr<Node> warm = reader->readNodeGraphFromFile("ccbi/room.ccbi"); }
    reader->readNodeGraphFromFile("ccbi/missing.ccbi");  // lets go of the warm read's timelines
    AutoreleasePool::instance().drain();

    std::string deep = "layer\n";
    for (int i = 1; i <= 40; ++i) deep += std::string(size_t(i), ' ') + "node\n";
    std::string roomText = kRoom;

    struct Case {
        std::string file, text, error;
    } cases[] = {
        {"ccbi/missing.ccbi", "", "layout ccbi/missing.ccbi: missing file"},
        {"ccbi/truncated.ccbi", roomText.substr(0, roomText.find("hello") + 3),
         "layout ccbi/truncated.ccbi:10: unterminated quoted text"},
        {"ccbi/cut.ccbi", roomText.substr(0, roomText.find("background normal btn")),
         "layout ccbi/cut.ccbi:22: controlbutton needs a normal background"},
        {"ccbi/kind.ccbi", "layer\n  sprite\n    frame key.png\n    font Serif\n",
         "layout ccbi/kind.ccbi:4: \"font\" is not a property of a sprite"},
        {"ccbi/unknownkind.ccbi", "layer\n  button\n",
         "layout ccbi/unknownkind.ccbi:2: unknown property or node kind"},
        {"ccbi/class.ccbi", "class Nobody\n", "layout ccbi/class.ccbi:1: unknown class \"Nobody\""},
        {"ccbi/frame.ccbi", "atlas atlas/test.plist\nlayer\n  sprite\n    frame nope.png\n",
         "layout ccbi/frame.ccbi:4: missing frame \"nope.png\""},
        {"ccbi/keyframe.ccbi",
         "atlas atlas/test.plist\nlayer\n  sprite s\n    frame cat1.png\ntimeline t\n  track s "
         "frame\n    0 cat9.png\n",
         "layout ccbi/keyframe.ccbi:7: missing frame \"cat9.png\""},
        {"ccbi/image.ccbi", "layer\n  menu\n    menuitem\n      normal image pics/none.png\n",
         "layout ccbi/image.ccbi:4: missing image \"pics/none.png\""},
        {"ccbi/atlas.ccbi", "atlas atlas/none.plist\nlayer\n",
         "layout ccbi/atlas.ccbi:1: missing atlas"},
        {"ccbi/huge.ccbi", "layer\n  pos 1 12345678901234567890\n", "layout ccbi/huge.ccbi:2: y"},
        {"ccbi/hugetag.ccbi", "layer\n  tag -99999999999\n", "layout ccbi/hugetag.ccbi:2: tag"},
        {"ccbi/deep.ccbi", deep, "layout ccbi/deep.ccbi:34: nesting deeper than 32 levels"},
        {"ccbi/big.ccbi", "layer\n" + std::string(2u << 20, ' '),
         "layout ccbi/big.ccbi: file larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        if (!c.text.empty()) writeFile(c.file, c.text);
        // Lines of the previous case would spoil the check for a single line.
        Log::instance().clear();
        // Taken after the file is written and right before the read, so a difference can only come
        // from the read.
        long before = Ref::liveCount();
        {
            Node* n = reader->readNodeGraphFromFile(c.file);
            EXPECT_EQ(n, nullptr) << c.file;
            // A failed read leaves no manager behind, neither its own nor one from an earlier
            // read.
            EXPECT_EQ(reader->getAnimationManager(), nullptr);
        }
        // Nodes built before the error may still wait in the pool. They have to go before the
        // count is compared, or they would look like leaks.
        AutoreleasePool::instance().drain();
        EXPECT_EQ(Ref::liveCount(), before) << c.file << " leaked";
        // A reverse search limited to position 0 finds the text only at the very start, which
        // makes this a prefix test.
        EXPECT_EQ(reader->lastError().rfind(c.error, 0), 0u)
            << c.file << ": " << reader->lastError();
        // Exactly one line, and it is the error.
        ASSERT_EQ(Log::instance().lines().size(), 1u) << c.file << "\n" << logText();
        EXPECT_EQ(Log::instance().lines()[0], reader->lastError());
    }
}

TEST_F(LayoutReaderTest, FilesReadAgainGiveWhatTheyHoldNow) {
    // Layouts and property lists are parsed once a file and kept; a file rewritten (here with
    // as many bytes, within the same instant) must not be built from its old parse.
    auto frameOf = [&](const char* file) -> std::string {
        // Holds the tree until the name has been copied into the returned string. "nothing" and
        // "no sprite" keep a refused file apart from a tree with an unexpected child.
        RefPtr<Node> root = reader->readNodeGraphFromFile(file);
        if (!root || root->getChildren().empty()) return "nothing";
        auto* s = dynamic_cast<Sprite*>(root->getChildren()[0]);
        return s ? s->frameName() : "no sprite";
    };
    writeFile("ccbi/one.ccbi", "atlas atlas/test.plist\nlayer\n  sprite\n    frame cat1.png\n");
    EXPECT_EQ(frameOf("ccbi/one.ccbi"), "cat1.png");
    EXPECT_EQ(frameOf("ccbi/one.ccbi"), "cat1.png") << "the kept parse builds a tree again";
    writeFile("ccbi/one.ccbi", "atlas atlas/test.plist\nlayer\n  sprite\n    frame cat2.png\n");
    EXPECT_EQ(frameOf("ccbi/one.ccbi"), "cat2.png");
    // The first four lines are still valid and name cat2.png, so a stale or partial parse would
    // answer "cat2.png" and not "nothing".
    writeFile("ccbi/one.ccbi", "atlas atlas/test.plist\nlayer\n  sprite\n    frame cat2.png\n  x");
    EXPECT_EQ(frameOf("ccbi/one.ccbi"), "nothing") << "a broken file is refused, not kept";
    EXPECT_FALSE(reader->lastError().empty());

    // The value is returned as a string of its own, so it does not depend on how long the shared
    // list lives.
    auto valueOf = [](const char* file) -> std::string {
        auto list = PlistValue::loadShared(file);
        return list ? (*list)["v"].asString() : "nothing";
    };
    // One-letter values give lists of equal length, so file size cannot tell "a" from "b".
    auto plist = [](const char* v) {
        return std::string("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>v</key>") +
               "<string>" + v + "</string></dict></plist>";
    };
    writeFile("lists/one.plist", plist("a"));
    EXPECT_EQ(valueOf("lists/one.plist"), "a");
    writeFile("lists/one.plist", plist("b"));
    EXPECT_EQ(valueOf("lists/one.plist"), "b");
    writeFile("lists/one.plist", "<plist version=\"1.0\"><dict><key>v</key>");
    EXPECT_EQ(valueOf("lists/one.plist"), "nothing");
    // A refusal must not stick either: once the file is whole again it is read again.
    writeFile("lists/one.plist", plist("c"));
    EXPECT_EQ(valueOf("lists/one.plist"), "c");
}
