#pragma once
// A GraphicsBackend for tests: no pixels, only records.
//
// - decodeImage() answers for any path that exists on disk (or that a test declared with
//   addImage()) with an image of a fixed size (imageWidth x imageHeight, or the declared size).
// - renderText() lays text out as a box: width = longest line in characters * pixelSize / 2,
//   height = lines * pixelSize (an empty text gives 1x1, as the real backends do).
// - drawTriangles() records every call with the texture handle, the current target and the
//   vertices; handles are FakeTexture objects with an id and a pixel size.
// - Render targets are FakeTextures with isTarget set; setTarget/clear calls are recorded.
//
// Header-only so that every test suite can use it.
#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Backend.h"

namespace enginetest {

class FakeTexture : public engine::TextureHandle {
  public:
    FakeTexture(int id_, int w, int h, bool target)
        : id(id_), width(w), height(h), isTarget(target) {}
    ~FakeTexture() override { ++destroyed(); }
    int id;
    int width, height;
    bool isTarget;
    engine::Color4B clearColor{0, 0, 0, 0};
    /// How many fake textures were freed in this process (leak checks).
    static int& destroyed() {
        static int n = 0;
        return n;
    }
};

struct DrawCall {
    engine::TextureHandle* texture = nullptr;  // nullptr = solid colour
    engine::TextureHandle* target = nullptr;   // nullptr = the frame
    std::vector<engine::Vertex> vertices;

    int textureId() const {
        auto* t = dynamic_cast<FakeTexture*>(texture);
        return t ? t->id : 0;
    }
};

struct TargetSwitch {
    engine::TextureHandle* target = nullptr;
};

class FakeBackend : public engine::GraphicsBackend {
  public:
    FakeBackend(int frameW = 640, int frameH = 1136) : frameW_(frameW), frameH_(frameH) {}

    // ---- knobs
    int imageWidth = 64, imageHeight = 32;
    bool renderTargetsSupported = true;
    bool fontsUsable = true;
    /// Answer imageSize() (with what decodeImage would give), so the cache defers decoding.
    bool sizesFromHeaders = false;
    /// With sizesFromHeaders: the size the "header" gives, when it should disagree with decoding.
    int headerWidth = 0, headerHeight = 0;
    /// Declares an image that decodes although no such file exists (absolute or any string).
    void addImage(const std::string& path, int w, int h) { declared_[path] = {w, h}; }
    void setFrameSize(int w, int h) {
        frameW_ = w;
        frameH_ = h;
    }

    // ---- records
    std::vector<DrawCall> draws;
    std::vector<engine::TextRequest> texts;
    std::vector<std::string> decoded;   // paths asked for, in order
    std::vector<FakeTexture*> targets;  // render targets made (owned by their Texture)
    std::vector<TargetSwitch> targetSwitches;
    std::vector<engine::Color4B> clears;
    int texturesCreated = 0;

    void clearRecords() {
        draws.clear();
        texts.clear();
        decoded.clear();
        targetSwitches.clear();
        clears.clear();
    }
    /// Every vertex drawn, in order.
    std::vector<engine::Vertex> allVertices() const {
        std::vector<engine::Vertex> out;
        for (auto& d : draws) out.insert(out.end(), d.vertices.begin(), d.vertices.end());
        return out;
    }
    /// Draw calls that used the given texture handle.
    std::vector<const DrawCall*> drawsWith(const engine::TextureHandle* tex) const {
        std::vector<const DrawCall*> out;
        for (auto& d : draws)
            if (d.texture == tex) out.push_back(&d);
        return out;
    }

    // ---- GraphicsBackend
    int frameWidth() const override { return frameW_; }
    int frameHeight() const override { return frameH_; }

    bool decodeImage(const std::string& path, engine::Image& out) override {
        decoded.push_back(path);
        int w = imageWidth, h = imageHeight;
        if (auto it = declared_.find(path); it != declared_.end()) {
            w = it->second.first;
            h = it->second.second;
        } else {
            std::error_code ec;
            if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
        }
        fill(out, w, h);
        return true;
    }

    bool imageSize(const std::string& path, int& w, int& h) override {
        if (!sizesFromHeaders) return false;
        engine::Image probe;
        if (!decodeImage(path, probe)) return false;
        decoded.pop_back();  // only read the header
        w = headerWidth ? headerWidth : probe.width;
        h = headerHeight ? headerHeight : probe.height;
        return true;
    }

    std::unique_ptr<engine::TextureHandle> createTexture(const engine::Image& img) override {
        if (img.width <= 0 || img.height <= 0) return nullptr;
        ++texturesCreated;
        return std::make_unique<FakeTexture>(nextId_++, img.width, img.height, false);
    }

    std::unique_ptr<engine::TextureHandle> createRenderTarget(int w, int h) override {
        if (!renderTargetsSupported || w <= 0 || h <= 0) return nullptr;
        auto t = std::make_unique<FakeTexture>(nextId_++, w, h, true);
        targets.push_back(t.get());
        return t;
    }

    bool renderText(const engine::TextRequest& req, engine::Image& out) override {
        texts.push_back(req);
        if (!fontsUsable) return false;
        if (req.text.empty()) {
            fill(out, 1, 1);
            return true;
        }
        size_t longest = 0, cur = 0;
        int lines = 1;
        for (unsigned char c : req.text) {
            if (c == '\n') {
                ++lines;
                cur = 0;
                continue;
            }
            if ((c & 0xC0) != 0x80) ++cur;  // count code points, not bytes
            longest = std::max(longest, cur);
        }
        int w = std::max(1, int(float(longest) * req.pixelSize / 2));
        int h = std::max(1, int(float(lines) * req.pixelSize));
        fill(out, w, h);
        return true;
    }

    void setTarget(engine::TextureHandle* target) override {
        target_ = target;
        targetSwitches.push_back({target});
    }
    engine::TextureHandle* currentTarget() const override { return target_; }

    void clear(engine::Color4B c) override {
        clears.push_back(c);
        if (auto* t = dynamic_cast<FakeTexture*>(target_)) t->clearColor = c;
    }

    void drawTriangles(engine::TextureHandle* tex, const engine::Vertex* v, int count) override {
        DrawCall d;
        d.texture = tex;
        d.target = target_;
        d.vertices.assign(v, v + count);
        draws.push_back(std::move(d));
    }

    void setClip(int, int, int, int) override {}

    bool readPixels(engine::Image& out) override {
        int w = frameW_, h = frameH_;
        engine::Color4B c{0, 0, 0, 255};
        if (auto* t = dynamic_cast<FakeTexture*>(target_)) {
            w = t->width;
            h = t->height;
            c = t->clearColor;
        }
        out.width = w;
        out.height = h;
        out.rgba.assign(size_t(w) * size_t(h) * 4, 0);
        for (size_t i = 0; i < out.rgba.size(); i += 4) {
            out.rgba[i] = c.r;
            out.rgba[i + 1] = c.g;
            out.rgba[i + 2] = c.b;
            out.rgba[i + 3] = c.a;
        }
        return true;
    }

    void present() override { ++presented; }
    int presented = 0;

  private:
    static void fill(engine::Image& out, int w, int h) {
        out.width = w;
        out.height = h;
        out.rgba.assign(size_t(w) * size_t(h) * 4, 255);
    }
    int frameW_, frameH_;
    int nextId_ = 1;
    engine::TextureHandle* target_ = nullptr;
    std::map<std::string, std::pair<int, int>> declared_;
};

}  // namespace enginetest
