/*
 * Turns picture files into tightly packed RGBA8 rows and writes such rows back as PNGs. Decoding
 * hands PNGs to a separate reader and takes other files through SDL_image and a pixel format
 * conversion. Both directions share one library start-up, run on first need.
 */
#include "sdl/SdlImage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/Log.h"

namespace backends {

void ensureImageLibrary() {
    static std::once_flag once;
    std::call_once(once, [] {
        int want = IMG_INIT_PNG | IMG_INIT_JPG;
        // IMG_Init returns the formats it has ready, so a partial success still warns; call_once
        // does not try again after that.
        int got = IMG_Init(want);
        if ((got & want) != want) ENGINE_WARN("image library: %s", IMG_GetError());
    });
}

bool decodeImageFile(const std::string& path, engine::Image& out) {
    if (isPngFile(path)) return decodePngFile(path, out);
    ensureImageLibrary();
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        ENGINE_WARN("cannot decode image %s: %s", path.c_str(), IMG_GetError());
        return false;
    }
    // RGBA32 means the bytes R, G, B, A in memory order on any endianness, so rows can be copied
    // unchanged.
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
    // Row by row, since pitch may include padding: 3 pixels take 12 bytes even if the pitch is 16.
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
    // The size check keeps the encoder inside the buffer: 2x2 needs 16 bytes.
    if (img.width <= 0 || img.height <= 0 || img.rgba.size() < size_t(img.width) * img.height * 4) {
        ENGINE_WARN("cannot save %s: empty image", path.c_str());
        return false;
    }
    ensureImageLibrary();
    // The surface borrows img's pixels without copying, so freeing it leaves them alone.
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
