// Every layout file of the built resource tree reads into a node tree with the real reader:
// its atlases load, its frames fit their textures, its pictures decode. (Members and selectors
// against the game's classes are the layout checker's part.)
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "FakeBackend.h"
#include "engine/Caches.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/LayoutParser.h"
#include "engine/Log.h"
#include "engine/Resources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Stands in for any custom class: takes every member, answers every selector.
class StandIn : public Layer, public MemberAssigner, public SelectorResolver {
  public:
    static StandIn* create() { return make<StandIn>(); }
    // Answering false would make the reader log the member as not taken, and the test below counts
    // a logged line as a failure.
    bool onAssignMember(Ref*, const char*, Node*) override { return true; }
    MenuCallback onResolveMenuSelector(Ref*, const char*) override {
        // An empty but real callback. Returning null would count as unresolved and be logged.
        return [](Ref*) {};
    }
    ControlCallback onResolveControlSelector(Ref*, const char*) override {
        return [](Ref*) {};
    }
};

// Width and height from a PNG's header, so that the fake backend decodes pictures at their size.
bool pngSize(const fs::path& p, int& w, int& h) {
    std::ifstream in(p, std::ios::binary);
    unsigned char head[24] = {};
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // chunk type, then 4 each for width and height. A shorter file gives false and leaves w and h
    // untouched.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    auto be32 = [&](int at) {
        // PNG stores the highest byte first: 0, 0, 2, 128 gives 2 * 256 + 128 = 640. The buffer is
        // unsigned so that bytes above 127 do not turn negative.
        return int(head[at]) << 24 | int(head[at + 1]) << 16 | int(head[at + 2]) << 8 |
               int(head[at + 3]);
    };
    w = be32(16);
    h = be32(20);
    return w > 0 && h > 0;
}

}  // namespace

TEST(LayoutResources, EveryLayoutFileReads) {
    const fs::path root = PURREL_RESOURCES;
    // Checked before the shared engine state is changed, so leaving here needs no restoring.
    if (!fs::is_directory(root / "ccbi")) FAIL() << "no built layout files in " << root;

    // Resources is shared by the whole process; the old root is put back at the end for the tests
    // that follow.
    std::string previousRoot = Resources::instance().root();
    Resources::instance().setRoot(root.string());
    // The director gets only the address of this backend, so it is detached again before the
    // function ends.
    enginetest::FakeBackend fake;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        int w = 0, h = 0;
        if (e.path().extension() == ".png" && pngSize(e.path(), w, h))
            fake.addImage(Resources::instance().fullPath(fs::relative(e.path(), root).string()), w,
                          h);
    }
    Director& d = Director::instance();
    d.reset();
    d.setBackend(&fake);
    Log::instance().setEcho(false);

    int files = 0;
    for (const auto& e : fs::directory_iterator(root / "ccbi")) {
        if (e.path().extension() != ".ccbi") continue;
        ++files;
        std::string rel = "ccbi/" + e.path().filename().string();
        std::optional<std::string> text = Resources::instance().read(rel);
        ASSERT_TRUE(text) << rel;
        layout::Document doc;
        layout::ParseError perr;
        // Parsed here separately from the reader, because the class names must be known and
        // registered before the reader can build the tree.
        ASSERT_TRUE(layout::parseLayout(*text, doc, perr))
            << rel << ":" << perr.line << ": " << perr.what;
        LoaderLibrary lib;
        layout::forEachNode(doc.root, [&](const layout::NodeSpec& n) {
            if (n.kind == "class") lib.registerClass<StandIn>(n.className);
        });
        // The library is declared before the reader and so outlives it.
        RefPtr<LayoutReader> reader = LayoutReader::create(&lib);
        Log::instance().clear();
        RefPtr<Node> built = reader->readNodeGraphFromFile(rel);
        EXPECT_TRUE(built) << reader->lastError();
        // Stricter than a successful read: a line logged without an error fails the test too.
        for (const std::string& line : Log::instance().lines())
            ADD_FAILURE() << rel << " logged: " << line;
        // A layout without a manager is accepted.
        if (AnimationManager* a = reader->getAnimationManager()) {
            for (const std::string& t : a->timelineNames()) {
                EXPECT_TRUE(a->runAnimationsForSequenceNamed(t)) << rel << " " << t;
                // One step to a second past the end, so the last keys are reached as well; a
                // timeline of 1 s is advanced by 2 s.
                a->tick(a->duration(t) + 1);
            }
        }
        built.reset();
        reader.reset();
        // Frees this file's tree before the next one is read and while its library still exists.
        AutoreleasePool::instance().drain();
    }
    // Without this, a folder holding no layouts would pass without checking anything.
    EXPECT_GT(files, 0);

    d.reset();
    SpriteFrameCache::instance().removeAll();
    TextureCache::instance().removeAll();
    AutoreleasePool::instance().drain();
    // Detached only after the caches and the pool are emptied, so that what they free goes while
    // the backend is still in place.
    d.setBackend(nullptr);
    Resources::instance().setRoot(previousRoot);
    Log::instance().setEcho(true);
}
