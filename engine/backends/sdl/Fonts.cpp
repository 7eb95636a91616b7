#include "sdl/Fonts.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/Label.h"
#include "engine/Log.h"

namespace backends {

const char* const kSystemCjkFont = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc";

namespace {
// What the build copies into the tree, newest name first.
const char* const kBundledFonts[] = {"fonts/NotoSansCJK.ttc", "fonts/NotoSansCJK-Bold.ttc"};
const char* const kGameFontNames[] = {"HiraKakuProN-W6", "default"};

bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}
}  // namespace

std::string registerDefaultFonts(const std::string& resourceRoot) {
    namespace fs = std::filesystem;
    std::string chosen;
    for (const char* f : kBundledFonts)
        if (chosen.empty() && isFile(fs::path(resourceRoot) / f)) chosen = f;
    if (chosen.empty()) {
        // Any other font the tree carries, in name order so the choice is stable.
        std::vector<std::string> found;
        std::error_code ec;
        for (auto& e : fs::directory_iterator(fs::path(resourceRoot) / "fonts", ec)) {
            std::string ext = e.path().extension().string();
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            if (e.is_regular_file(ec) && (ext == ".ttc" || ext == ".ttf" || ext == ".otf"))
                found.push_back("fonts/" + e.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        if (!found.empty()) chosen = found.front();
        else if (isFile(kSystemCjkFont)) chosen = kSystemCjkFont;
    }
    if (chosen.empty()) {
        ENGINE_WARN("fonts: no font below %s/fonts and no %s", resourceRoot.c_str(),
                   kSystemCjkFont);
        return "";
    }
    for (const char* name : kGameFontNames) engine::FontAliases::instance().set(name, chosen);
    return chosen;
}

}  // namespace backends
