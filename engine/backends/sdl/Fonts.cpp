/*
 * Chooses the font file for the game's texts and points the engine's font aliases at it.
 * systemCjkFont() asks fontconfig for one family in bold and accepts the answer only when family,
 * weight and face index fit. registerDefaultFonts() tries the system file, then the bundled names,
 * then whatever font lies in the tree's fonts folder. The aliases are shared engine state, changed
 * only once a file has been chosen.
 */
#include "sdl/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "engine/Label.h"
#include "engine/Log.h"

namespace backends {

namespace {
// What the build copies into the tree, newest name first.
const char* const kBundledFonts[] = {"fonts/NotoSansCJK.ttc", "fonts/NotoSansCJK-Bold.ttc"};
const char* const kGameFontNames[] = {"HiraKakuProN-W6", "default"};
const char* const kFamily = "Noto Sans CJK JP";

bool isFile(const std::filesystem::path& p) {
    // With an error code given, a path that is missing or cannot be examined yields false instead
    // of an exception.
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// True when one of the match's family names is ours (fontconfig falls back to any font).
bool hasFamily(FcPattern* match) {
    FcChar8* family = nullptr;
    // A font may carry several family names, so the index runs until fontconfig has no more.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i)
        if (std::strcmp(reinterpret_cast<const char*>(family), kFamily) == 0) return true;
    return false;
}
}  // namespace

std::string systemCjkFont() {
    // A configuration of its own, so destroying it below does not touch fontconfig's current one.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return "";
    std::string found;
    FcPattern* want = FcPatternCreate();
    FcPatternAddString(want, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFamily));
    FcPatternAddInteger(want, FC_WEIGHT, FC_WEIGHT_BOLD);
    // Fontconfig requires both substitutions before FcFontMatch.
    FcConfigSubstitute(config, want, FcMatchPattern);
    FcDefaultSubstitute(want);
    FcResult result = FcResultNoMatch;
    if (FcPattern* match = FcFontMatch(config, want, &result)) {
        FcChar8* file = nullptr;
        // These stay 0 when the match lacks the property: a missing weight is then refused, a
        // missing index taken as the first face.
        int weight = 0, index = 0;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The text backend opens a collection's first face, which must be the one asked for.
        if (hasFamily(match) && weight >= FC_WEIGHT_BOLD && index == 0 &&
            FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file)
            found = reinterpret_cast<const char*>(file);
        // The file name belongs to the match, so it had to be copied into found before this.
        FcPatternDestroy(match);
    }
    FcPatternDestroy(want);
    FcConfigDestroy(config);
    return isFile(found) ? found : "";
}

std::string registerDefaultFonts(const std::string& resourceRoot, const std::string& systemFont) {
    namespace fs = std::filesystem;
    std::string chosen;
    if (!systemFont.empty() && isFile(systemFont)) chosen = systemFont;
    // The first name that exists wins, as later ones are tried only while chosen is empty. The
    // relative name is stored, not the joined path.
    for (const char* f : kBundledFonts)
        if (chosen.empty() && isFile(fs::path(resourceRoot) / f)) chosen = f;
    if (chosen.empty()) {
        // Any other font the tree carries, in name order so the choice is stable.
        std::vector<std::string> found;
        // A missing fonts folder sets this error and gives an empty loop instead of throwing.
        std::error_code ec;
        for (auto& e : fs::directory_iterator(fs::path(resourceRoot) / "fonts", ec)) {
            std::string ext = e.path().extension().string();
            // Lower-cased so that an extension written ".TTF" counts too.
            std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
            if (e.is_regular_file(ec) && (ext == ".ttc" || ext == ".ttf" || ext == ".otf"))
                found.push_back("fonts/" + e.path().filename().string());
        }
        std::sort(found.begin(), found.end());
        if (!found.empty()) chosen = found.front();
    }
    if (chosen.empty()) {
        ENGINE_WARN("fonts: no %s on the system and no font below %s/fonts", kFamily,
                    resourceRoot.c_str());
        return "";
    }
    ENGINE_LOG("fonts: the game's texts use %s", chosen.c_str());
    for (const char* name : kGameFontNames) engine::FontAliases::instance().set(name, chosen);
    return chosen;
}

}  // namespace backends
