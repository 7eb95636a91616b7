#include "engine/Texture.h"

namespace engine {

Texture* Texture::create(std::unique_ptr<TextureHandle> handle, int pixelWidth, int pixelHeight,
                         std::string path) {
    auto* t = new Texture();
    t->handle_ = std::move(handle);
    t->w_ = pixelWidth > 0 ? pixelWidth : 0;
    t->h_ = pixelHeight > 0 ? pixelHeight : 0;
    t->path_ = std::move(path);
    t->autorelease();
    return t;
}

void Texture::load() const {
    Loader once = std::move(loader_);
    loader_ = nullptr;
    handle_ = once();
}

}  // namespace engine
