#pragma once
// The font the text and scene references were drawn with: the system's Noto Sans CJK JP Bold,
// found through fontconfig once.
#include <string>

#include "sdl/Fonts.h"

inline const std::string& cjkFont() {
    static const std::string font = backends::systemCjkFont();
    return font;
}

/// In a test's set-up: a missing font is a failure naming the package, not a skip.
#define ASSERT_CJK_FONT()           \
    ASSERT_FALSE(cjkFont().empty()) \
        << "no Noto Sans CJK JP Bold through fontconfig: install fonts-noto-cjk"
