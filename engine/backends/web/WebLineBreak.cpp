/*
 * Turns UTF-8 text into lines that fit a pixel width and makes the blank image they are drawn
 * into. The text is split at each '\n', and a paragraph that is too wide is decoded into
 * characters with byte ranges, then filled greedily, remembering the last allowed break. Widths
 * come from the caller's measuring function, so nothing here depends on a font.
 */
#include "web/WebLineBreak.h"

#include <algorithm>

namespace backends::text {

std::vector<Char> decodeUtf8(const std::string& s) {
    std::vector<Char> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        // The lead byte gives the length: 0xE3 >> 4 is 14, so three bytes. E3 81 82 then yields 3,
        // 1 and 2 in the payload bits, which is U+3042. A stray continuation byte counts as length
        // 1 and is marked bad below.
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        // A sequence cut off by the end of the string is taken byte by byte, each giving U+FFFD.
        if (i + len > s.size()) len = 1;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        bool bad = len == 1 && c >= 0x80;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xc0) != 0x80) {
                bad = true;
                // Only the bytes before the wrong one are used up, so that one is decoded afresh:
                // E3 41 42 gives U+FFFD, 'A', 'B'.
                len = k;
                break;
            }
            cp = (cp << 6) | (cc & 0x3f);
        }
        out.push_back({bad ? char32_t(0xfffd) : cp, i, i + len});
        i += len;
    }
    return out;
}

namespace {

bool isCjk(char32_t c) {
    return (c >= 0x2e80 && c <= 0x9fff) || (c >= 0xac00 && c <= 0xd7af) ||
           (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f) ||
           (c >= 0xff00 && c <= 0xffef) || (c >= 0x20000 && c <= 0x2fa1f);
}

// Characters a line must not start with (closing marks, small kana, the long vowel mark).
bool noLineStart(char32_t c) {
    static const char32_t list[] =
        U"、。，．・：；？！ー」』）】〉》〕］｝〟’”ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ!?,"
        U".:;)]}";
    // The array ends with the literal's terminating zero; the -1 keeps U+0000 from matching.
    return std::find(std::begin(list), std::end(list) - 1, c) != std::end(list) - 1;
}

// Characters a line must not end with (opening brackets and quotes).
bool noLineEnd(char32_t c) {
    static const char32_t list[] = U"「『（【〈《〔［｛〝‘“([{";
    return std::find(std::begin(list), std::end(list) - 1, c) != std::end(list) - 1;
}

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Also drops the '\r' that "\r\n" leaves behind. The ideographic space U+3000 is kept.
std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

// Breaks one paragraph (no '\n') into lines no wider than `width` where it can.
void wrapParagraph(const Measure& textWidth, const std::string& para, int width,
                   std::vector<std::string>& lines) {
    // A paragraph that fits stays whole, with its leading spaces. An empty one gives an empty
    // line, so blank lines in the text survive.
    if (width <= 0 || textWidth(para) <= width) {
        lines.push_back(trimRight(para));
        return;
    }
    std::vector<Char> chars = decodeUtf8(para);
    size_t start = 0;  // index into chars of the current line's first character
    while (start < chars.size()) {
        // Skip the spaces a break left at the start of a line.
        while (start < chars.size() && isSpace(chars[start].cp) && chars[start].cp != 0x3000)
            ++start;
        if (start >= chars.size()) break;
        size_t lastBreak = 0;  // a break before chars[lastBreak] (0 = none yet)
        size_t end = start + 1;
        for (; end <= chars.size(); ++end) {
            std::string candidate =
                para.substr(chars[start].begin, chars[end - 1].end - chars[start].begin);
            // Trailing spaces do not count towards the width. A line takes at least one character
            // however narrow the width is, so the loop always moves on.
            if (textWidth(trimRight(candidate)) > width && end - 1 > start) break;
            if (end < chars.size()) {
                char32_t prev = chars[end - 1].cp, next = chars[end].cp;
                // With a space next, the break waits until after it, so the space ends this line
                // and is trimmed there.
                bool opportunity =
                    isSpace(prev) || ((isCjk(prev) || isCjk(next)) && !isSpace(next));
                if (opportunity && !noLineStart(next) && !noLineEnd(prev)) lastBreak = end;
            }
        }
        if (end > chars.size()) {  // the rest fits
            lines.push_back(trimRight(para.substr(chars[start].begin)));
            break;
        }
        // With room for five equal characters, "ab cdef" breaks after the space into "ab" and
        // "cdef", while "abcdefg" has no opportunity and becomes "abcde" and "fg".
        size_t cut = lastBreak > start ? lastBreak : end - 1;  // no opportunity: break the word
        lines.push_back(
            trimRight(para.substr(chars[start].begin, chars[cut - 1].end - chars[start].begin)));
        start = cut;
    }
}

}  // namespace

void breakLines(const std::string& text, int width, const Measure& measure,
                std::vector<std::string>& lines) {
    lines.clear();
    size_t pos = 0;
    while (true) {
        size_t nl = text.find('\n', pos);
        std::string para = text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        wrapParagraph(measure, para, std::max(0, width), lines);
        // Tested after the paragraph is added, so "a\n" gives "a" and an empty line.
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
}

engine::Image blankTextImage(int wrapWidth, int widest, size_t lineCount, int skip, int height) {
    constexpr int kMaxImageSide = 8192;
    int w = wrapWidth > 0 ? wrapWidth : std::max(1, widest);
    // Three lines take two skips and one height.
    int h = int(lineCount - 1) * skip + height;
    w = std::min(w, kMaxImageSide);
    h = std::min(h, kMaxImageSide);
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 0);
    // Drawing the glyphs changes only alpha, so the colour must be white beforehand.
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
    return img;
}

}  // namespace backends::text
