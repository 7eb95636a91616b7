#pragma once
// The font names the game uses, pointed at the CJK font the build copies into the resource tree.
#include <string>

namespace backends {

/// The system copy of the bundled font, used when a resource tree lacks it.
extern const char* const kSystemCjkFont;

/// Points the aliases "HiraKakuProN-W6" and "default" at the bundled CJK font below
/// `resourceRoot` (fonts/NotoSansCJK.ttc, or fonts/NotoSansCJK-Bold.ttc; relative, so it follows
/// Resources' root), else at any font in its fonts/ folder, else at the system copy. Returns the path chosen ("" when none exists; the aliases are
/// then left as they were).
std::string registerDefaultFonts(const std::string& resourceRoot);

}  // namespace backends
