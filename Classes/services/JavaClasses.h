#pragma once
// Class paths of the Android side's Java classes that the native bridges call.

namespace javaclass {
constexpr const char* ACTIVITY =
    "jp/tolv/escape/purrel/Tabbyvault";  // banners, icons, review, analytics
constexpr const char* GAMEFEAT = "jp/tolv/escape/purrel/GameFeat";    // recommendation wall
constexpr const char* METAPS = "jp/tolv/escape/purrel/Metaps";        // offer wall
constexpr const char* AIDPLUGIN = "jp/tolv/escape/purrel/AidPlugin";  // dialog advertisement
}  // namespace javaclass
