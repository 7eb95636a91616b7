#include "sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/Log.h"

namespace backends {

void ensureImageLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        int want = IMG_INIT_PNG | IMG_INIT_JPG;
        int got = IMG_Init(want);
        if ((got & want) != want) ENGINE_WARN("image library: %s", IMG_GetError());
    });
}

namespace {

constexpr unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool isPngFile(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char head[8] = {};
    bool png = std::fread(head, 1, sizeof head, f) == sizeof head &&
               std::memcmp(head, kPngSignature, sizeof head) == 0;
    std::fclose(f);
    return png;
}

// PNG straight into the RGBA rows, no intermediate surface. False leaves `out` untouched.
bool decodePng(const std::string& path, engine::Image& out) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path.c_str())) {
        ENGINE_WARN("cannot decode image %s: %s", path.c_str(), png.message);
        return false;
    }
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

}  // namespace

bool readPngSize(const std::string& path, int& width, int& height) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    // Signature, then the first chunk, which must be the header: length, "IHDR", width, height.
    unsigned char head[24] = {};
    bool ok = std::fread(head, 1, sizeof head, f) == sizeof head &&
              std::memcmp(head, kPngSignature, 8) == 0 && std::memcmp(head + 12, "IHDR", 4) == 0;
    std::fclose(f);
    if (!ok) return false;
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

bool decodeImageFile(const std::string& path, engine::Image& out) {
    if (isPngFile(path)) return decodePng(path, out);
    ensureImageLibrary();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        ENGINE_WARN("cannot decode image %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        ENGINE_WARN("cannot convert image %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    engine::Image img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.rgba.resize(size_t(img.width) * img.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < img.height; ++y)
        std::memcpy(&img.rgba[size_t(y) * img.width * 4],
                    static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(img.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    out = std::move(img);
    return true;
}

bool savePng(const engine::Image& img, const std::string& path) {
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() < size_t(img.width) * img.height * 4) {
        ENGINE_WARN("cannot save %s: empty image", path.c_str());
        return false;
    }
    ensureImageLibrary();
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(img.rgba.data()), img.width,
                                           img.height, 32, img.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        ENGINE_WARN("cannot save %s: %s", path.c_str(), SDL_GetError());
        return false;
    }
    // Write beside the target and rename, so a reader never sees half a picture.
    std::string tmp = path + ".part";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (ok && std::rename(tmp.c_str(), path.c_str()) != 0) ok = false;
    if (!ok) {
        ENGINE_WARN("cannot save %s: %s", path.c_str(), IMG_GetError());
        std::remove(tmp.c_str());
    }
    return ok;
}

}  // namespace backends
