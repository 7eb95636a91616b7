// libFuzzer entry: any bytes as a layout file, through the whole reader (parse, nodes, members,
// selectors, timelines run for a moment). It must build a tree or refuse with a message, never
// crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzWorld.h"
#include "engine/Layer.h"
#include "engine/Layout.h"

namespace {

// Takes every member and resolves every selector, so that the reader goes down every path.
class AnyLayer : public engine::Layer,
                 public engine::MemberAssigner,
                 public engine::SelectorResolver {
  public:
    static AnyLayer* create() { return engine::make<AnyLayer>(); }
    // Returning true tells the reader that the member was taken.
    bool onAssignMember(engine::Ref*, const char*, engine::Node*) override { return true; }
    engine::MenuCallback onResolveMenuSelector(engine::Ref*, const char*) override {
        return [](engine::Ref*) {};
    }
    engine::ControlCallback onResolveControlSelector(engine::Ref*, const char*) override {
        return [](engine::Ref*) {};
    }
};

}  // namespace

// Each input runs against the same small atlas, then its nodes and caches are dropped. An abort is
// how a broken promise of the reader reaches libFuzzer as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built with an explicit size because the data has no terminator and may contain zero bytes.
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Must come before the atlas is loaded: it sets the resource root against which the relative
    // paths below resolve.
    fuzzworld::drawing();
    const auto res = fuzzworld::folder() / "res";
    // Static, so the files are written once per process; settle() empties the caches but leaves
    // the disk alone.
    static const bool atlas = [&] {
        std::string xml =
            "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key><dict>";
        int x = 0;
        for (const char* f : {"room_a_catdoor1.png", "room_a_key1.png", "ui/clear.png",
                              "ui/clear_on.png", "cat1.png", "cat2.png", "btn.png", "btn_on.png"}) {
            xml += std::string("<key>") + f + "</key><dict><key>frame</key><string>{{" +
                   std::to_string(x) +
                   ",0},{30,30}}</string><key>offset</key><string>{0,0}</string><key>rotated</"
                   "key><false/>"
                   "<key>sourceSize</key><string>{30,30}</string></dict>";
            // Frames sit side by side: eight of 30 pixels end at 240, inside the fake backend's
            // 256 pixel wide image.
            x += 30;
        }
        xml +=
            "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
            "<key>textureFileName</key><string>default.png</string></dict></dict></plist>";
        fuzzworld::writeFile(res / "ccbResources/default.plist", xml);
        fuzzworld::writeFile(res / "ccbResources/default.png", "picture");
        fuzzworld::writeFile(res / "ccbResources/bg/room_a.png", "picture");
        return true;
    }();
    (void)atlas;
    // Repeated for each input because settle() removes the sprite frames at the end of the
    // previous one.
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/default.plist");

    engine::LoaderLibrary lib;
    for (const char* cls : {"Trick1A", "Trick3A", "Room", "Top", "StageUi", "HintView"})
        lib.registerClass<AnyLayer>(cls);
    engine::RefPtr<engine::LayoutReader> reader = engine::LayoutReader::create(&lib);
    engine::Node* root = reader->readNodeGraphFromString(text, "fuzz");
    if (root) {
        // A returned tree and an error message exclude each other; a tree with an error counts as
        // a failure.
        if (!reader->lastError().empty()) std::abort();
        if (engine::AnimationManager* a = reader->getAnimationManager())
            for (const std::string& t : a->timelineNames()) {
                a->runAnimationsForSequenceNamed(t);
                a->tick(0.5f);
                // A small step followed by a huge one takes the timeline through a partial advance
                // and a very long jump.
                a->tick(5000.0f);
            }
    } else if (reader->lastError().empty()) {
        std::abort();  // a refusal always says why
    }
    // Lets go of the reader before settle() drains the pool and empties the caches, so nothing of
    // this input is held through it.
    reader = nullptr;
    fuzzworld::settle();
    return 0;
}
