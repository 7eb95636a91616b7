/*
 * Answers size questions without drawing: pictures are measured from their file headers, text by
 * arithmetic on its characters, and textures carry only a width and height. Images come back with
 * empty rgba, except from readPixels, which fills a frame with zeros.
 */
#include "jni/BlindGraphics.h"

#include <algorithm>

#include "common/JpegFile.h"
#include "common/PngFile.h"

namespace engine {

namespace {

// The longest picture side this backend accepts.
constexpr int kMaxSide = 16384;

struct BlindTexture : TextureHandle {
    int w, h;
    BlindTexture(int width, int height) : w(width), h(height) {}
};

}  // namespace

bool BlindGraphics::decodeImage(const std::string& path, Image& out) {
    int jw = 0, jh = 0;
    if (backends::readJpegSize(path, jw, jh)) {
        out.width = jw;
        out.height = jh;
        out.rgba.clear();
        return true;
    }
    // The header's size only; this backend draws nothing, so it keeps no pixels.
    int w = 0, h = 0;
    if (!backends::readPngSize(path, w, h) || w > kMaxSide || h > kMaxSide) return false;
    out.width = w;
    out.height = h;
    out.rgba.clear();
    return true;
}

std::unique_ptr<TextureHandle> BlindGraphics::createTexture(const Image& img) {
    return std::make_unique<BlindTexture>(img.width, img.height);
}

std::unique_ptr<TextureHandle> BlindGraphics::createRenderTarget(int w, int h) {
    if (w <= 0 || h <= 0) return nullptr;
    return std::make_unique<BlindTexture>(w, h);
}

// The longest line sets the width. For "abcd" at pixelSize 20 that is 4 * 20 / 2 = 40 by 20; with
// wrapWidth 30, 40 / 30 adds one line, giving 30 by 40. Empty text still counts as one line and is
// at least 1 pixel wide.
bool BlindGraphics::renderText(const TextRequest& req, Image& out) {
    int lines = 1, longest = 0, current = 0;
    for (unsigned char c : req.text) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else if ((c & 0xC0) != 0x80) {  // the first byte of a code point
            longest = std::max(longest, ++current);
        }
    }
    const float px = std::max(1.0f, req.pixelSize);
    int width = std::max(1, int(longest * px / 2));
    if (req.wrapWidth > 0 && width > req.wrapWidth) {
        lines += width / req.wrapWidth;
        width = req.wrapWidth;
    }
    out.width = width;
    out.height = std::max(1, int(lines * px));
    out.rgba.clear();
    return true;
}

bool BlindGraphics::readPixels(Image& out) {
    out.width = w_;
    out.height = h_;
    // Widened to size_t before multiplying, so a large frame cannot overflow int.
    out.rgba.assign(size_t(w_) * size_t(h_) * 4, 0);
    return true;
}

}  // namespace engine
