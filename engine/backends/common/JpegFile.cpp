/*
 * Recognises, measures and decodes JPEG files with stb_image, which is compiled in here. Each
 * function opens the path itself and tests the first bytes; the two that go on to stb_image rewind
 * before handing the file over. Decoding reads the header first, so an oversized picture is
 * refused before its pixels are unpacked. Results reach the caller's variables only on success.
 */
#include "common/JpegFile.h"

#include <cstdio>
#include <cstring>

#include "engine/Log.h"

// The decoder's functions stay private to this file, so nothing else that carries the same
// decoder can clash with it.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_JPEG
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace backends {

namespace {

// Caps the RGBA copy at 8192 x 8192 x 4 bytes, 256 MiB. The warning in decodeJpegFile spells the
// number out, so change both together.
constexpr int kMaxSide = 8192;

// Leaves the read position past the bytes it read. A file shorter than three bytes gives false.
bool startsWithMarker(std::FILE* f) {
    unsigned char head[3] = {};
    return std::fread(head, 1, sizeof head, f) == sizeof head && head[0] == 0xFF &&
           head[1] == 0xD8 && head[2] == 0xFF;
}

}  // namespace

bool isJpegFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    const bool jpeg = startsWithMarker(f);
    std::fclose(f);
    return jpeg;
}

bool decodeJpegFile(const std::string& path, engine::Image& out) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        ENGINE_WARN("cannot decode image %s: the file cannot be opened", path.c_str());
        return false;
    }
    if (!startsWithMarker(f)) {
        std::fclose(f);
        ENGINE_WARN("cannot decode image %s: not a JPEG file", path.c_str());
        return false;
    }
    std::rewind(f);
    int w = 0, h = 0, n = 0;
    if (!stbi_info_from_file(f, &w, &h, &n) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        std::fclose(f);
        ENGINE_WARN("cannot decode image %s: %s", path.c_str(),
                    w > kMaxSide || h > kMaxSide ? "larger than 8192 pixels a side"
                                                 : stbi_failure_reason());
        return false;
    }
    // stb_image restores the position after reading the header, so no second rewind is needed. The
    // 4 forces RGBA output, with alpha 255.
    unsigned char* px = stbi_load_from_file(f, &w, &h, &n, 4);
    std::fclose(f);
    if (!px) {
        ENGINE_WARN("cannot decode image %s: %s", path.c_str(), stbi_failure_reason());
        return false;
    }
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(px, px + size_t(w) * h * 4);
    stbi_image_free(px);
    out = std::move(img);
    return true;
}

bool readJpegSize(const std::string& path, int& width, int& height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    int w = 0, h = 0, n = 0;
    bool ok = startsWithMarker(f);
    if (ok) {
        std::rewind(f);
        ok = stbi_info_from_file(f, &w, &h, &n) && w > 0 && h > 0;
    }
    std::fclose(f);
    if (!ok) return false;
    width = w;
    height = h;
    return true;
}

}  // namespace backends
