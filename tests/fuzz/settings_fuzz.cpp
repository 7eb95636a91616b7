// libFuzzer entry: any bytes as the saved settings file. Loading must never crash or hang; a
// file it cannot read is kept whole under its set-aside name, and every value it does read is
// an int or a bool.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzWorld.h"
#include "engine/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto dir = fuzzworld::folder() / "save";
    std::filesystem::remove_all(dir);
    fuzzworld::writeFile(dir / "settings.plist", bytes);

    engine::Settings s;
    s.setSaveDirectory(dir.string());
    if (!s.setAsideFile().empty()) {
        // Set aside: the copy holds exactly what was there, and the store starts empty.
        std::ifstream in(s.setAsideFile(), std::ios::binary);
        const std::string kept((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
        if (kept != bytes || s.has("ud_suzu_count") ||
            std::filesystem::exists(dir / "settings.plist"))
            std::abort();
    }
    // Whatever was read comes back as numbers without trouble.
    (void)s.getInteger("ud_suzu_count");
    (void)s.getBool("ud_special_clear_stage_1");
    engine::Log::instance().clear();
    return 0;
}
