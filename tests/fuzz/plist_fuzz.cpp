// libFuzzer entry: any bytes as a property list, through every reader of one: the guarded
// parser itself (and its own output read back), the sprite-frame atlas reader and the hint
// list's lookups as the hint view does them. None may crash, hang or leak.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzWorld.h"
#include "engine/Plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    fuzzworld::drawing();

    if (auto v = engine::PlistValue::parse(bytes)) {
        // What we write we can read again.
        if (!engine::PlistValue::parse(v->toXml())) std::abort();
        // The hint view: an entry a stage, two strings in it.
        for (int stage : {1, 7, 20, -1, -5}) {
            const engine::PlistValue& entry = (*v)[std::to_string(stage)];
            (void)entry["normal-hint"].asString("?");
            (void)entry["extreme-hint"].asString("?");
        }
    }

    // The atlas reader, with a texture beside it so that it reads every frame.
    const auto res = fuzzworld::folder() / "res";
    fuzzworld::writeFile(res / "atlas/fuzz.plist", bytes);
    fuzzworld::writeFile(res / "atlas/fuzz.png", "any bytes: the fake backend decodes every file");
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlas/fuzz.plist",
                                                                 "atlas/fuzz.png");
    engine::SpriteFrameCache::instance().addSpriteFramesWithFile("atlas/fuzz.plist");
    fuzzworld::settle();
    return 0;
}
