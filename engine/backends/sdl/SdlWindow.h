#pragma once
// The desktop window. The game picture keeps the fixed-width rule: its full width (640 points)
// is always shown, and its height follows the window. Above it runs a thin status line and below
// it a strip where a phone would show a banner; both sit outside the picture. A window too wide
// for a sensible picture gets bars at the sides, one too tall gets bars above and below; the
// picture's width is never cut.
//
// The picture is drawn through OpenGL ES 2 (GlesGraphics in the window's own context) by
// default, or by SdlGraphics on a software renderer (the same code and the same pixels as the
// offscreen runner); either way it is one frame of the picture's size, put 1:1 into the window
// at present(). When no OpenGL ES 2 context can be had the window draws in software and says
// why in one log line.
#include <SDL.h>

#include <memory>
#include <string>

#include "engine/Backend.h"
#include "gles/GlesGraphics.h"
#include "sdl/SdlGraphics.h"
#include "sdl/SdlText.h"

namespace backends {

struct WindowOptions {
    std::string title = "Purrel";
    /// Window size in pixels; 0 = fit a 640 x 1136 picture and its strips on the display.
    int width = 0, height = 0;
    bool resizable = true;
    /// Status line height in pixels (0 = none).
    int statusHeight = 24;
    /// Whether the status line is shown (it takes its height only then).
    bool showStatus = true;
    /// Banner strip height as a fraction of the picture width (a 320 x 50 banner across the
    /// screen); 0 = none.
    float adStripFraction = 50.0f / 320.0f;
    /// Allowed picture shapes, height / width.
    float minAspect = 4.0f / 3.0f, maxAspect = 2.4f;
    /// How the picture is drawn: through OpenGL ES 2, else (or when that cannot be had) in
    /// software.
    enum class Drawing { Gles, Software } drawing = Drawing::Gles;
    /// Software drawing only: present through SDL's software renderer even when a GPU one
    /// exists.
    bool softwarePresent = false;
};

/// Where things go in a window of `width` x `height` pixels.
struct WindowLayout {
    SDL_Rect picture{0, 0, 1, 1};
    SDL_Rect status{0, 0, 0, 0};
    SDL_Rect ad{0, 0, 0, 0};
};
WindowLayout layoutWindow(int width, int height, const WindowOptions& opt);

class SdlWindow {
  public:
    explicit SdlWindow(const WindowOptions& opt = {});
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// False when no window could be opened (no display): see error().
    bool valid() const { return window_ && backend_; }
    const std::string& error() const { return error_; }

    /// The backend to give the Director: its frame is the game picture; present() shows it.
    engine::GraphicsBackend& graphics() { return *backend_; }
    /// The GL backend when the window draws through OpenGL ES, else nullptr.
    GlesGraphics* gles() const { return gles_.get(); }
    /// Why the window draws in software although OpenGL ES was asked for ("" when it does not).
    const std::string& fallbackReason() const { return fallback_; }
    /// The finished picture, and the same as a PNG file.
    bool readFrame(engine::Image& out);
    bool savePng(const std::string& path);
    /// The window's size in drawing pixels (more than its size in SDL's units on a dense screen).
    void outputSize(int& w, int& h) const;
    int frameWidth() const { return layout_.picture.w; }
    int frameHeight() const { return layout_.picture.h; }
    /// The picture's top-left corner in window pixels.
    int pictureX() const { return layout_.picture.x; }
    int pictureY() const { return layout_.picture.y; }
    const WindowLayout& layout() const { return layout_; }

    /// Lays the window out again after a size change; true when the picture changed size (the
    /// Director's frame size must follow).
    bool handleResize();
    /// Converts a mouse position (window coordinates as SDL reports them) to picture pixels;
    /// false when it falls outside the picture.
    bool windowToFrame(int x, int y, float& fx, float& fy) const;

    /// Text of the status line and the banner strip (drawn in the default font).
    void setStatusText(const std::string& text);
    void setAdText(const std::string& text);
    void setStripFont(const std::string& fontPath) { stripFont_ = fontPath; }
    /// Shows or hides the status line. A plain window (not fullscreen, not maximised) grows or
    /// shrinks by the line's height so that the picture keeps its size; the layout changes at
    /// the next handleResize(), which the caller runs as after any size change.
    void setStatusShown(bool shown);
    bool statusShown() const { return opt_.showStatus; }

    /// Sets the window's icon from a PNG file; false (with a warning) when it cannot be read.
    bool setIcon(const std::string& pngPath);
    /// Switches between the window and fullscreen at the desktop's own resolution; the picture
    /// follows through the usual size change (handleResize). False when the system refuses.
    bool toggleFullscreen();
    bool fullscreen() const;

    /// Copies the finished picture and the strips into the window and shows them.
    void present();
    /// Composes like present() without showing, and reads the whole window (RGBA).
    bool readWindow(engine::Image& out);

    SDL_Window* sdlWindow() const { return window_; }
    uint32_t windowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

  private:
    struct Strip {
        std::string text, shown;
        SDL_Texture* tex = nullptr;  // software drawing
        engine::Image ink;           // GL drawing: the text in its colour
        int w = 0, h = 0;
    };
    bool openGles(std::string& why);
    bool openSoftware();
    void compose();
    void composeGles(int w, int h);
    bool stripText(const std::string& text, float pixelSize, engine::Image& out);
    void stripImage(Strip& s, float pixelSize, SDL_Color ink, const SDL_Rect& area, int& x, int& y,
                    engine::Image& out);
    void drawStrip(Strip& s, const SDL_Rect& area, SDL_Color background, SDL_Color ink,
                   float pixelSize, bool centred);
    std::string stripFontPath() const;

    WindowOptions opt_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* presenter_ = nullptr;
    SDL_Texture* picture_ = nullptr;
    int pictureTexW_ = 0, pictureTexH_ = 0;
    std::unique_ptr<SdlGraphics> graphics_;
    // The GL path: the window's context, the text for GlesGraphics' sources, the backend.
    SDL_GLContext gl_ = nullptr;
    std::unique_ptr<TextRenderer> text_;
    std::unique_ptr<GlesGraphics> gles_;
    engine::GraphicsBackend* backend_ = nullptr;
    std::string fallback_;
    WindowLayout layout_;
    Strip status_, ad_;
    std::string stripFont_;
    engine::Image frame_;
    bool videoInit_ = false;
};

}  // namespace backends
