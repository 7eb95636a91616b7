#pragma once
// The font names the game uses, pointed at its CJK font: the system's copy when fontconfig knows
// one, else the copy the build puts into the resource tree.
#include <string>

namespace backends {

/// The system's Noto Sans CJK JP in bold (the cut the bundled copy is), as fontconfig finds it;
/// "" when the system has none (fontconfig always offers some font: only that family counts).
std::string systemCjkFont();

/// Points the aliases "HiraKakuProN-W6" and "default" at the game's font: `systemFont` when it
/// is a file, else the bundled font below `resourceRoot` (fonts/NotoSansCJK.ttc, or
/// fonts/NotoSansCJK-Bold.ttc; relative, so it follows Resources' root), else any font in its
/// fonts/ folder. Returns the path chosen ("" when none exists; the aliases are then left as
/// they were, with a warning).
std::string registerDefaultFonts(const std::string& resourceRoot,
                                 const std::string& systemFont = systemCjkFont());

}  // namespace backends
