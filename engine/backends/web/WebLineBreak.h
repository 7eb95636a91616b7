#pragma once
// Where text breaks into lines in the browser, and the image a block of lines is drawn into.
// The desktop breaks by the Unicode rules through a system library that the browser build does
// not have; these rules agree with it on the game's texts: at each '\n', and greedily to a width
// between words, and between any two CJK characters except before closing punctuation, small
// kana or the long vowel mark, or after opening brackets; a word wider than the line is cut.
// Widths come from the font (WebText).
#include <functional>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace backends::text {

/// One decoded character: its code point and where its bytes lie (bad bytes give U+FFFD).
struct Char {
    char32_t cp;
    size_t begin, end;
};
std::vector<Char> decodeUtf8(const std::string& s);

/// Width in pixels of a run of text, as the font lays it out.
using Measure = std::function<int(const std::string&)>;

/// Replaces `lines` with the lines of `text` at `width` pixels (0 = only at '\n'); trailing
/// spaces are dropped from each line.
void breakLines(const std::string& text, int width, const Measure& measure,
                std::vector<std::string>& lines);

/// The white, fully transparent image for `lineCount` lines `skip` pixels apart, the last one
/// `height` high: `wrapWidth` wide (or the widest line's width when 0), at most 8192 a side.
engine::Image blankTextImage(int wrapWidth, int widest, size_t lineCount, int skip, int height);

}  // namespace backends::text
