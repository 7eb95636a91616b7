/*
 * Draws text with stb_truetype into white images whose alpha is the glyphs' coverage. A request's
 * font is opened once and kept, its text is broken into lines with widths measured from that font,
 * and each line is then drawn glyph by glyph with the same advances and kerning. Measuring and
 * drawing have to stay in step, or lines would overrun the width they were broken for.
 */
#include "web/WebText.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Label.h"
#include "engine/Log.h"
#include "web/WebLineBreak.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace backends {

namespace {
constexpr int kMaxPixelSize = 512;
constexpr int kMaxImageSide = 8192;
}  // namespace

// `info` points into `bytes`, so the bytes must stay unchanged for as long as the face is used.
struct WebText::Face {
    std::vector<unsigned char> bytes;
    stbtt_fontinfo info{};
    int ascent = 0, descent = 0, lineGap = 0;  // font units
    std::map<char32_t, int> glyphs;

    // Returns 0, the font's glyph for missing characters, when there is none. That answer is
    // cached as well, so the search and the warning are not repeated.
    int glyph(char32_t cp) {
        auto it = glyphs.find(cp);
        if (it != glyphs.end()) return it->second;
        int g = stbtt_FindGlyphIndex(&info, int(cp));
        // Once per character: the page's font holds only the characters the game draws, so a
        // missing one is a text that was not foreseen (the browser test looks for this line).
        if (!g && cp >= 0x20 && cp != 0x7F)
            ENGINE_WARN("fonts: no glyph for U+%04X in the page's font", unsigned(cp));
        glyphs[cp] = g;
        return g;
    }
};

std::string WebText::registerBundledFont(const std::string& resourceRoot) {
    namespace fs = std::filesystem;
    // With an error code, a missing fonts folder gives an empty listing rather than an exception.
    std::error_code ec;
    std::string chosen;
    for (const char* f :
         {"fonts/NotoSansCJK-subset.otf", "fonts/NotoSansCJK.ttc", "fonts/NotoSansCJK-Bold.ttc"})
        if (chosen.empty() && fs::is_regular_file(fs::path(resourceRoot) / f, ec)) chosen = f;
    if (chosen.empty()) {
        std::vector<std::string> found;
        for (auto& e : fs::directory_iterator(fs::path(resourceRoot) / "fonts", ec)) {
            std::string ext = e.path().extension().string();
            if (e.is_regular_file(ec) && (ext == ".ttc" || ext == ".ttf" || ext == ".otf"))
                found.push_back("fonts/" + e.path().filename().string());
        }
        // Directory order is not specified; sorting makes the choice the same on every run.
        std::sort(found.begin(), found.end());
        if (!found.empty()) chosen = found.front();
    }
    if (chosen.empty()) {
        ENGINE_WARN("fonts: no font below %s/fonts; text will not show", resourceRoot.c_str());
        return "";
    }
    for (const char* name : {"HiraKakuProN-W6", "default"})
        engine::FontAliases::instance().set(name, chosen);
    return chosen;
}

WebText::WebText() = default;
WebText::~WebText() = default;

// Failed paths are remembered too, so a bad font is read and warned about once, not for each text.
// The pointer belongs to faces_ and stays valid while the entry is there.
WebText::Face* WebText::face(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = faces_.find(path); it != faces_.end()) return it->second.get();
    if (failed_.count(path)) return nullptr;
    auto f = std::make_unique<Face>();
    std::ifstream in(path, std::ios::binary);
    if (in) f->bytes.assign(std::istreambuf_iterator<char>(in), {});
    // Index 0 takes the first font of a collection file. An unreadable or empty file becomes -1
    // and fails like a broken font.
    const int offset = f->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->bytes.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&f->info, f->bytes.data(), offset)) {
        ENGINE_WARN("cannot open font %s", path.c_str());
        failed_[path] = true;
        return nullptr;
    }
    stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->lineGap);
    Face* raw = f.get();
    faces_[path] = std::move(f);
    return raw;
}

// A size that is not finite becomes 24. Others are rounded and held to 1 to 512, so 15.5 gives 16
// and 0 gives 1.
static int pixelSizeOf(const engine::TextRequest& req) {
    float s = std::isfinite(req.pixelSize) ? req.pixelSize : 24.0f;
    return std::clamp(int(std::lround(s)), 1, kMaxPixelSize);
}

