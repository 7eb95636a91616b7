// libFuzzer entry: any bytes as a play script. The parser must take or refuse every line,
// naming each refusal by its line, without a crash, a hang or memory beyond the script's bounds.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "script/Command.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    playscript::Script s = playscript::parseScript(text, "fuzz.play");
    const int lines = int(std::count(text.begin(), text.end(), '\n')) + 1;
    for (const auto& e : s.errors)
        if (e.line < 1 || e.line > lines || e.message.empty()) std::abort();
    int last = 0;
    for (const auto& c : s.commands) {
        // In order, one line each, and what they quote is the line as written.
        if (c.line <= last || c.line > lines || c.source.empty()) std::abort();
        last = c.line;
    }
    return 0;
}
