// Native entry points that the Android side calls: library load, surface creation, frames,
// input, life cycle and the offer wall's reward report. Everything except JNI_OnLoad arrives on
// the rendering thread, which is the engine's main thread.
#include <EGL/egl.h>
#include <jni.h>

#include <atomic>
#include <string>

#include "AppDelegate.h"
#include "RewardObserver.h"
#include "common/JpegFile.h"
#include "common/PngFile.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Touch.h"
#include "gles/GlesGraphics.h"
#include "jni/AndroidTilt.h"
#include "jni/BlindGraphics.h"
#include "jni/JniAudio.h"
#include "jni/JniBridge.h"
#include "web/WebText.h"

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace {

// The one application object of the process; it lives until the process ends.
AppDelegate* g_app = nullptr;

std::string toStdString(JNIEnv* env, jstring s) {
    if (!s) return "";
    const char* chars = env->GetStringUTFChars(s, nullptr);
    if (!chars) {
        env->ExceptionClear();
        return "";
    }
    std::string out(chars);
    env->ReleaseStringUTFChars(s, chars);
    return out;
}

engine::Vec2 toDesign(jfloat x, jfloat y) {
    return engine::Director::instance().frameToDesign(engine::Vec2{x, y});
}

// Drawing: through OpenGL ES 2 on the surface's context, with pictures from libpng (PNG) and
// the stb decoder (JPEG) and text from the bundled font; without a context (the JVM test when it
// gives none) pictures are only measured.
backends::GlesGraphics* g_gles = nullptr;
engine::BlindGraphics* g_blind = nullptr;
int g_surfaceW = 0, g_surfaceH = 0;

engine::GraphicsBackend* makeGraphics(int w, int h) {
    if (eglGetCurrentContext() != EGL_NO_CONTEXT) {
        // Both live as long as the process: nothing of them is left to tear down at its end.
        static auto* text = new backends::WebText;
        if (backends::WebText::registerBundledFont(engine::Resources::instance().root()).empty())
            ENGINE_WARN("drawing: no font in the resource tree; text will not show");
        static auto* gles = new backends::GlesGraphics(
            w, h,
            backends::GlesGraphics::Sources{[](const std::string& path, engine::Image& out) {
                                                return backends::isJpegFile(path)
                                                           ? backends::decodeJpegFile(path, out)
                                                           : backends::decodePngFile(path, out);
                                            },
                                            [](const engine::TextRequest& req, engine::Image& out) {
                                                return text->render(req, out);
                                            },
                                            backends::readPngSize});
        if (gles->valid()) {
            ENGINE_LOG("drawing: %s", gles->driverName().c_str());
            g_gles = gles;
            return gles;
        }
        ENGINE_WARN("drawing: OpenGL ES 2 cannot draw here (%s); pictures are not shown",
                    gles->error().c_str());
    } else {
        ENGINE_WARN(
            "drawing: no OpenGL ES context on the rendering thread; pictures are not shown");
    }
    static engine::BlindGraphics blind(w, h);
    g_blind = &blind;
    return &blind;
}

// The surface now has w x h pixels: the game's frame takes that size, so the picture keeps
// its proportions and touches land where they are shown. Textures stay as they are.
void followSurfaceSize(int w, int h) {
    if (w <= 0 || h <= 0) {
        ENGINE_WARN("drawing: a %dx%d surface is ignored", w, h);
        return;
    }
    auto& director = engine::Director::instance();
    g_surfaceW = w;
    g_surfaceH = h;
    if (g_gles) {
        if (w == g_gles->frameWidth() && h == g_gles->frameHeight()) return;
        if (!g_gles->resizeFrame(w, h)) {
            ENGINE_WARN("drawing: the picture stays %dx%d on the %dx%d surface",
                        g_gles->frameWidth(), g_gles->frameHeight(), w, h);
            return;
        }
    } else if (g_blind) {
        g_blind->resizeFrame(w, h);
    }
    director.setFrameSize(static_cast<float>(w), static_cast<float>(h));
    director.redrawNextFrame();
    ENGINE_LOG("drawing: the surface is %dx%d now", w, h);
}

// The display's rotation from the device's natural orientation (0 to 3), for the tilt axes.
// Set on the UI thread, read on the rendering thread.
std::atomic<int> g_displayRotation{0};

}  // namespace

extern "C" {

JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    engine::JniBridge::instance().setJavaVM(vm);
    engine::JavaBridge::setInstance(&engine::JniBridge::instance());
    // Sound through the Java side; its class is looked up here, with the application's loader.
    static engine::JniAudio audio(engine::JniBridge::instance());
    audio.bind(engine::JniBridge::instance().env());
    engine::AudioEngine::setInstance(&audio);
#ifdef __ANDROID__
    engine::Log::instance().setSink([](engine::Log::Level level, const std::string& line) {
        int priority = level == engine::Log::Level::Error     ? ANDROID_LOG_ERROR
                       : level == engine::Log::Level::Warning ? ANDROID_LOG_WARN
                                                              : ANDROID_LOG_DEBUG;
        __android_log_write(priority, "purrel", line.c_str());
    });
#endif
    return 0x00010004;  // JNI 1.4
}

