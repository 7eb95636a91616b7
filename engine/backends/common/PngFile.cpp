/*
 * Recognises, measures and decodes PNG files. Decoding goes through libpng's simplified API in two
 * steps, header then pixels, while the signature test and the size query read the leading bytes
 * directly and need no decoder. Callers' variables are written only on success.
 */
#include "common/PngFile.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/Log.h"

namespace backends {

namespace {
constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
}  // namespace

bool isPngFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[8] = {};
    bool png = std::fread(head, 1, sizeof head, f) == sizeof head &&
               std::memcmp(head, kPngSignature, sizeof head) == 0;
    std::fclose(f);
    return png;
}

bool decodePngFile(const std::string& path, engine::Image& out) {
    png_image png;
    // libpng requires a zeroed struct with its version set before the first call.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        ENGINE_WARN("cannot decode image %s: %s", path.c_str(), png.message);
        return false;
    }
    // Must sit between the two read steps: the first fills in the file's own format, and replacing
    // it makes libpng convert grey, palette or 16-bit pictures. PNG_IMAGE_SIZE below also depends
    // on it.
    png.format = PNG_FORMAT_RGBA;
    engine::Image img;
    img.width = int(png.width);
    img.height = int(png.height);
    img.rgba.resize(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, img.rgba.data(), 0, nullptr)) {
        ENGINE_WARN("cannot decode image %s: %s", path.c_str(), png.message);
        png_image_free(&png);
        return false;
    }
    out = std::move(img);
    return true;
}

bool readPngSize(const std::string& path, int& width, int& height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Signature, then the first chunk, which must be the header: length, "IHDR", width, height.
    unsigned char head[24] = {};
    bool ok = std::fread(head, 1, sizeof head, f) == sizeof head &&
              std::memcmp(head, kPngSignature, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0;
    std::fclose(f);
    if (!ok) return false;
    // Big-endian, as PNG stores its numbers: bytes 00 00 01 2C give 300. Widening before the shift
    // keeps a top byte of 0x80 or more out of an int's sign bit.
    auto be32 = [&](int at) {
        return uint32_t(head[at]) << 24 | uint32_t(head[at + 1]) << 16 |
               uint32_t(head[at + 2]) << 8 | uint32_t(head[at + 3]);
    };
    const uint32_t w = be32(16), h = be32(20);
    // The same bound the decoder puts on a picture's side.
    if (w == 0 || h == 0 || w > PNG_USER_WIDTH_MAX || h > PNG_USER_HEIGHT_MAX) return false;
    width = int(w);
    height = int(h);
    return true;
}

}  // namespace backends
