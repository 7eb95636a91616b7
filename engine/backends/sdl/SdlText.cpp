#include "sdl/SdlText.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <linebreak.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"

namespace backends {

namespace {

constexpr int kMaxPixelSize = 512;
constexpr int kMaxImageSide = 8192;

// One decoded character: its code point and where its bytes lie.
struct Char {
    char32_t cp;
    size_t begin, end;
};

std::vector<Char> decodeUtf8(const std::string& s) {
    std::vector<Char> out;
    size_t i = 0;
    while (i < s.size()) {
        unsigned char c = s[i];
        size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        if (i + len > s.size()) len = 1;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1f) : len == 3 ? (c & 0x0f) : (c & 0x07);
        bool bad = len == 1 && c >= 0x80;
        for (size_t k = 1; k < len; ++k) {
            unsigned char cc = s[i + k];
            if ((cc & 0xc0) != 0x80) {
                bad = true;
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

bool isSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

int textWidth(TTF_Font* f, const std::string& s) {
    if (s.empty()) return 0;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
    return s;
}

// Small kana and the prolonged sound mark (line-break class CJ). The library treats them as
// ideographs (normal line breaking); the game's texts break strictly, the tailoring UAX #14
// allows for Japanese: they never open a line.
bool conditionalJapaneseStarter(char32_t c) {
    static const char32_t list[] = U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶーｧｨｩｪｫｬｭｮｯｰ";
    return std::find(std::begin(list), std::end(list) - 1, c) != std::end(list) - 1 ||
           (c >= 0x31f0 && c <= 0x31ff);  // small katakana for Ainu
}

// Where a line may break, by the Unicode line breaking rules (UAX #14, Japanese, strict): after
// spaces, between ideographs and kana, never before closing marks, small kana or the long vowel
// mark, never after opening brackets. brks[i] says whether a line may break after the byte at i.
std::vector<char> breakOpportunities(const std::string& para, const std::vector<Char>& chars) {
    static const bool ready = [] {
        init_linebreak();
        return true;
    }();
    (void)ready;
    // Bytes the library does not reach (a broken sequence) stay unbreakable.
    std::vector<char> brks(para.size(), LINEBREAK_NOBREAK);
    if (!para.empty())
        set_linebreaks_utf8(reinterpret_cast<const utf8_t*>(para.data()), para.size(), "ja",
                            brks.data());
    for (size_t i = 1; i < chars.size(); ++i)
        if (conditionalJapaneseStarter(chars[i].cp)) brks[chars[i - 1].end - 1] = LINEBREAK_NOBREAK;
    return brks;
}

// Breaks one paragraph (no '\n') into lines no wider than `width` where it can.
void wrapParagraph(TTF_Font* f, const std::string& para, int width,
                   std::vector<std::string>& lines) {
    if (width <= 0 || textWidth(f, para) <= width) {
        lines.push_back(trimRight(para));
        return;
    }
    std::vector<Char> chars = decodeUtf8(para);
    std::vector<char> brks = breakOpportunities(para, chars);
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
            if (textWidth(f, trimRight(candidate)) > width && end - 1 > start) break;
            if (end < chars.size() && brks[chars[end - 1].end - 1] == LINEBREAK_ALLOWBREAK)
                lastBreak = end;
        }
        if (end > chars.size()) {  // the rest fits
            lines.push_back(trimRight(para.substr(chars[start].begin)));
            break;
        }
        size_t cut = lastBreak > start ? lastBreak : end - 1;  // no opportunity: break the word
        lines.push_back(
            trimRight(para.substr(chars[start].begin, chars[cut - 1].end - chars[start].begin)));
        start = cut;
    }
}

}  // namespace

TextRenderer::TextRenderer() {
    ready_ = TTF_Init() == 0;
    if (!ready_) ENGINE_WARN("text library: %s", TTF_GetError());
}

TextRenderer::~TextRenderer() {
    for (auto& [path, open] : fonts_) TTF_CloseFont(open.font);
    if (ready_) TTF_Quit();
}

TTF_Font* TextRenderer::font(const std::string& path, int pixelSize) {
    if (!ready_ || path.empty()) return nullptr;
    OpenFont* open = nullptr;
    if (auto it = fonts_.find(path); it != fonts_.end()) {
        open = &it->second;
    } else {
        if (failed_.count(path)) return nullptr;
        // Collections (.ttc) hold several faces; the first is the one we ship for.
        TTF_Font* f = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
        if (!f) {
            ENGINE_WARN("cannot open font %s: %s", path.c_str(), TTF_GetError());
            failed_.insert(path);
            return nullptr;
        }
        open = &fonts_.emplace(path, OpenFont{f, pixelSize}).first->second;
    }
    // One face a file, set to each size as it is asked for (a face of a large CJK font holds
    // a good part of a MiB; the game asks for a dozen sizes).
    if (open->pixelSize != pixelSize) {
        if (TTF_SetFontSize(open->font, pixelSize) != 0) {
            ENGINE_WARN("cannot size font %s to %d pixels: %s", path.c_str(), pixelSize,
                        TTF_GetError());
            open->pixelSize = 0;  // unknown now: sized again next time
            return nullptr;
        }
        open->pixelSize = pixelSize;
    }
    return open->font;
}

static int pixelSizeOf(const engine::TextRequest& req) {
    float s = std::isfinite(req.pixelSize) ? req.pixelSize : 24.0f;
    return std::clamp(int(std::lround(s)), 1, kMaxPixelSize);
}

bool TextRenderer::layoutLines(const engine::TextRequest& req, std::vector<std::string>& lines) {
    TTF_Font* f = font(req.fontPath, pixelSizeOf(req));
    if (!f) return false;
    lines.clear();
    size_t pos = 0;
    while (true) {
        size_t nl = req.text.find('\n', pos);
        std::string para =
            req.text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos);
        wrapParagraph(f, para, std::max(0, req.wrapWidth), lines);
        if (nl == std::string::npos) break;
        pos = nl + 1;
    }
    return true;
}

bool TextRenderer::render(const engine::TextRequest& req, engine::Image& out) {
    TTF_Font* f = font(req.fontPath, pixelSizeOf(req));
    if (!f) return false;
    if (req.text.empty()) {
        out.width = out.height = 1;
        out.rgba.assign(4, 0);
        return true;
    }
    std::vector<std::string> lines;
    layoutLines(req, lines);

    const int skip = std::max(1, TTF_FontLineSkip(f));
    const int height = std::max(1, TTF_FontHeight(f));
    std::vector<int> widths;
    int widest = 0;
    for (auto& l : lines) {
        widths.push_back(textWidth(f, l));
        widest = std::max(widest, widths.back());
    }
    int w = req.wrapWidth > 0 ? req.wrapWidth : std::max(1, widest);
    int h = int(lines.size() - 1) * skip + height;
    w = std::min(w, kMaxImageSide);
    h = std::min(h, kMaxImageSide);

    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 0);
    for (size_t i = 0; i < img.rgba.size(); i += 4)
        img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;