/// Where progress is saved and where the resource tree lives (the app's files folder); called by
/// the activity before the first surface.
JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_Tabbyvault_nativeSetPaths(JNIEnv* env, jclass,
                                                                            jstring saveDir,
                                                                            jstring resourceRoot) {
    std::string save = toStdString(env, saveDir);
    std::string res = toStdString(env, resourceRoot);
    if (!save.empty()) engine::Settings::instance().setSaveDirectory(save);
    if (!res.empty()) engine::Resources::instance().setRoot(res);
}

/// The display's rotation (Display.getRotation()); the activity reports it when it resumes, on
/// its UI thread.
JNIEXPORT void JNICALL
Java_jp_tolv_escape_purrel_Tabbyvault_nativeSetDisplayRotation(JNIEnv*, jclass, jint rotation) {
    g_displayRotation = rotation;
}

/// Every time the drawing surface is created.
JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_PurrelRenderer_nativeInit(JNIEnv*, jclass, jint w,
                                                                            jint h) {
    auto& director = engine::Director::instance();
    g_surfaceW = w;
    g_surfaceH = h;
    if (!director.hasView()) {
        director.setFrameSize(static_cast<float>(w), static_cast<float>(h));
        if (!director.backend()) director.setBackend(makeGraphics(w, h));
        if (!g_app && !engine::Application::instance()) g_app = new AppDelegate;
        if (engine::Application::instance()) engine::Application::instance()->run();
    } else {
        // The drawing context was lost and made again (its objects went with it): the backend
        // rebuilds the texts and render targets it kept, pictures from files are decoded again
        // when next drawn, and the engine's nodes are told. The running scene carries on.
        if (g_gles) {
            g_gles->contextLost();
            if (!g_gles->contextRestored())
                ENGINE_WARN("drawing: the new context cannot draw: %s", g_gles->error().c_str());
        }
        followSurfaceSize(w, h);  // the new surface may have another size
        director.drawingContextRecreated();
    }
}

/// The surface changed its size but not its context (rotation, split screen, a resized
/// window): the frame follows, nothing is rebuilt. Ignored before the first surface.
JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_PurrelRenderer_nativeResize(JNIEnv*, jclass,
                                                                              jint w, jint h) {
    if (!engine::Director::instance().hasView()) {
        ENGINE_WARN("drawing: a size change before the first surface is ignored");
        return;
    }
    followSurfaceSize(w, h);
}

/// One frame: the game's frame is drawn into its own picture, which then fills the surface.
JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_PurrelRenderer_nativeRender(JNIEnv*, jclass) {
    if (!engine::Application::instance()) return;
    engine::Director::instance().mainLoop();
    // Shown every time, drawn anew or not: the surface's buffer is not kept between frames.
    if (g_gles && g_gles->valid())
        g_gles->drawFrameToScreen(g_surfaceW, g_surfaceH, 0, 0, g_surfaceW, g_surfaceH);
}

/// True once the game has ended (the back key on the title); the activity then finishes.
JNIEXPORT jboolean JNICALL Java_jp_tolv_escape_purrel_PurrelRenderer_nativeIsEnded(JNIEnv*,
                                                                                   jclass) {
    return engine::Director::instance().isEnded() ? JNI_TRUE : JNI_FALSE;
}

// Touches in surface pixels, origin top-left.
JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_PurrelRenderer_nativeTouchesBegin(JNIEnv*, jclass,
                                                                                    jint id,
                                                                                    jfloat x,
                                                                                    jfloat y) {
    engine::TouchDispatcher::instance().touchBegan(id, toDesign(x, y));
}

JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_PurrelRenderer_nativeTouchesMove(JNIEnv*, jclass,
                                                                                   jint id,
                                                                                   jfloat x,
                                                                                   jfloat y) {
    engine::TouchDispatcher::instance().touchMoved(id, toDesign(x, y));
}

JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_PurrelRenderer_nativeTouchesEnd(JNIEnv*, jclass,
                                                                                  jint id, jfloat x,
                                                                                  jfloat y) {
    engine::TouchDispatcher::instance().touchEnded(id, toDesign(x, y));
}

JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_PurrelRenderer_nativeTouchesCancel(
    JNIEnv*, jclass, jint id, jfloat x, jfloat y) {
    engine::TouchDispatcher::instance().touchCancelled(id, toDesign(x, y));
}

JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_PurrelRenderer_nativeKeyBack(JNIEnv*, jclass) {
    engine::Input::instance().backKeyPressed();
}

JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_PurrelRenderer_nativeOnAccelerometer(
    JNIEnv*, jclass, jfloat x, jfloat y, jfloat z) {
    const engine::Tilt t = engine::tiltFromAndroid(x, y, z, g_displayRotation.load());
    engine::Input::instance().setAcceleration(t.x, t.y, t.z);
}

JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_PurrelRenderer_nativeOnPause(JNIEnv*, jclass) {
    if (auto* app = engine::Application::instance()) app->applicationDidEnterBackground();
}

JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_PurrelRenderer_nativeOnResume(JNIEnv*, jclass) {
    if (auto* app = engine::Application::instance()) app->applicationWillEnterForeground();
}

/// The offer wall's report, queued by the Java side onto the rendering thread.
JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_MetapsReceiver_GetRewardPoint(JNIEnv*, jobject,
                                                                                jint points) {
    observer::RewardObserver::getRewardPoint(points);
}

}  // extern "C"
