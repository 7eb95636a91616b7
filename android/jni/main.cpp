// Native entry points that the Android side calls: library load, surface creation, frames,
// input, life cycle and the offer wall's reward report. Everything except JNI_OnLoad arrives on
// the rendering thread, which is the engine's main thread.
#include <jni.h>

#include <atomic>
#include <string>

#include "AppDelegate.h"
#include "RewardObserver.h"
#include "engine/Caches.h"
#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Resources.h"
#include "engine/Settings.h"
#include "engine/Touch.h"
#include "jni/AndroidTilt.h"
#include "jni/BlindGraphics.h"
#include "jni/JniAudio.h"
#include "jni/JniBridge.h"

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
    if (!director.hasView()) {
        director.setFrameSize(static_cast<float>(w), static_cast<float>(h));
        if (!director.backend()) {
            // No drawing yet: the game runs all the same, with pictures measured, not drawn.
            static engine::BlindGraphics blind(w, h);
            director.setBackend(&blind);
        }
        if (!g_app && !engine::Application::instance()) g_app = new AppDelegate;
        if (engine::Application::instance()) engine::Application::instance()->run();
    } else {
        // The drawing context was lost and made again: bring the textures back and let the
        // engine's nodes know. The running scene carries on as it was.
        engine::TextureCache::instance().reloadAll();
        engine::NotificationCenter::instance().post("event_come_to_foreground", nullptr);
    }
}

/// One frame.
JNIEXPORT void JNICALL Java_jp_tolv_escape_purrel_PurrelRenderer_nativeRender(JNIEnv*, jclass) {
    if (engine::Application::instance()) engine::Director::instance().mainLoop();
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