    const SDL_Color white{255, 255, 255, 255};
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[i].c_str(), white);
        if (!s) {
            ENGINE_WARN("cannot lay out text line: %s", TTF_GetError());
            continue;
        }
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        if (!argb) continue;
        int x0 = 0;
        if (req.align == engine::TextAlign::Center)
            x0 = (w - argb->w) / 2;
        else if (req.align == engine::TextAlign::Right)
            x0 = w - argb->w;
        int y0 = int(i) * skip;
        SDL_LockSurface(argb);
        for (int y = 0; y < argb->h; ++y) {
            int dy = y0 + y;
            if (dy < 0 || dy >= h) continue;
            auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<const uint8_t*>(argb->pixels) + size_t(y) * argb->pitch);
            for (int x = 0; x < argb->w; ++x) {
                int dx = x0 + x;
                if (dx < 0 || dx >= w) continue;
                uint32_t a = row[x] >> 24;
                if (!a) continue;
                uint8_t& da = img.rgba[(size_t(dy) * w + dx) * 4 + 3];
                da = uint8_t(a + da * (255 - a) / 255);  // lines may touch: lay "over"
            }
        }
        SDL_UnlockSurface(argb);
        SDL_FreeSurface(argb);
    }
    out = std::move(img);
    return true;
}

}  // namespace backends
