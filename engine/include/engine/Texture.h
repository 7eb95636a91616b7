#pragma once
// A texture: pixel size plus the backend's handle. Textures are counted; the TextureCache keeps
// the ones loaded from files. A render-target texture can be drawn into (RenderTexture).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

/// Backend-owned GPU/surface object. Deleting it frees the backend resource.
class TextureHandle {
  public:
    virtual ~TextureHandle() = default;
};

class Texture : public Ref {
  public:
    /// Takes ownership of the handle. `path` is the resource path it came from ("" for made ones).
    static Texture* create(std::unique_ptr<TextureHandle> handle, int pixelWidth, int pixelHeight,
                           std::string path = "");
    int pixelWidth() const { return w_; }
    int pixelHeight() const { return h_; }
    /// Size in points (pixels divided by the content scale the texture was made for, 1 for
    /// atlases drawn at 2x detail and mapped to a 640-point screen: see Director).
    Size contentSize() const { return {float(w_) / scale_, float(h_) / scale_}; }
    void setPixelsPerPoint(float s) { scale_ = s; }
    float pixelsPerPoint() const { return scale_; }
    const std::string& path() const { return path_; }
    /// The backend's pixels. A texture made with a loader and no handle makes them here, the
    /// first time it is asked (the first time it is drawn); a failed load is not tried again.
    TextureHandle* handle() const {
        if (!handle_ && loader_) load();
        return handle_.get();
    }
    /// True once the pixels exist (or were never deferred).
    bool isLoaded() const { return handle_ != nullptr; }
    /// Replaces the backend handle (used when the drawing context is recreated).
    void resetHandle(std::unique_ptr<TextureHandle> h);
    /// Different for every texture made in the process and after every resetHandle(): two draws
    /// with the same serial show the same pixels.
    uint64_t serial() const { return serial_; }
    using Loader = std::function<std::unique_ptr<TextureHandle>()>;
    /// Defers the pixels of a texture made without a handle until handle() is first called.
    void setLoader(Loader loader) { loader_ = std::move(loader); }
    /// Lets go of the pixels (the drawing context that held them was lost): `loader` makes them
    /// again the first time the texture is drawn next, at the size it has now (halved or not: a
    /// halved one keeps its full-detail loader). A new serial.
    void reload(Loader loader);
    /// A texture kept at half its file's size (TextureCache::chooseDetailFor) loads its full
    /// size with this loader once it is drawn large enough to show it (useFullDetail).
    void setFullDetailLoader(Loader loader) { fullLoader_ = std::move(loader); }
    /// True while the pixels are (or, deferred, will be) half the file's size.
    bool isHalved() const { return bool(fullLoader_); }
    /// Switches a halved texture to its full size: at once when its pixels exist (a new
    /// serial), else instead of the halved pixels when it is first drawn. Kept halved when the
    /// full size cannot be loaded. Nothing for other textures.
    void useFullDetail();
    /// A resident texture (shared art every screen uses) stays in the TextureCache through
    /// removeUnusedTextures(), and its frames in the SpriteFrameCache, until removeAll().
    void setResident(bool r) { resident_ = r; }
    bool isResident() const { return resident_; }

  private:
    void load() const;
    mutable std::unique_ptr<TextureHandle> handle_;
    mutable Loader loader_;
    Loader fullLoader_;
    bool resident_ = false;
    uint64_t serial_ = 0;
    int w_ = 0, h_ = 0;
    float scale_ = 1;
    std::string path_;
};

}  // namespace engine
