/*
 * Opens an SDL window and composes three stacked areas into it: a status line, the game picture
 * and a banner strip. The constructor tries OpenGL ES first and falls back to a software renderer;
 * whichever works becomes backend_, and valid() needs both it and the window. layoutWindow() turns
 * the output size into rectangles kept in layout_, which drawing, mouse conversion and the frame
 * size all read. Each backend's present hook leads to present(), which composes the areas and then
 * shows them. After a size change handleResize() must run, or layout_ still describes the old
 * size.
 */
#include "sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>

#include "engine/Label.h"
#include "engine/Log.h"
#include "sdl/SdlImage.h"

namespace backends {

namespace {
// Height over width, 1.775, so a picture 640 wide is 1136 high.
constexpr float kDesignAspect = 1136.0f / 640.0f;
constexpr SDL_Color kBars{16, 14, 20, 255};
constexpr SDL_Color kStatusBackground{38, 33, 44, 255};
constexpr SDL_Color kStatusInk{236, 226, 210, 255};
constexpr SDL_Color kAdBackground{222, 210, 192, 255};
constexpr SDL_Color kAdRule{186, 170, 150, 255};
constexpr SDL_Color kAdInk{112, 92, 78, 255};
}  // namespace

// Solves for the picture's width and height together, because the banner's height is a fraction of
// that width. For 640 x 1260 with a 24 pixel status line and a fraction of 0.15625, the banner
// takes 100 and the picture gets 640 x 1136, filling the window exactly.
WindowLayout layoutWindow(int width, int height, const WindowOptions& opt) {
    // A zero or negative size becomes 1, which keeps the later clamps and divisions valid.
    const int W = std::max(1, width), H = std::max(1, height);
    // The status line may take at most a quarter of the height: in a window 80 high, a line of 24
    // shrinks to 20.
    const int s = opt.showStatus ? std::clamp(opt.statusHeight, 0, H / 4) : 0;
    const float f = std::max(0.0f, opt.adStripFraction);
    // The floor of 0.1 keeps the divisor minA + f above zero, and maxA is raised to minA if the
    // options give them in the wrong order.
    const float minA = std::max(0.1f, opt.minAspect);
    const float maxA = std::max(minA, opt.maxAspect);
    const float avail = float(H - s);

    float pw = float(W);
    float ph = avail - pw * f;
    if (ph < minA * pw) {  // too wide: narrower picture, bars at the sides
        // Picture and banner together are pw * (minA + f) high, so this is the widest picture that
        // fits. At 1920 x 1080 with the default options, 1056 / 1.4896 gives about 708.9, hence a
        // picture of 708 x 945 with bars 606 wide.
        pw = avail / (minA + f);
        ph = minA * pw;
    } else if (ph > maxA * pw) {  // too tall: bars above and below
        // The width stays and the spare height is left for bars. At 400 x 1200 with the default
        // options the picture stops at 960, the column is 24 + 960 + 63 = 1047, and 76 pixels stay
        // free above it.
        ph = maxA * pw;
    }
    WindowLayout l;
    const int ipw = std::clamp(int(std::floor(pw)), 1, W);
    const int iad = int(std::lround(ipw * f));
    // The banner is rounded first and the picture takes no more than what is left, so two values
    // rounded up cannot push the column a pixel past the window.
    const int iph = std::max(1, std::min(int(std::lround(ph)), H - s - iad));
    const int column = s + iph + iad;
    const int x = (W - ipw) / 2;
    const int y = std::max(0, (H - column) / 2);
    l.status = {x, y, ipw, s};
    l.picture = {x, y + s, ipw, iph};
    l.ad = {x, y + s + iph, ipw, iad};
    return l;
}

// Failures are not thrown: they leave error_ set and backend_ null, so callers test valid() before
// using graphics().
SdlWindow::SdlWindow(const WindowOptions& opt) : opt_(opt) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error_ = std::string("no display: ") + SDL_GetError();
        ENGINE_WARN("window: %s", error_.c_str());
        return;
    }
    // Records that the subsystem was started, so that the destructor gives back just what was
    // taken even if a later step returns early.
    videoInit_ = true;
    int w = opt.width, h = opt.height;
    const int statusHeight = opt.showStatus ? opt.statusHeight : 0;
    // One missing dimension is enough to have both computed.
    if (w <= 0 || h <= 0) {
        // As large as fits the display, up to one pixel per point.
        SDL_Rect usable{0, 0, 1024, 768};
        // The rectangle's initial 1024 x 768 stays in use if SDL cannot report the display.
        SDL_GetDisplayUsableBounds(0, &usable);
        float column = kDesignAspect + std::max(0.0f, opt.adStripFraction);
        // Solves height = status + width * column for the width, using 92% of the usable height.
        // With 768 usable and a 24 pixel line, (706.56 - 24) / 1.93125 gives 353, and the window
        // becomes 353 x 706. The result is held between 160 and 640.
        float pw = std::min(640.0f, (usable.h * 0.92f - statusHeight) / column);
        pw = std::max(160.0f, pw);
        w = int(pw);
        h = statusHeight + int(std::lround(pw * kDesignAspect)) +
            int(std::lround(pw * std::max(0.0f, opt.adStripFraction)));
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | (opt.resizable ? SDL_WINDOW_RESIZABLE : 0);
    const bool wantGl = opt.drawing == WindowOptions::Drawing::Gles;
    if (wantGl) {
        // SDL uses these attributes when it creates the window and the context, so they have to be
        // set before both.
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // flat pictures: no depth or stencil
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
        window_ = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, w, h, flags | SDL_WINDOW_OPENGL);
        if (!window_) fallback_ = std::string("no OpenGL window: ") + SDL_GetError();
    }
    // Reached with no window either because software drawing was asked for or because the OpenGL
    // window failed; the second try drops the OpenGL flag.
    if (!window_)
        window_ = SDL_CreateWindow(opt.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                   SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!window_) {
        error_ = std::string("cannot open a window: ") + SDL_GetError();
        ENGINE_WARN("window: %s", error_.c_str());
        return;
    }
    // An empty fallback_ means the OpenGL window exists. openGles() writes its own reason into the
    // same string when it fails.
    if (wantGl && fallback_.empty() && !openGles(fallback_)) {
        // openGles() can fail halfway, so whatever it made is undone here: the backend goes first,
        // since it holds a pointer to text_ and owns GL objects, and the context last. Clearing
        // gl_ also makes outputSize() ask the software renderer from now on.
        gles_.reset();
        text_.reset();
        if (gl_) SDL_GL_DeleteContext(gl_);
        gl_ = nullptr;
    }
    if (wantGl && !gles_) ENGINE_WARN("window: drawing in software: %s", fallback_.c_str());
    if (!gles_) openSoftware();
}

