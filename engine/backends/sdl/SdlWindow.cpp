#include "sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/Label.h"
#include "engine/Log.h"
#include "sdl/SdlImage.h"

namespace backends {

namespace {
constexpr float kDesignAspect = 1136.0f / 640.0f;
constexpr SDL_Color kBars{16, 14, 20, 255};
constexpr SDL_Color kStatusBackground{38, 33, 44, 255};
constexpr SDL_Color kStatusInk{236, 226, 210, 255};
constexpr SDL_Color kAdBackground{222, 210, 192, 255};
constexpr SDL_Color kAdRule{186, 170, 150, 255};
constexpr SDL_Color kAdInk{112, 92, 78, 255};
}  // namespace

WindowLayout layoutWindow(int width, int height, const WindowOptions& opt) {
    const int W = std::max(1, width), H = std::max(1, height);
    const int s = opt.showStatus ? std::clamp(opt.statusHeight, 0, H / 4) : 0;
    const float f = std::max(0.0f, opt.adStripFraction);
    const float minA = std::max(0.1f, opt.minAspect);
    const float maxA = std::max(minA, opt.maxAspect);
    const float avail = float(H - s);

    float pw = float(W);
    float ph = avail - pw * f;
    if (ph < minA * pw) {  // too wide: narrower picture, bars at the sides
        pw = avail / (minA + f);
        ph = minA * pw;
    } else if (ph > maxA * pw) {  // too tall: bars above and below
        ph = maxA * pw;
    }
    WindowLayout l;
    const int ipw = std::clamp(int(std::floor(pw)), 1, W);
    const int iad = int(std::lround(ipw * f));
    const int iph = std::max(1, std::min(int(std::lround(ph)), H - s - iad));
    const int column = s + iph + iad;
    const int x = (W - ipw) / 2;
    const int y = std::max(0, (H - column) / 2);
    l.status = {x, y, ipw, s};
    l.picture = {x, y + s, ipw, iph};
    l.ad = {x, y + s + iph, ipw, iad};
    return l;
}

SdlWindow::SdlWindow(const WindowOptions& opt) : opt_(opt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no display: ") + SDL_GetError();
        ENGINE_WARN("window: %s", error_.c_str());
        return;
    }
    videoInit_ = true;
    int w = opt.width, h = opt.height;
    const int statusHeight = opt.showStatus ? opt.statusHeight : 0;
    if (w <= 0 || h <= 0) {
        // As large as fits the display, up to one pixel per point.
        SDL_Rect usable{0, 0, 1024, 768};
        SDL_GetDisplayUsableBounds(0, &usable);
        float column = kDesignAspect + std::max(0.0f, opt.adStripFraction);
        float pw = std::min(640.0f, (usable.h * 0.92f - statusHeight) / column);
        pw = std::max(160.0f, pw);
        w = int(pw);
        h = statusHeight + int(std::lround(pw * kDesignAspect)) +
            int(std::lround(pw * std::max(0.0f, opt.adStripFraction)));
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (opt.resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                               h, flags);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        ENGINE_WARN("window: %s", error_.c_str());
        return;
    }
    if (!opt.softwarePresent)
        presenter_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!presenter_) presenter_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!presenter_) {
        error_ = std::string("cannot draw in the window: ") + SDL_GetError();
        ENGINE_WARN("window: %s", error_.c_str());
        return;
    }
    int ow = w, oh = h;
    SDL_GetRendererOutputSize(presenter_, &ow, &oh);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(presenter_, &info) == 0)
        ENGINE_LOG("window: %dx%d pixels, shown through %s", ow, oh, info.name);
    layout_ = layoutWindow(ow, oh, opt_);
    graphics_ = std::make_unique<SdlGraphics>(SdlGraphics::Software{}, layout_.picture.w,
                                              layout_.picture.h);
    graphics_->setPresentHook([this] { present(); });
}

