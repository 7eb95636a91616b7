#pragma once
// Texture cache (image files by resource path) and sprite-frame cache (frames from plist atlases).
//
// Both retain what they hold. removeUnused*() drops entries that nobody else retains (count 1),
// so a texture or frame still shown by a sprite stays. Atlas plists: a dictionary "frames" of
// frame name -> { "frame": "{{x,y},{w,h}}", "offset": "{x,y}", "rotated": bool,
// "sourceSize": "{w,h}" } (also the older keys x/y/width/height/offsetX/offsetY/originalWidth/
// originalHeight), and "metadata" { "textureFileName": "name.png" } relative to the plist.
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "engine/Backend.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

namespace engine {

class TextureCache {
  public:
    static TextureCache& instance();
    /// Loads (once) and returns the texture of an image resource; nullptr when unreadable. With
    /// a backend that reads sizes from file headers, the pixels are decoded when the texture is
    /// first drawn (or its handle() asked for); a file that then fails to decode draws nothing.
    Texture* addImage(const std::string& relativePath);
    Texture* find(const std::string& relativePath) const;
    /// Drops the textures nobody else holds, except resident ones (Texture::setResident).
    void removeUnusedTextures();
    /// Makes the texture of this resource resident (Texture::setResident) now if it is loaded,
    /// and whenever it is loaded later.
    void keepResident(const std::string& relativePath);
    /// Makes every texture an ordinary one again and forgets keepResident() (a fresh start:
    /// Director::reset).
    void clearResident();
    void removeAll();
    size_t size() const { return textures_.size(); }
    /// Bytes of the pixels kept so far (four a texel, the largest level), over all textures.
    size_t loadedBytes() const;
    /// Chooses, from the frame's pixels per design point, the size at which pictures loaded from
    /// then on are kept. Files hold 2 pixels a point; where the backends would draw them from
    /// their half-size level anyway (up to about 1.23 pixels a point: frames up to some 790
    /// pixels wide on the 640-point design), they are halved once when decoded, which is a
    /// quarter of the memory and no full-size level to upload. Textures keep their files' pixel
    /// size (frames and texture coordinates are unchanged); only their backend handles are
    /// smaller. A halved texture drawn large enough to show its full size (a close-up, an
    /// enlarged sprite) loads that when so drawn (Texture::useFullDetail, from the Renderer).
    /// 0 (the default, and after Director::reset) keeps the files' size.
    void chooseDetailFor(float framePixelsPerPoint);
    /// True while pictures are kept at half their files' size.
    bool halvesPictures() const { return halve_; }
    /// After the drawing context was made again (the GL backends keep no copy of a picture from
    /// a file): every loaded texture lets go of its handle and decodes its file again the first
    /// time it is drawn next, at the detail it had (Texture::reload). A file gone or broken by
    /// then draws nothing and is logged. Empties the TextTextureCache; textures without a file
    /// are left as they are. Director::drawingContextRecreated() runs it after a new context.
    void reloadAll();

  private:
    std::map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> resident_;
    bool halve_ = false;
};

class SpriteFrameCache {
  public:
    static SpriteFrameCache& instance();
    /// Adds every frame of an atlas plist; its texture from metadata (or the plist's name with
    /// .png). False when the plist or texture cannot be read (nothing is added then).
    bool addSpriteFramesWithFile(const std::string& plistPath);
    /// Same with an explicit texture path.
    bool addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath);
    SpriteFrame* find(const std::string& frameName) const;
    void addSpriteFrame(SpriteFrame* f, const std::string& name);
    /// Drops the frames nobody else holds, except those of resident textures.
    void removeUnusedSpriteFrames();
    void removeAll();
    size_t size() const { return frames_.size(); }

  private:
    std::map<std::string, RefPtr<SpriteFrame>> frames_;
};

/// Textures of laid-out text (Label): one per font file, pixel size, text, wrap width,
/// alignment and pixels per point, shared by every label that shows the same text and kept
/// while one does. The colour is not part of it (labels tint white text when they draw).
/// A screen built again over the one it replaces (a stage reopened) finds its texts here
/// instead of laying them out and uploading them anew.
///
/// Entries nobody else holds go with TextureCache::removeUnusedTextures() (the screens' drops,
/// Director::reset), or at once when a label changes to other text (release()), so counters do
/// not pile up their old numbers. Everything goes when the drawing context is made again
/// (TextureCache::reloadAll, the labels' own notice), with TextureCache::removeAll(), and when
/// the Director is given a backend (its handles belong to the backend that made them).
class TextTextureCache {
  public:
    static TextTextureCache& instance();
    /// The texture of `req` drawn for `pixelsPerPoint`, laid out and uploaded by `backend` the
    /// first time it is asked for; nullptr when the backend cannot lay it out (not kept: asked
    /// again next time).
    Texture* get(GraphicsBackend& backend, const TextRequest& req, float pixelsPerPoint);
    /// A label stopped showing `tex`: it is forgotten when only the cache still holds it.
    /// Nothing when `tex` is not one of the cache's.
    void release(const Texture* tex);
    /// Forgets the textures nobody else holds.
    void removeUnused();
    /// Forgets every texture; labels still showing one keep it until they lay out again.
    void removeAll();
    size_t size() const { return textures_.size(); }

  private:
    using Key = std::tuple<std::string, float, int, int, float, std::string>;
    std::map<Key, RefPtr<Texture>> textures_;
};

/// What a screen does when it is built or destroyed: drops the sprite frames nobody uses, then
/// the textures nobody uses any more (frames keep their textures, so frames go first).
void removeUnusedFramesAndTextures();

}  // namespace engine
