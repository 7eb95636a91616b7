// libFuzzer entry: any bytes through the layout parser. It must refuse or accept them without a
// crash, a hang or an allocation beyond the parser's limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/LayoutParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::layout::Document doc;
    engine::layout::ParseError err;
    bool ok = engine::layout::parseLayout(text, doc, err);
    // A refusal always says what; an accepted file always has its root and stays in bounds.
    if (!ok && err.what.empty()) std::abort();
    if (ok && (doc.root.kind.empty() || doc.nodeCount > engine::layout::kMaxNodes)) std::abort();
    return 0;
}
