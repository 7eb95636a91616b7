#pragma once
// The drawing backend on SDL's software renderer: textured or solid triangles, alpha-blended,
// vertex colours multiplied in. Triangles go to SDL_RenderGeometryRaw; two triangles that make
// a rectangle of one colour are drawn as a rectangle copy instead (upright: exact edges, so the
// parts of a nine-slice meet; turned: smoothed, for sprites whose outline lies inside them).
// Each texture keeps half-size copies for being drawn much smaller than its pixels.
//
// The frame is itself a render-target texture of frameWidth x frameHeight pixels, so the
// picture is the same whatever shows it: the offscreen runner saves it, the window copies it to
// the screen (see SdlWindow). The clip belongs to the target it was set on.
//
// Textures made here stay valid handles after the backend is gone (they become empty), so a
// texture cache may outlive it safely.
#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/Backend.h"
#include "sdl/SdlText.h"

namespace backends {

struct RendererLife;

class SdlGraphics : public engine::GraphicsBackend {
  public:
    ~SdlGraphics() override;
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    /// On SDL's software renderer, which needs no display (SDL_VIDEODRIVER plays no part).
    struct Software {};
    SdlGraphics(Software, int frameWidth, int frameHeight);

    /// True when the renderer and the frame exist.
    bool valid() const { return frame_ != nullptr; }
    /// Gives the frame a new size (its content is cleared); textures are kept.
    bool resizeFrame(int width, int height);

    int frameWidth() const override { return frameW_; }
    int frameHeight() const override { return frameH_; }
    bool decodeImage(const std::string& path, engine::Image& out) override;
    bool imageSize(const std::string& path, int& width, int& height) override;
    std::unique_ptr<engine::TextureHandle> createTexture(const engine::Image& img) override;
    std::unique_ptr<engine::TextureHandle> createRenderTarget(int w, int h) override;
    bool renderText(const engine::TextRequest& req, engine::Image& out) override;
    void setTarget(engine::TextureHandle* target) override;
    void clear(engine::Color4B c) override;
    void drawTriangles(engine::TextureHandle* tex, const engine::Vertex* v, int count) override;
    void setClip(int x, int y, int w, int h) override;
    bool readPixels(engine::Image& out) override;
    engine::TextureHandle* currentTarget() const override;
    /// Finishes the frame's drawing, then runs the present hook (a window shows the frame there).
    void present() override;
    void setPresentHook(std::function<void()> hook) { presentHook_ = std::move(hook); }

    /// The frame as a PNG file.
    bool savePng(const std::string& path);

    /// Bytes of the pixels of every texture made here and still held (four a texel): every level
    /// of every picture, laid-out texts, render targets. The frame itself is not counted.
    size_t textureBytes() const;

    SDL_Renderer* sdlRenderer() const;
    SDL_Texture* frameTexture() const { return frame_; }
    /// Name of the SDL render driver in use ("software", "opengl", ...).
    std::string driverName() const;

  private:
    /// Takes ownership of `renderer`. Only SDL's software renderer will do: a texture's smaller
    /// levels are read back from its locked pixels, which only that renderer keeps readable.
    SdlGraphics(SDL_Renderer* renderer, int frameWidth, int frameHeight);
    class Texture;
    friend class Texture;
    void textureGone(Texture* t);
    Texture* own(engine::TextureHandle* h) const;
    void applyClip();
    /// Makes a texture's half-size copies from its pixels, when it is first drawn small.
    void makeSmallerLevels(Texture& t);

    std::shared_ptr<RendererLife> life_;
    SDL_Texture* frame_ = nullptr;
    int frameW_ = 0, frameH_ = 0;
    Texture* target_ = nullptr;  // nullptr = the frame
    SDL_Rect frameClip_{0, 0, 0, 0};
    TextRenderer text_;
    std::function<void()> presentHook_;
};

}  // namespace backends
