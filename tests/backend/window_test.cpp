// The desktop window under a virtual X server: the picture it shows is the offscreen picture,
// pixel for pixel, at the place the layout gives; the strips are drawn around it; mouse
// positions map into the picture; resizing follows the fixed-width rule.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <thread>

#include "backend/CjkFont.h"
#include "backend/Fixtures.h"
#include "backend/Pixels.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/NineSlice.h"
#include "engine/Sprite.h"
#include "headless/HeadlessGraphics.h"
#include "sdl/SdlWindow.h"
#include "support/Harness.h"

// X and GL libraries keep some allocations for the life of the process. SDL loads and unloads
// them itself; pinning them keeps their names on those allocations, so the leak checker of the
// sanitizer build can tell them from ours.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() {
    return "leak:libX11\nleak:libxcb\nleak:libXext\nleak:libXi\nleak:libXrandr\n"
           "leak:libXcursor\nleak:libXfixes\nleak:libXrender\nleak:libXss\nleak:libXinerama\n"
           "leak:libGLX\nleak:libGL.so\nleak:libEGL\nleak:_dri.so\nleak:libLLVM\n"
           "leak:libgallium\nleak:libdbus\n";
}

static void pinDisplayLibraries() {
    for (const char* lib :
         {"libX11.so.6", "libX11-xcb.so.1", "libxcb.so.1", "libXext.so.6", "libXi.so.6",
          "libXrandr.so.2", "libXcursor.so.1", "libXfixes.so.3", "libXrender.so.1", "libXss.so.1",
          "libXinerama.so.1", "libGL.so.1", "libGLX.so.0", "libGLX_mesa.so.0", "libEGL.so.1",
          "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(lib, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
}

using namespace engine;

namespace {

std::string findXvfb() {
    for (const char* p : {"/usr/bin/Xvfb", "/usr/local/bin/Xvfb"})
        if (access(p, X_OK) == 0) return p;
    return "";
}

// A virtual X server of the test's own, on a display number the server picks among the free
// ones (-displayfd), so suites running at the same time never share or stop each other's server.
// Stopped when the test ends.
class VirtualDisplay {
  public:
    const std::string& name() const { return name_; }

    bool start(std::string& why) {
        std::string xvfb = findXvfb();
        if (xvfb.empty()) {
            why = "Xvfb is not installed";
            return false;
        }
        int fds[2];
        if (pipe(fds) != 0) {
            why = "no pipe for Xvfb";
            return false;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            int devnull = open("/dev/null", O_WRONLY);
            if (devnull >= 0) dup2(devnull, 1), dup2(devnull, 2);
            const std::string fd = std::to_string(fds[1]);
            // -noreset: the server would otherwise start over (refusing connections for a
            // moment) each time its last client leaves, as between our two windows.
            execl(xvfb.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x1400x24",
                  "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number, then a newline, once it takes connections.
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (number.find('\n') == std::string::npos &&
               std::chrono::steady_clock::now() < deadline) {
            if (poll(&p, 1, 100) <= 0) continue;
            char buf[16];
            ssize_t n = read(fds[0], buf, sizeof buf);
            if (n <= 0) break;  // the server went away without a number
            number.append(buf, size_t(n));
        }
        close(fds[0]);
        if (number.find('\n') == std::string::npos || number.size() < 2) {
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) {
                pid_ = -1;
                why = "Xvfb stopped at once";
            } else {
                why = "Xvfb did not come up";
            }
            return false;
        }
        name_ = ":" + number.substr(0, number.find('\n'));
        return true;
    }
    ~VirtualDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

  private:
    std::string name_;
    pid_t pid_ = -1;
};

Texture* texture(GraphicsBackend& g, const Image& img) {
    Texture* t = Texture::create(g.createTexture(img), img.width, img.height);
    t->setPixelsPerPoint(2);
    return t;
}

// A little of everything: a background, sprites turned and tinted, a button, words.
Scene* sampleScene(GraphicsBackend& g) {
    Scene* s = Scene::create();
    s->addChild(ColorLayer::create({246, 236, 220, 255}, 640, 1136));
    for (int i = 0; i < 4; ++i) {
        Sprite* cat = Sprite::createWithTexture(texture(g, backendtest::catFace()));
        cat->setPosition({110.0f + i * 140, 900});
        cat->setRotation(i * 35.0f);
        cat->setScale(0.8f + 0.3f * i);
        if (i == 2) cat->setColor({150, 200, 255});
        if (i == 3) cat->setOpacity(140);
        s->addChild(cat);
    }
    NineSlice* button = NineSlice::create(
        SpriteFrame::createWithTexture(texture(g, backendtest::buttonFace())), {8, 8, 8, 8});
    button->setPreferredSize({360, 100});
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition({320, 560});
    s->addChild(button);
    Label* label = Label::create("ヒント\nHint", "HiraKakuProN-W6", 36, {}, TextAlign::Center);
    label->setColor({90, 60, 40});
    label->setPosition({320, 560});
    s->addChild(label);
    return s;
}

Image drawOnce(GraphicsBackend& g, int w, int h) {
    testsupport::Harness harness(&g, float(w), float(h));
    harness.run(sampleScene(g));
    harness.step();
    Image out;
    EXPECT_TRUE(g.readPixels(out));
    return out;
}

Image crop(const Image& img, const SDL_Rect& r) {
    Image out;
    out.width = r.w;
    out.height = r.h;
    for (int y = 0; y < r.h; ++y)
        out.rgba.insert(out.rgba.end(), img.rgba.begin() + (size_t(r.y + y) * img.width + r.x) * 4,
                        img.rgba.begin() + (size_t(r.y + y) * img.width + r.x + r.w) * 4);
    return out;
}

// SDL pointed at the virtual display.
bool useDisplay(VirtualDisplay& display, std::string& why) {
    if (!display.start(why)) return false;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    pinDisplayLibraries();
    return true;
}

// The first connection to a new server may still be refused for a moment.
std::unique_ptr<backends::SdlWindow> openWindow(const backends::WindowOptions& opt) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        auto window = std::make_unique<backends::SdlWindow>(opt);
        if (window->valid()) return window;
        window.reset();
        Log::instance().clear();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return nullptr;
}

}  // namespace

TEST(Window, ShowsTheOffscreenPictureAndFollowsTheRules) {
    ASSERT_CJK_FONT();
    VirtualDisplay display;
    std::string why;
    if (!useDisplay(display, why)) FAIL() << why << " (xvfb and xauth, scripts/deps.sh)";
    FontAliases::instance().set("HiraKakuProN-W6", cjkFont());
    FontAliases::instance().set("default", cjkFont());

    using Drawing = backends::WindowOptions::Drawing;
    struct Case {
        const char* name;
        Drawing drawing;
        bool softwarePresent;
    } cases[] = {{"OpenGL ES", Drawing::Gles, false},
                 {"software, default presenter", Drawing::Software, false},
                 {"software, software presenter", Drawing::Software, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool gl = c.drawing == Drawing::Gles;
        backends::WindowOptions opt;
        opt.width = 400;
        opt.height = 800;
        opt.drawing = c.drawing;
        opt.softwarePresent = c.softwarePresent;
        Log::instance().clear();
        std::unique_ptr<backends::SdlWindow> opened = openWindow(opt);
        ASSERT_TRUE(opened) << "no window on the virtual display";
        backends::SdlWindow& window = *opened;
        ASSERT_EQ(window.gles() != nullptr, gl) << window.fallbackReason();
        EXPECT_TRUE(window.fallbackReason().empty()) << window.fallbackReason();
        SDL_PumpEvents();
        window.handleResize();  // the window manager may not give exactly what was asked
        const backends::WindowLayout l = window.layout();
        EXPECT_EQ(window.frameWidth(), l.picture.w);
        EXPECT_EQ(window.graphics().frameWidth(), l.picture.w);
        EXPECT_EQ(window.graphics().frameHeight(), l.picture.h);

        // The same scene, offscreen and in the window.
        backends::HeadlessGraphics offscreen(l.picture.w, l.picture.h);
        Image expected = drawOnce(offscreen, l.picture.w, l.picture.h);
        window.setStatusText("Purrel  Stage 3");
        window.setAdText("Advertisement");
        Image shown = drawOnce(window.graphics(), l.picture.w, l.picture.h);
        // Software: the very same pixels. GL: the same picture within filtering (as the
        // renderer parity tests allow), drawn through the window's own context.
        backendtest::Difference same = backendtest::compareImages(shown, expected, gl ? 8 : 0);
        if (gl)
            EXPECT_LT(same.pixels, long(shown.width) * shown.height / 100)
                << "the window's GL frame is not the offscreen picture";
        else
            EXPECT_EQ(same.pixels, 0) << "the window's frame differs from the offscreen frame";

        // The window shows its frame 1:1 at the picture's place, the right way up.
        Image whole;
        ASSERT_TRUE(window.readWindow(whole));
        Image picture = crop(whole, l.picture);
        backendtest::Difference d = backendtest::compareImages(picture, shown, 2);
        EXPECT_EQ(d.pixels, 0) << "worst " << d.worst << " at " << d.firstX << "," << d.firstY;
        if (d.pixels || std::getenv("PURREL_KEEP_WINDOW_SHOT")) {
            backends::savePng(whole, "window.actual.png");
            backends::savePng(expected, "window-expected.actual.png");
        }

        // The strips lie outside the picture, with their own colours and some ink.
        ASSERT_GT(l.status.h, 0);
        ASSERT_GT(l.ad.h, 0);
        Image status = crop(whole, l.status), ad = crop(whole, l.ad);
        EXPECT_TRUE(backendtest::near(backendtest::pixel(status, status.width - 3, 2),
                                      {38, 33, 44, 255}, 2));
        EXPECT_TRUE(backendtest::near(backendtest::pixel(ad, 2, 3), {222, 210, 192, 255}, 2));
        auto inked = [](const Image& img, Color4B background) {
            int n = 0;
            for (int y = 0; y < img.height; ++y)
                for (int x = 0; x < img.width; ++x)
                    n += backendtest::channelDistance(backendtest::pixel(img, x, y), background) >
                         60;
            return n;
        };
        EXPECT_GT(inked(status, {38, 33, 44, 255}), 20);
        EXPECT_GT(inked(ad, {222, 210, 192, 255}), 20);

        // A mouse position inside the picture maps to picture pixels; outside it does not.
        float fx = 0, fy = 0;
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window.sdlWindow(), &ww, &wh);
        window.outputSize(ow, oh);
        ASSERT_EQ(ww, ow) << "no high-density scaling under the virtual server";
        EXPECT_TRUE(window.windowToFrame(l.picture.x + 10, l.picture.y + 20, fx, fy));
        EXPECT_FLOAT_EQ(fx, 10.5f);
        EXPECT_FLOAT_EQ(fy, 20.5f);
        EXPECT_FALSE(window.windowToFrame(l.status.x + 5, l.status.y + 2, fx, fy));
        EXPECT_FALSE(window.windowToFrame(l.ad.x + 5, l.ad.y + 2, fx, fy));

        // Resizing: the full width stays, the height follows.
        SDL_SetWindowSize(window.sdlWindow(), 500, 1100);
        for (int i = 0; i < 50 && !window.handleResize(); ++i) {
            SDL_PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(window.frameWidth(), 500);
        EXPECT_EQ(window.frameHeight(), 1100 - 24 - 78);
        EXPECT_EQ(window.graphics().frameWidth(), 500);
        EXPECT_EQ(window.graphics().frameHeight(), window.frameHeight());
        // ...and the window shows the new frame at the new place.
        const backends::WindowLayout resized = window.layout();
        Image next = drawOnce(window.graphics(), resized.picture.w, resized.picture.h);
        ASSERT_TRUE(window.readWindow(whole));
        d = backendtest::compareImages(crop(whole, resized.picture), next, 2);
        EXPECT_EQ(d.pixels, 0) << "after resizing, worst " << d.worst << " at " << d.firstX << ","
                               << d.firstY;
    }
}

// Without an OpenGL ES context (here: SDL is pointed at a GL library that does not exist) the
// window still opens, draws in software and says why in exactly one line.
TEST(Window, FallsBackToSoftwareWithOneLineSayingWhy) {
    VirtualDisplay display;
    std::string why;
    if (!useDisplay(display, why)) FAIL() << why << " (xvfb and xauth, scripts/deps.sh)";
    // SDL's own settings for the GL library on X (GLX), the GLES one and the EGL one.
    const char* kLibraries[] = {"SDL_OPENGL_LIBRARY", "SDL_VIDEO_GL_DRIVER",
                                "SDL_VIDEO_EGL_DRIVER"};
    for (const char* name : kLibraries) setenv(name, "/nonexistent/libGL.so", 1);
    Log::instance().clear();
    backends::WindowOptions opt;
    opt.width = 300;
    opt.height = 600;
    std::unique_ptr<backends::SdlWindow> window = openWindow(opt);
    for (const char* name : kLibraries) unsetenv(name);
    ASSERT_TRUE(window) << "no window on the virtual display";
    EXPECT_EQ(window->gles(), nullptr);
    EXPECT_FALSE(window->fallbackReason().empty());
    int said = 0;
    for (const std::string& line : Log::instance().lines())
        if (line.find("drawing in software") != std::string::npos) {
            ++said;
            EXPECT_NE(line.find(window->fallbackReason()), std::string::npos) << line;
        }
    EXPECT_EQ(said, 1);

    // It draws.
    Image shown = drawOnce(window->graphics(), window->frameWidth(), window->frameHeight());
    EXPECT_EQ(shown.width, window->frameWidth());
    Image whole;
    ASSERT_TRUE(window->readWindow(whole));
    EXPECT_EQ(backendtest::compareImages(crop(whole, window->layout().picture), shown, 2).pixels,
              0);
}