// Fails only when the font cannot be opened, and then leaves `out` alone.
bool WebText::render(const engine::TextRequest& req, engine::Image& out) {
    Face* f = face(req.fontPath);
    if (!f) return false;
    // Empty text gives a single transparent pixel, so the image still has a valid size.
    if (req.text.empty()) {
        out.width = out.height = 1;
        out.rgba.assign(4, 0);
        return true;
    }
    // The pixel size is that of the em square, not the height from ascent to descent.
    const float scale = stbtt_ScaleForMappingEmToPixels(&f->info, float(pixelSizeOf(req)));

    // Pen advance of a run, in pixels (fractional), with kerning between neighbours.
    auto advance = [&](const std::string& s) {
        float x = 0;
        int prev = -1;
        for (const auto& c : text::decodeUtf8(s)) {
            int g = f->glyph(c.cp);
            if (prev >= 0) x += scale * float(stbtt_GetGlyphKernAdvance(&f->info, prev, g));
            int adv = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&f->info, g, &adv, &lsb);
            x += scale * float(adv);
            prev = g;
        }
        return x;
    };
    // Rounded up, so the fraction of a pixel at the end of a line still has room.
    auto width = [&](const std::string& s) { return int(std::ceil(advance(s))); };

    std::vector<std::string> lines;
    text::breakLines(req.text, std::max(0, req.wrapWidth), width, lines);

    const int ascent = int(std::ceil(float(f->ascent) * scale));
    // The descent is normally negative, so subtracting it adds: 880 - (-120) is 1000 font units.
    // Line spacing below adds the font's line gap to this.
    const int height = std::max(1, int(std::ceil(float(f->ascent - f->descent) * scale)));
    const int skip =
        std::max(1, int(std::ceil(float(f->ascent - f->descent + f->lineGap) * scale)));
    int widest = 0;
    for (auto& l : lines) widest = std::max(widest, width(l));
    engine::Image img = text::blankTextImage(req.wrapWidth, widest, lines.size(), skip, height);
    const int w = img.width, h = img.height;

    std::vector<unsigned char> glyphPixels;
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const int lineW = width(lines[i]);
        int x0 = 0;
        // In an image 200 wide, a line of 150 starts at 25 when centred and at 50 when
        // right-aligned. A line wider than the image gets a negative start and is clipped.
        if (req.align == engine::TextAlign::Center)
            x0 = (w - lineW) / 2;
        else if (req.align == engine::TextAlign::Right)
            x0 = w - lineW;
        const int baseline = int(i) * skip + ascent;
        float pen = float(x0);
        int prev = -1;
        for (const auto& c : text::decodeUtf8(lines[i])) {
            int g = f->glyph(c.cp);
            if (prev >= 0) pen += scale * float(stbtt_GetGlyphKernAdvance(&f->info, prev, g));
            prev = g;
            int adv = 0, lsb = 0;
            stbtt_GetGlyphHMetrics(&f->info, g, &adv, &lsb);
            // The glyph is rasterised at the pen's fraction of a pixel and placed at its whole
            // part: a pen at 10.3 gives shift 0.3 and column 10. floor keeps the fraction from 0
            // up to 1 for negative positions too.
            const float shift = pen - std::floor(pen);
            int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
            stbtt_GetGlyphBitmapBoxSubpixel(&f->info, g, scale, scale, shift, 0, &bx0, &by0, &bx1,
                                            &by1);
            const int gw = bx1 - bx0, gh = by1 - by0;
            // A space has an empty box: nothing is drawn, but the pen still moves on below.
            if (gw > 0 && gh > 0 && gw <= kMaxImageSide && gh <= kMaxImageSide) {
                glyphPixels.assign(size_t(gw) * gh, 0);
                stbtt_MakeGlyphBitmapSubpixel(&f->info, glyphPixels.data(), gw, gh, gw, scale,
                                              scale, shift, 0, g);
                // The box is relative to pen and baseline with y growing downwards, so by0 is
                // negative for the parts above the baseline.
                const int ox = int(std::floor(pen)) + bx0, oy = baseline + by0;
                for (int y = 0; y < gh; ++y) {
                    const int dy = oy + y;
                    if (dy < 0 || dy >= h) continue;
                    for (int x = 0; x < gw; ++x) {
                        const int dx = ox + x;
                        if (dx < 0 || dx >= w) continue;
                        const unsigned a = glyphPixels[size_t(y) * gw + x];
                        if (!a) continue;
                        uint8_t& da = img.rgba[(size_t(dy) * w + dx) * 4 + 3];
                        // Coverage 128 over 128 gives 128 + 128 * 127 / 255 = 191. The result
                        // cannot pass 255, and overlapping edges do not erase each other.
                        da = uint8_t(a + da * (255 - a) / 255);  // glyphs may touch: lay "over"
                    }
                }
            }
            pen += scale * float(adv);
        }
    }
    out = std::move(img);
    return true;
}

}  // namespace backends
