#include "engine/Caches.h"

#include <cmath>
#include <vector>

#include "engine/Director.h"
#include "engine/ImageHalving.h"
#include "engine/Log.h"
#include "engine/Plist.h"
#include "engine/Resources.h"

namespace engine {

namespace {

// Every picture in the resource tree is drawn at 2 pixels per design point.
constexpr float kFilePixelsPerPoint = 2.f;

// The backends draw from a picture's half-size level once it lands at 1/2^0.7 of its pixels or
// smaller (see backends::levelFor), i.e. on frames of up to 2 / 2^0.7 pixels a point.
constexpr float kHalfDetailUpTo = 1.231f;

GraphicsBackend* backendFor(const std::string& relativePath) {
    GraphicsBackend* backend = Director::instance().backend();
    if (!backend) ENGINE_WARN("TextureCache: no graphics backend to load %s", relativePath.c_str());
    return backend;
}

std::string imageFile(const std::string& relativePath) {
    std::string full = Resources::instance().fullPath(relativePath);
    if (full.empty()) ENGINE_WARN("TextureCache: no image %s", relativePath.c_str());
    return full;
}

// The asset build writes every picture with its edges bled and its half-size picture (halved
// the backends' way, bled too) at this path. Its presence says the picture was so prepared.
std::string preparedHalfOf(const std::string& relativePath) {
    return Resources::instance().fullPath("half/" + relativePath);
}

bool decodeInto(GraphicsBackend* backend, const std::string& file, Image& img) {
    return backend->decodeImage(file, img) && img.width > 0 && img.height > 0;
}

// Decodes a picture and makes its backend handle, of half the picture's size when `halve`;
// `w` and `h` are the file's pixel size either way. A prepared picture is decoded from the file
// of the size wanted and uploaded as it is; others are halved here, and bled by the backend.
std::unique_ptr<TextureHandle> loadHandle(const std::string& relativePath, int& w, int& h,
                                          bool halve) {
    GraphicsBackend* backend = backendFor(relativePath);
    if (!backend) return nullptr;
    std::string full = imageFile(relativePath);
    if (full.empty()) return nullptr;
    const std::string half = preparedHalfOf(relativePath);
    Image img;
    bool halved = false;
    // The half-size file alone, when the full one's header tells its size: the full size is
    // never decoded. A half-size file of the wrong size (left from another build) is not used.
    if (halve && !half.empty() && backend->imageSize(full, w, h) && w > 0 && h > 0) {
        halved =
            decodeInto(backend, half, img) && img.width == (w + 1) / 2 && img.height == (h + 1) / 2;
        if (!halved)
            ENGINE_WARN("TextureCache: %s: its half-size file does not fit; halved here",
                        relativePath.c_str());
    }
    if (!halved) {
        img = Image();
        if (!decodeInto(backend, full, img)) {
            ENGINE_WARN("TextureCache: cannot decode %s", relativePath.c_str());
            return nullptr;
        }
        w = img.width;
        h = img.height;
        // A backend that draws nothing may give the size alone, without pixels: nothing to
        // halve.
        if (halve && img.rgba.size() >= size_t(img.width) * size_t(img.height) * 4) {
            img = halveImage(img);  // not bled: the backend bleeds it
        } else {
            img.edgesBled = !half.empty();
        }
    } else {
        img.edgesBled = true;
    }
    img.remadeByOwner = true;  // from its file again, should the backend lose it
    auto handle = backend->createTexture(img);
    if (!handle) {
        ENGINE_WARN("TextureCache: cannot upload %s", relativePath.c_str());
        return nullptr;
    }
    return handle;
}

// Loads a picture of `w` x `h` pixels (its file's size), halved or not, when called; a file that
// has become another size is not shown (its frames and texture coordinates would not fit).
Texture::Loader fileLoader(const std::string& relativePath, int w, int h, bool halved) {
    return [relativePath, w, h, halved]() -> std::unique_ptr<TextureHandle> {
        int dw = 0, dh = 0;
        auto handle = loadHandle(relativePath, dw, dh, halved);
        if (handle && (dw != w || dh != h)) {
            ENGINE_WARN("TextureCache: %s decodes to %dx%d, it was %dx%d; not shown",
                        relativePath.c_str(), dw, dh, w, h);
            return nullptr;
        }
        return handle;
    };
}

// A texture whose size is read from the file's header and whose pixels are decoded when it is
// first drawn, so that what a screen builds but never shows (the other room, closed close-ups,
// the hint card, the cat behind the door) costs nothing. Null when the backend cannot tell the
// size that way; the caller then decodes at once.
Texture* deferredTexture(const std::string& relativePath, bool halve) {
    GraphicsBackend* backend = Director::instance().backend();
    if (!backend) return nullptr;
    std::string full = Resources::instance().fullPath(relativePath);
    int w = 0, h = 0;
    if (full.empty() || !backend->imageSize(full, w, h) || w <= 0 || h <= 0) return nullptr;
    Texture* tex = Texture::create(nullptr, w, h, relativePath);
    tex->setLoader(fileLoader(relativePath, w, h, halve));
    if (halve) tex->setFullDetailLoader(fileLoader(relativePath, w, h, false));
    return tex;
}

std::string directoryOf(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    size_t dot = path.rfind('.');
    size_t slash = path.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        return path.substr(0, dot) + ".png";
    return path + ".png";
}

struct FrameDef {
    std::string name;
    Rect rect;
    bool rotated = false;
    Vec2 offset;
    Size original;
};

bool sane(float v) {
    return std::isfinite(v) && std::fabs(v) < 1e6f;
}

// One entry of "frames", in any of the layouts atlas writers use. False when it is malformed.
bool readFrame(const std::string& name, const PlistValue& d, FrameDef& out) {
    if (!d.isDict()) return false;
    out.name = name;
    float x = 0, y = 0, w = 0, h = 0, ox = 0, oy = 0, sw = 0, sh = 0;
    if (d.has("frame") || d.has("textureRect")) {
        // "frame"/"offset"/"rotated"/"sourceSize", or the newer texture*/sprite* keys.
        const bool newer = !d.has("frame");
        if (!parsePlistRect(d[newer ? "textureRect" : "frame"].asString(), x, y, w, h))
            return false;
        const PlistValue& off = d[newer ? "spriteOffset" : "offset"];
        if (off.type() != PlistValue::Type::None && !parsePlistPoint(off.asString(), ox, oy))
            return false;
        out.rotated = d[newer ? "textureRotated" : "rotated"].asBool(false);
        const PlistValue& src = d[newer ? "spriteSourceSize" : "sourceSize"];
        if (src.type() == PlistValue::Type::None) {
            sw = w;
            sh = h;
        } else if (!parsePlistPoint(src.asString(), sw, sh)) {
            return false;
        }
    } else if (d.has("x") && d.has("width")) {
        x = float(d["x"].asReal(0));
        y = float(d["y"].asReal(0));
        w = float(d["width"].asReal(0));
        h = float(d["height"].asReal(0));
        ox = float(d["offsetX"].asReal(0));
        oy = float(d["offsetY"].asReal(0));
        sw = float(d["originalWidth"].asReal(w));
        sh = float(d["originalHeight"].asReal(h));
        // Old layouts store the original size negated by some writers.
        sw = std::fabs(sw);
        sh = std::fabs(sh);
    } else {
        return false;
    }
    for (float v : {x, y, w, h, ox, oy, sw, sh})
        if (!sane(v)) return false;
    if (w <= 0 || h <= 0 || x < 0 || y < 0) return false;
    if (sw < w) sw = w;
    if (sh < h) sh = h;
    out.rect = Rect(x, y, w, h);
    out.offset = Vec2(ox, oy);
    out.original = Size(sw, sh);
    return true;
}

}  // namespace

// ---------------------------------------------------------------- TextureCache

TextureCache& TextureCache::instance() {
    static TextureCache c;
    return c;
}

Texture* TextureCache::addImage(const std::string& relativePath) {
    if (auto it = textures_.find(relativePath); it != textures_.end()) return it->second.get();
    Texture* tex = deferredTexture(relativePath, halve_);
    if (!tex) {
        int w = 0, h = 0;
        auto handle = loadHandle(relativePath, w, h, halve_);
        if (!handle) return nullptr;
        tex = Texture::create(std::move(handle), w, h, relativePath);
        if (halve_)
            tex->setFullDetailLoader([relativePath] {
                int fw = 0, fh = 0;
                return loadHandle(relativePath, fw, fh, false);
            });
    }
    tex->setPixelsPerPoint(kFilePixelsPerPoint);
    tex->setResident(resident_.count(relativePath) > 0);
    textures_[relativePath] = tex;
    return tex;
}

Texture* TextureCache::find(const std::string& relativePath) const {
    auto it = textures_.find(relativePath);
    return it == textures_.end() ? nullptr : it->second.get();
}

void TextureCache::removeUnusedTextures() {
    TextTextureCache::instance().removeUnused();
    std::erase_if(textures_, [](const auto& entry) {
        return entry.second->referenceCount() == 1 && !entry.second->isResident();
    });
}

size_t TextureCache::loadedBytes() const {
    size_t bytes = 0;
    for (const auto& entry : textures_) {
        if (!entry.second->isLoaded()) continue;
        size_t w = size_t(entry.second->pixelWidth()), h = size_t(entry.second->pixelHeight());
        if (entry.second->isHalved()) w = (w + 1) / 2, h = (h + 1) / 2;
        bytes += w * h * 4;
    }
    return bytes;
}

void TextureCache::chooseDetailFor(float framePixelsPerPoint) {
    halve_ = framePixelsPerPoint > 0 && framePixelsPerPoint <= kHalfDetailUpTo;
}

void TextureCache::keepResident(const std::string& relativePath) {
    resident_.insert(relativePath);
    if (Texture* tex = find(relativePath)) tex->setResident(true);
}

void TextureCache::clearResident() {
    resident_.clear();
    for (auto& entry : textures_) entry.second->setResident(false);
}

void TextureCache::removeAll() {
    TextTextureCache::instance().removeAll();
    textures_.clear();
}

void TextureCache::reloadAll() {
    // Made textures have no file to come back from: texts are laid out again when next shown.
    TextTextureCache::instance().removeAll();
    for (auto& [path, tex] : textures_) {
        if (!tex->isLoaded()) continue;  // not drawn yet: its pixels come from the file anyway
        // Decoded again when next drawn, at the detail it had (halved, or full since it was
        // drawn large); a file gone or broken by then draws nothing (logged).
        tex->reload(fileLoader(path, tex->pixelWidth(), tex->pixelHeight(), tex->isHalved()));
    }
}

// ---------------------------------------------------------------- TextTextureCache

TextTextureCache& TextTextureCache::instance() {
    static TextTextureCache c;
    return c;
}

Texture* TextTextureCache::get(GraphicsBackend& backend, const TextRequest& req,
                               float pixelsPerPoint) {
    Key key{req.fontPath, req.pixelSize, req.wrapWidth, int(req.align), pixelsPerPoint, req.text};
    if (auto it = textures_.find(key); it != textures_.end()) return it->second.get();
    Image img;
    if (!backend.renderText(req, img) || img.width <= 0 || img.height <= 0) return nullptr;
    auto handle = backend.createTexture(img);
    if (!handle) return nullptr;
    Texture* tex = Texture::create(std::move(handle), img.width, img.height);
    tex->setPixelsPerPoint(pixelsPerPoint);
    textures_.emplace(std::move(key), tex);
    return tex;
}

void TextTextureCache::release(const Texture* tex) {
    if (!tex) return;
    for (auto it = textures_.begin(); it != textures_.end(); ++it) {
        if (it->second.get() != tex) continue;
        if (tex->referenceCount() == 1) textures_.erase(it);
        return;
    }
}

void TextTextureCache::removeUnused() {
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

void TextTextureCache::removeAll() {
    textures_.clear();
}

// ---------------------------------------------------------------- SpriteFrameCache

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache c;
    return c;
}

namespace {

// Reads an atlas's frames and loads its texture. False (nothing to add) when either fails.
bool collectFrames(const std::string& plistPath, const PlistValue& root,
                   const std::string& texturePath, Texture*& tex, std::vector<FrameDef>& defs) {
    const PlistValue& frames = root["frames"];
    if (!frames.isDict()) {
        ENGINE_WARN("SpriteFrameCache: %s has no frames", plistPath.c_str());
        return false;
    }
    tex = TextureCache::instance().addImage(texturePath);
    if (!tex) {
        ENGINE_WARN("SpriteFrameCache: %s: texture %s cannot be loaded", plistPath.c_str(),
                    texturePath.c_str());
        return false;
    }
    defs.reserve(frames.size());
    for (auto& [name, entry] : frames.dict()) {
        FrameDef def;
        if (!readFrame(name, entry, def)) {
            ENGINE_WARN("SpriteFrameCache: %s: frame %s is malformed; skipped", plistPath.c_str(),
                        name.c_str());
            continue;
        }
        // A rotated frame occupies height x width in the texture.
        float occW = def.rotated ? def.rect.size.height : def.rect.size.width;
        float occH = def.rotated ? def.rect.size.width : def.rect.size.height;
        if (def.rect.origin.x + occW > float(tex->pixelWidth()) ||
            def.rect.origin.y + occH > float(tex->pixelHeight())) {
            ENGINE_WARN("SpriteFrameCache: %s: frame %s lies outside its texture; skipped",
                        plistPath.c_str(), name.c_str());
            continue;
        }
        defs.push_back(std::move(def));
    }
    return true;
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    return addSpriteFramesWithFile(plistPath, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath,
                                               const std::string& explicitTexture) {
    auto root = PlistValue::loadShared(plistPath);
    if (!root) return false;
    std::string texturePath = explicitTexture;
    if (texturePath.empty()) {
        std::string tex = (*root)["metadata"]["textureFileName"].asString();
        if (tex.empty()) tex = (*root)["metadata"]["realTextureFileName"].asString();
        texturePath = tex.empty() ? withPngExtension(plistPath) : directoryOf(plistPath) + tex;
    }
    Texture* tex = nullptr;
    std::vector<FrameDef> defs;
    if (!collectFrames(plistPath, *root, texturePath, tex, defs)) return false;
    for (auto& def : defs) {
        // Loading an atlas again keeps the frames already known (sprites compare them).
        auto it = frames_.find(def.name);
        if (it != frames_.end() && it->second->texture() == tex) continue;
        frames_[def.name] =
            SpriteFrame::create(tex, def.rect, def.rotated, def.offset, def.original, def.name);
    }
    return true;
}

SpriteFrame* SpriteFrameCache::find(const std::string& frameName) const {
    auto it = frames_.find(frameName);
    return it == frames_.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* f, const std::string& name) {
    if (!f) return;
    frames_[name] = f;
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    std::erase_if(frames_, [](const auto& entry) {
        const Texture* tex = entry.second->texture();
        return entry.second->referenceCount() == 1 && !(tex && tex->isResident());
    });
}

void SpriteFrameCache::removeAll() {
    frames_.clear();
}

void removeUnusedFramesAndTextures() {
    SpriteFrameCache::instance().removeUnusedSpriteFrames();
    TextureCache::instance().removeUnusedTextures();
}

}  // namespace engine