// Returns false with the reason in `why` and leaves partial results in the members for the
// constructor to clean up. backend_ is set only after every check has passed, so a failure never
// leaves it pointing at a dead object.
bool SdlWindow::openGles(std::string& why) {
    gl_ = SDL_GL_CreateContext(window_);
    if (!gl_) {
        why = std::string("no OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_MakeCurrent(window_, gl_) != 0) {
        why = std::string("cannot use the OpenGL ES 2 context: ") + SDL_GetError();
        return false;
    }
    // The window loop paces itself and shows a frame only when it changed.
    SDL_GL_SetSwapInterval(0);
    // The layout works in drawable pixels, which can outnumber window units on a dense screen.
    int ow = 0, oh = 0;
    SDL_GL_GetDrawableSize(window_, &ow, &oh);
    layout_ = layoutWindow(ow, oh, opt_);
    text_ = std::make_unique<TextRenderer>();
    // The lambda below captures this raw pointer, so text_ must outlive gles_; both clean-up paths
    // reset gles_ first.
    TextRenderer* text = text_.get();
    gles_ = std::make_unique<GlesGraphics>(
        layout_.picture.w, layout_.picture.h,
        GlesGraphics::Sources{
            [](const std::string& path, engine::Image& out) { return decodeImageFile(path, out); },
            [text](const engine::TextRequest& req, engine::Image& out) {
                return text->render(req, out);
            },
            readPngSize});
    if (!gles_->valid()) {
        why = "OpenGL ES 2 cannot draw here: " + gles_->error();
        return false;
    }
    gles_->setPresentHook([this] { present(); });
    backend_ = gles_.get();
    ENGINE_LOG("window: %dx%d pixels, drawn through %s", ow, oh, gles_->driverName().c_str());
    return true;
}

// Also serves as the fallback after a failed openGles(), on the same window. It draws the picture
// in memory through graphics_, while presenter_ only carries finished pixels to the window.
bool SdlWindow::openSoftware() {
    if (!opt_.softwarePresent)
        presenter_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Runs when the accelerated renderer was skipped by option or could not be made.
    if (!presenter_) presenter_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!presenter_) {
        error_ = std::string("cannot draw in the window: ") + SDL_GetError();
        ENGINE_WARN("window: %s", error_.c_str());
        return false;
    }
    int ow = 0, oh = 0;
    // presenter_ must exist by now, or outputSize() would report window units instead of output
    // pixels.
    outputSize(ow, oh);
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(presenter_, &info) == 0)
        ENGINE_LOG("window: %dx%d pixels, shown through %s", ow, oh, info.name);
    layout_ = layoutWindow(ow, oh, opt_);
    graphics_ = std::make_unique<SdlGraphics>(SdlGraphics::Software{}, layout_.picture.w,
                                              layout_.picture.h);
    if (!graphics_->valid()) {
        error_ = "cannot draw the picture in software";
        ENGINE_WARN("window: %s", error_.c_str());
        graphics_.reset();
        return false;
    }
    graphics_->setPresentHook([this] { present(); });
    backend_ = graphics_.get();
    return true;
}

