/*
 * Owns a texture handle that can be supplied at once or produced later by a loader. reload drops
 * the handle and leaves a loader for load to run once. Each swap through resetHandle takes a new
 * serial, which tells old contents from new.
 */
#include "engine/Texture.h"

namespace engine {

namespace {
uint64_t nextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}
}  // namespace

Texture* Texture::create(std::unique_ptr<TextureHandle> handle, int pixelWidth, int pixelHeight,
                         std::string path) {
    auto* t = new Texture();
    t->handle_ = std::move(handle);
    t->w_ = pixelWidth > 0 ? pixelWidth : 0;
    t->h_ = pixelHeight > 0 ? pixelHeight : 0;
    t->path_ = std::move(path);
    t->serial_ = nextSerial();
    t->autorelease();
    return t;
}

void Texture::resetHandle(std::unique_ptr<TextureHandle> h) {
    handle_ = std::move(h);
    serial_ = nextSerial();
}

void Texture::reload(Loader loader) {
    loader_ = std::move(loader);
    resetHandle(nullptr);
}

void Texture::useFullDetail() {
    if (!fullLoader_) return;
    Loader full = std::move(fullLoader_);
    fullLoader_ = nullptr;
    if (!handle_) {
        loader_ = std::move(full);
        return;
    }
    // If the full loader yields nothing, the current handle and serial stay.
    if (auto h = full()) resetHandle(std::move(h));
}

void Texture::load() const {
    Loader once = std::move(loader_);
    loader_ = nullptr;
    handle_ = once();
}

}  // namespace engine
