#include "jni/BlindGraphics.h"

#include <algorithm>
#include <cstdint>
#include <fstream>

#include "common/JpegFile.h"

namespace engine {

namespace {

struct BlindTexture : TextureHandle {
    int w, h;
    BlindTexture(int width, int height) : w(width), h(height) {}
};

uint32_t bigEndian(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

bool BlindGraphics::decodeImage(const std::string& path, Image& out) {
    int jw = 0, jh = 0;
    if (backends::readJpegSize(path, jw, jh)) {
        out.width = jw;
        out.height = jh;
        out.rgba.clear();
        return true;
    }
    // Signature (8 bytes), then the IHDR chunk: length, "IHDR", width, height.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    unsigned char head[24];
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    if (!std::equal(kSignature, kSignature + 8, head) || !std::equal(head + 12, head + 16, "IHDR"))
        return false;
    const uint32_t w = bigEndian(head + 16), h = bigEndian(head + 20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    out.width = int(w);
    out.height = int(h);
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
    out.rgba.assign(size_t(w_) * size_t(h_) * 4, 0);
    return true;
}

}  // namespace engine