// Asks whichever object does the drawing, because window units and pixels can differ. Without a
// window both values are 0, which handleResize() and readWindow() treat as nothing to do.
void SdlWindow::outputSize(int& w, int& h) const {
    w = h = 0;
    if (gl_)
        SDL_GL_GetDrawableSize(window_, &w, &h);
    else if (presenter_)
        SDL_GetRendererOutputSize(presenter_, &w, &h);
    else if (window_)
        SDL_GetWindowSize(window_, &w, &h);
}

bool SdlWindow::readFrame(engine::Image& out) {
    return backend_ && backend_->readFrame(out);
}

bool SdlWindow::savePng(const std::string& path) {
    engine::Image img;
    // The namespace is spelled out because the member of the same name hides the free function.
    return readFrame(img) && backends::savePng(img, path);
}

// Tears down in order of dependence: GL objects before their context, textures before their
// renderer, both before the window, and the video subsystem last.
SdlWindow::~SdlWindow() {
    if (gl_) SDL_GL_MakeCurrent(window_, gl_);  // the GL objects go while it is current
    gles_.reset();
    text_.reset();
    if (gl_) SDL_GL_DeleteContext(gl_);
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
    // The surface borrows icon's pixels instead of copying them, so icon must stay alive until the
    // surface is freed.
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
    // SDL's desktop fullscreen flag contains the plain fullscreen bit, so a nonzero result covers
    // either mode.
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

// Changes the option and perhaps the window size, but not layout_.
void SdlWindow::setStatusShown(bool shown) {
    if (!valid() || shown == opt_.showStatus) return;
    opt_.showStatus = shown;
    ENGINE_LOG("window: status line %s", shown ? "on" : "off");
    const Uint32 keepSize =
        SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP | SDL_WINDOW_MAXIMIZED;
    // In these states the window's size is not ours to change, so the picture gives up or gains
    // the height at the next layout.
    if (SDL_GetWindowFlags(window_) & keepSize) return;
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    outputSize(ow, oh);
    // The line's height is in output pixels; the window's size is in window units.
    const int step =
        int(std::lround(float(opt_.statusHeight) * float(wh) / float(std::max(1, oh))));
    SDL_SetWindowSize(window_, ww, std::max(1, wh + (shown ? step : -step)));
}

bool SdlWindow::handleResize() {
    if (!valid()) return false;
    int ow = 0, oh = 0;
    outputSize(ow, oh);
    // With no drawable area the last good layout is kept.
    if (ow <= 0 || oh <= 0) return false;
    WindowLayout l = layoutWindow(ow, oh, opt_);
    bool changed = l.picture.w != layout_.picture.w || l.picture.h != layout_.picture.h;
    // Stored even when the picture keeps its size, since its position or the strips may have
    // moved.
    layout_ = l;
    if (changed) {
        if (gles_)
            gles_->resizeFrame(l.picture.w, l.picture.h);
        else
            graphics_->resizeFrame(l.picture.w, l.picture.h);
    }
    return changed;
}

// When the point lies outside the picture, fx and fy are still written and may be negative or too
// large; they stay untouched only if the window is invalid.
bool SdlWindow::windowToFrame(int x, int y, float& fx, float& fy) const {
    if (!valid()) return false;
    int ww = 1, wh = 1, ow = 1, oh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    outputSize(ow, oh);
    // Adding 0.5 aims at the middle of a window unit. With 500 units across 1000 pixels, x = 10
    // maps to pixel 21, the centre of the two it covers.
    float px = (x + 0.5f) * ow / std::max(1, ww), py = (y + 0.5f) * oh / std::max(1, wh);
    fx = px - layout_.picture.x;
    fy = py - layout_.picture.y;
    return fx >= 0 && fy >= 0 && fx < layout_.picture.w && fy < layout_.picture.h;
}

void SdlWindow::setStatusText(const std::string& text) {
    // Only stores the text; the next compose notices that it differs from `shown` and renders it.
    status_.text = text;
}
void SdlWindow::setAdText(const std::string& text) {
    ad_.text = text;
}

std::string SdlWindow::stripFontPath() const {
    return stripFont_.empty() ? engine::FontAliases::instance().resolve("default") : stripFont_;
}

bool SdlWindow::stripText(const std::string& text, float pixelSize, engine::Image& out) {
    if (text.empty()) return false;
    engine::TextRequest req;
    req.text = text;
    req.fontPath = stripFontPath();
    // Very low strips still ask for glyphs of at least 6 pixels.
    req.pixelSize = std::max(6.0f, pixelSize);
    return backend_->renderText(req, out);
}

// Software path only. The rendered text is kept as a texture in the strip, so an unchanged text
// costs one copy per frame.
void SdlWindow::drawStrip(Strip& s, const SDL_Rect& area, SDL_Color background, SDL_Color ink,
                          float pixelSize, bool centred) {
    if (area.w <= 0 || area.h <= 0) return;
    SDL_SetRenderDrawBlendMode(presenter_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(presenter_, background.r, background.g, background.b, 255);
    SDL_RenderFillRect(presenter_, &area);
    if (s.text != s.shown) {
        if (s.tex) SDL_DestroyTexture(s.tex);
        s.tex = nullptr;
        // Marked as shown before rendering, so a text that fails is not tried again every frame.
        s.shown = s.text;
        engine::Image img;
        if (stripText(s.text, pixelSize, img)) {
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
    // The glyphs are white, so multiplying by the ink colour gives exactly that colour and leaves
    // their alpha alone.
    SDL_SetTextureColorMod(s.tex, ink.r, ink.g, ink.b);
    int pad = std::max(4, area.h / 4);
    SDL_Rect dst{centred ? area.x + (area.w - s.w) / 2 : area.x + pad, area.y + (area.h - s.h) / 2,
                 s.w, s.h};
    // Text larger than the strip is cut at its edges instead of running into the picture. The clip
    // is lifted afterwards, as it would also cut everything drawn later.
    SDL_RenderSetClipRect(presenter_, &area);
    SDL_RenderCopy(presenter_, s.tex, nullptr, &dst);
    SDL_RenderSetClipRect(presenter_, nullptr);
}

// Draws the whole window without showing it, so present() and readWindow() can share it.
void SdlWindow::compose() {
    if (!valid()) return;
    if (gles_) {
        int w = 0, h = 0;
        outputSize(w, h);
        composeGles(w, h);
        return;
    }
    SDL_SetRenderDrawBlendMode(presenter_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(presenter_, kBars.r, kBars.g, kBars.b, 255);
    SDL_RenderClear(presenter_);
    if (graphics_->readFrame(frame_)) {
        // The texture is reused from frame to frame and remade only when the frame's size changes
        // or an earlier creation failed.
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

// The GL counterpart of drawStrip()'s text part: gives the visible piece of the text in `out` and
// its window position in x and y. An empty `out` means there is nothing to draw, and x and y are
// then left as they were.
void SdlWindow::stripImage(Strip& s, float pixelSize, SDL_Color ink, const SDL_Rect& area, int& x,
                           int& y, engine::Image& out) {
    if (s.text != s.shown) {
        s.shown = s.text;
        // Dropped before rendering, so an empty or failed text does not leave the previous one on
        // screen.
        s.ink = {};
        engine::Image img;
        if (stripText(s.text, pixelSize, img)) {
            // White glyphs take the ink's colour, as the software path's colour mod does.
            for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
                img.rgba[i] = uint8_t(img.rgba[i] * ink.r / 255);
                img.rgba[i + 1] = uint8_t(img.rgba[i + 1] * ink.g / 255);
                img.rgba[i + 2] = uint8_t(img.rgba[i + 2] * ink.b / 255);
            }
            s.ink = std::move(img);
        }
    }
    out = {};
    if (s.ink.width <= 0 || s.ink.height <= 0) return;
    // The strip's identity picks the alignment: banner text is centred, status text starts at the
    // left padding.
    const bool centred = &s == &ad_;
    const int pad = std::max(4, area.h / 4);
    int dx = centred ? area.x + (area.w - s.ink.width) / 2 : area.x + pad;
    int dy = area.y + (area.h - s.ink.height) / 2;
    // Only the part inside the strip.
    const int x0 = std::max(dx, area.x), y0 = std::max(dy, area.y);
    const int x1 = std::min(dx + s.ink.width, area.x + area.w);
    const int y1 = std::min(dy + s.ink.height, area.y + area.h);
    if (x1 <= x0 || y1 <= y0) return;
    out.width = x1 - x0;
    out.height = y1 - y0;
    out.rgba.resize(size_t(out.width) * out.height * 4);
    for (int row = 0; row < out.height; ++row)
        std::copy_n(
            s.ink.rgba.begin() + (size_t(y0 - dy + row) * s.ink.width + size_t(x0 - dx)) * 4,
            size_t(out.width) * 4, out.rgba.begin() + size_t(row) * out.width * 4);
    x = x0;
    y = y0;
}

void SdlWindow::composeGles(int w, int h) {
    auto color = [](SDL_Color c) { return engine::Color4B{c.r, c.g, c.b, 255}; };
    gles_->fillScreen(w, h, color(kBars));
    const SDL_Rect& p = layout_.picture;
    gles_->drawFrameToScreen(w, h, p.x, p.y, p.w, p.h);
    // Strips and areas are held by reference, so stripImage() updates the caches in status_ and
    // ad_ themselves, not copies.
    struct {
        Strip& strip;
        const SDL_Rect& area;
        SDL_Color background, ink;
        float pixelSize;
    } strips[] = {
        {status_, layout_.status, kStatusBackground, kStatusInk, layout_.status.h * 0.62f},
        {ad_, layout_.ad, kAdBackground, kAdInk, layout_.ad.h * 0.3f}};
    for (auto& s : strips) {
        if (s.area.w <= 0 || s.area.h <= 0) continue;
        gles_->fillScreen(w, h, color(s.background), s.area.x, s.area.y, s.area.w, s.area.h);
        engine::Image text;
        int x = 0, y = 0;
        stripImage(s.strip, s.pixelSize, s.ink, s.area, x, y, text);
        if (text.width > 0) gles_->drawImageToScreen(w, h, text, x, y);
    }
    if (layout_.ad.h > 2)  // a rule between the picture and the banner
        gles_->fillScreen(w, h, color(kAdRule), layout_.ad.x, layout_.ad.y, layout_.ad.w, 1);
}

// Both backends call this through their present hook.
void SdlWindow::present() {
    if (!valid()) return;
    compose();
    if (gles_)
        SDL_GL_SwapWindow(window_);
    else
        SDL_RenderPresent(presenter_);
}

bool SdlWindow::readWindow(engine::Image& out) {
    if (!valid()) return false;
    // Composed afresh because the back buffer's contents cannot be relied on once a frame has been
    // shown.
    compose();
    int w = 0, h = 0;
    outputSize(w, h);
    if (w <= 0 || h <= 0) return false;
    if (gles_) return gles_->readScreen(w, h, out);
    // Pixels go to a local image first, so a failed read leaves `out` unchanged on this path.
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