SdlWindow::~SdlWindow() {
    graphics_.reset();
    for (Strip* s : {&status_, &ad_})
        if (s->tex) SDL_DestroyTexture(s->tex);
    if (picture_) SDL_DestroyTexture(picture_);
    if (presenter_) SDL_DestroyRenderer(presenter_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlWindow::setIcon(const std::string& pngPath) {
    if (!window_) return false;
    engine::Image icon;
    if (!decodeImageFile(pngPath, icon)) {
        ENGINE_WARN("window: no icon at %s", pngPath.c_str());
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        ENGINE_WARN("window: cannot use the icon %s: %s", pngPath.c_str(), SDL_GetError());
        return false;
    }
    SDL_SetWindowIcon(window_, surface);  // SDL keeps its own copy
    SDL_FreeSurface(surface);
    return true;
}

bool SdlWindow::fullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

bool SdlWindow::toggleFullscreen() {
    if (!window_) return false;
    Uint32 want = fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (SDL_SetWindowFullscreen(window_, want) != 0) {
        ENGINE_WARN("window: cannot switch fullscreen: %s", SDL_GetError());
        return false;
    }
    ENGINE_LOG("window: fullscreen %s", want ? "on" : "off");
    return true;
}

void SdlWindow::setStatusShown(bool shown) {
    if (!window_ || !presenter_ || shown == opt_.showStatus) return;
    opt_.showStatus = shown;
    ENGINE_LOG("window: status line %s", shown ? "on" : "off");
    const Uint32 keepSize =
        SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED;
    if (SDL_GetWindowFlags(window_) & keepSize) return;
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(presenter_, &ow, &oh);
    // The line's height is in output pixels; the window's size is in window units.
    const int step =
        int(std::lround(float(opt_.statusHeight) * float(wh) / float(std::max(1, oh))));
    SDL_SetWindowSize(window_, ww, std::max(1, wh + (shown ? step : -step)));
}

bool SdlWindow::handleResize() {
    if (!presenter_ || !graphics_) return false;
    int ow = 0, oh = 0;
    if (SDL_GetRendererOutputSize(presenter_, &ow, &oh) != 0) return false;
    WindowLayout l = layoutWindow(ow, oh, opt_);
    bool changed = l.picture.w != layout_.picture.w || l.picture.h != layout_.picture.h;
    layout_ = l;
    if (changed) graphics_->resizeFrame(l.picture.w, l.picture.h);
    return changed;
}

bool SdlWindow::windowToFrame(int x, int y, float& fx, float& fy) const {
    if (!window_ || !presenter_) return false;
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(presenter_, &ow, &oh);
    float px = (x + 0.5f) * ow / std::max(1, ww), py = (y + 0.5f) * oh / std::max(1, wh);
    fx = px - layout_.picture.x;
    fy = py - layout_.picture.y;
    return fx >= 0 && fy >= 0 && fx < layout_.picture.w && fy < layout_.picture.h;
}

void SdlWindow::setStatusText(const std::string& text) {
    status_.text = text;
}
void SdlWindow::setAdText(const std::string& text) {
    ad_.text = text;
}

std::string SdlWindow::stripFontPath() const {
    return stripFont_.empty() ? engine::FontAliases::instance().resolve("default") : stripFont_;
}

void SdlWindow::drawStrip(Strip& s, const SDL_Rect& area, SDL_Color background, SDL_Color ink,
                          float pixelSize, bool centred) {
    if (area.w <= 0 || area.h <= 0) return;
    SDL_SetRenderDrawBlendMode(presenter_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(presenter_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(presenter_, &area);
    if (s.text != s.shown) {
        if (s.tex) SDL_DestroyTexture(s.tex);
        s.tex = nullptr;
        s.shown = s.text;
        engine::Image img;
        engine::TextRequest req;
        req.text = s.text;
        req.fontPath = stripFontPath();
        req.pixelSize = std::max(6.0f, pixelSize);
        if (!s.text.empty() && graphics_->renderText(req, img)) {
            s.tex = SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                      img.width, img.height);
            if (s.tex) {
                SDL_UpdateTexture(s.tex, nullptr, img.rgba.data(), img.width * 4);
                SDL_SetTextureBlendMode(s.tex, SDL_BLENDMODE_BLEND);
                s.w = img.width;
                s.h = img.height;
            }
        }
    }
    if (!s.tex) return;
    SDL_SetTextureColorMod(s.tex, ink.r, ink.g, ink.b);
    int pad = std::max(4, area.h / 4);
    SDL_Rect dst{centred ? area.x + (area.w - s.w) / 2 : area.x + pad, area.y + (area.h - s.h) / 2,
                 s.w, s.h};
    SDL_RenderSetClipRect(presenter_, &area);
    SDL_RenderCopy(presenter_, s.tex, nullptr, &dst);
    SDL_RenderSetClipRect(presenter_, nullptr);
}

void SdlWindow::compose() {
    if (!valid()) return;
    SDL_SetRenderDrawBlendMode(presenter_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(presenter_, kBars.r, kBars.g, kBars.b, 255);
    SDL_RenderClear(presenter_);
    if (graphics_->readFrame(frame_)) {
        if (!picture_ || pictureTexW_ != frame_.width || pictureTexH_ != frame_.height) {
            if (picture_) SDL_DestroyTexture(picture_);
            picture_ = SDL_CreateTexture(presenter_, SDL_PIXELFORMAT_RGBA32,
                                         SDL_TEXTUREACCESS_STREAMING, frame_.width, frame_.height);
            pictureTexW_ = frame_.width;
            pictureTexH_ = frame_.height;
            if (picture_) SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
        }
        if (picture_) {
            SDL_UpdateTexture(picture_, nullptr, frame_.rgba.data(), frame_.width * 4);
            SDL_RenderCopy(presenter_, picture_, nullptr, &layout_.picture);
        }
    }
    drawStrip(status_, layout_.status, kStatusBackground, kStatusInk, layout_.status.h * 0.62f,
              false);
    drawStrip(ad_, layout_.ad, kAdBackground, kAdInk, layout_.ad.h * 0.3f, true);
    if (layout_.ad.h > 2) {  // a rule between the picture and the banner
        SDL_SetRenderDrawColor(presenter_, kAdRule.r, kAdRule.g, kAdRule.b, 255);
        SDL_Rect rule{layout_.ad.x, layout_.ad.y, layout_.ad.w, 1};
        SDL_RenderFillRect(presenter_, &rule);
    }
}

void SdlWindow::present() {
    if (!valid()) return;
    compose();
    SDL_RenderPresent(presenter_);
}

bool SdlWindow::readWindow(engine::Image& out) {
    if (!valid()) return false;
    compose();
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(presenter_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    if (SDL_RenderReadPixels(presenter_, nullptr, SDL_PIXELFORMAT_RGBA32, img.rgba.data(), w * 4) !=
        0) {
        ENGINE_WARN("window: cannot read pixels: %s", SDL_GetError());
        return false;
    }
    out = std::move(img);
    return true;
}

}  // namespace backends
