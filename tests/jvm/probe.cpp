// Test helper: calls the bridge functions that the native library exports, found by name.
#include <dlfcn.h>
#include <jni.h>

#include <memory>
#include <string>
#include <vector>

#include "gles/EglContext.h"
#include "gles/Gl.h"
#include "jni/JniBridge.h"

namespace {

// Copies a Java string and gives the VM's buffer back at once, so callers have nothing to release.
// If the VM yields no characters the result is empty.
std::string str(JNIEnv* env, jstring s) {
    const char* c = env->GetStringUTFChars(s, nullptr);
    std::string out(c ? c : "");
    if (c) env->ReleaseStringUTFChars(s, c);
    return out;
}

// RTLD_NOLOAD finds the library only if it is already in the process, so the probe reaches the
// same copy, with the same globals, that the Java side uses. A library not loaded, or a name not
// exported, gives null.
void* symbol(JNIEnv* env, jstring library, const char* name) {
    void* handle = dlopen(str(env, library).c_str(), RTLD_NOW | RTLD_NOLOAD);
    if (!handle) return nullptr;
    void* sym = dlsym(handle, name);
    dlclose(handle);  // still loaded by the VM
    return sym;
}

// The stand-in for the phone's surface: an EGL context drawing into a pbuffer.
std::unique_ptr<backends::EglContext> g_surface;
// The size readSurface reads with; it must follow the surface, so makeSurface and resizeSurface
// both set it.
int g_surfaceW = 0, g_surfaceH = 0;

}  // namespace

extern "C" {

// Answers null on success and the error text on failure. The size is stored either way, which does
// no harm because the other functions test g_surface first.
JNIEXPORT jstring JNICALL Java_jp_tolv_escape_purrel_Probe_makeSurface(JNIEnv* env, jclass, jint w,
                                                                       jint h) {
    std::string error;
    g_surface = backends::EglContext::create(error, w, h);
    g_surfaceW = w;
    g_surfaceH = h;
    return g_surface ? nullptr : env->NewStringUTF(error.c_str());
}

/// Destroys the context (every GL object with it) and makes a new one current.
/// The surface starts out magenta, as a new one would hold nothing of the old picture.
JNIEXPORT jboolean JNICALL Java_jp_tolv_escape_purrel_Probe_remakeContext(JNIEnv*, jclass) {
    if (!g_surface || !g_surface->recreate()) return JNI_FALSE;
    // A fresh context starts with the scissor test off, so the clear reaches the whole surface
    // without further setup.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return JNI_TRUE;
}

/// The surface takes a new size, the context and its objects kept; cleared to magenta as well.
JNIEXPORT jboolean JNICALL Java_jp_tolv_escape_purrel_Probe_resizeSurface(JNIEnv*, jclass, jint w,
                                                                          jint h) {
    if (!g_surface || !g_surface->resizeSurface(w, h)) return JNI_FALSE;
    // Set only after the resize has succeeded, so a refused size leaves readSurface with the old
    // one.
    g_surfaceW = w;
    g_surfaceH = h;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // The kept context also keeps its state: the viewport does not follow the surface by itself,
    // and a scissor box left on would confine the clear to part of the new area.
    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(1, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    return JNI_TRUE;
}

/// The surface's pixels, RGBA, bottom row first as GL reads them.
JNIEXPORT jbyteArray JNICALL Java_jp_tolv_escape_purrel_Probe_readSurface(JNIEnv* env, jclass) {
    if (!g_surface) return nullptr;
    // Four bytes per pixel; the cast comes first so the product is computed as size_t, not int.
    std::vector<unsigned char> px(size_t(g_surfaceW) * g_surfaceH * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Alignment 1 leaves no padding between rows, so the data fills the buffer exactly. With
    // alignment 8, a row 3 pixels wide would take 16 bytes instead of 12.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g_surfaceW, g_surfaceH, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    // An error still recorded from an earlier GL call also ends up here and gives null.
    if (glGetError() != GL_NO_ERROR) return nullptr;
    jbyteArray out = env->NewByteArray(jsize(px.size()));
    env->SetByteArrayRegion(out, 0, jsize(px.size()), reinterpret_cast<const jbyte*>(px.data()));
    return out;
}

// The VM calls this when it loads the library, before any function below can run, so the bridge
// has its VM by the time callTake uses it.
JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    engine::JniBridge::instance().setJavaVM(vm);
    return JNI_VERSION_1_4;
}

// Calls a static Java method through the bridge with a string and the number 7, or with the two in
// reverse order. The signature comes from the caller independently of swap, so arguments and
// signature can be made to agree or to differ.
JNIEXPORT jboolean JNICALL Java_jp_tolv_escape_purrel_BridgeCheck_callTake(
    JNIEnv* env, jclass, jstring cls, jstring method, jstring sig, jboolean swap) {
    std::vector<engine::JavaArg> args{std::string("text"), 7};
    if (swap) args = {7, std::string("text")};
    return engine::JniBridge::instance().callStaticVoid(str(env, cls), str(env, method),
                                                        str(env, sig), args)
               ? JNI_TRUE
               : JNI_FALSE;
}

// The cast checks nothing: the named function must take no arguments and return nothing. JNI_FALSE
// means it was not found and nothing was called.
JNIEXPORT jboolean JNICALL Java_jp_tolv_escape_purrel_Probe_callVoid(JNIEnv* env, jclass,
                                                                     jstring library,
                                                                     jstring name) {
    auto fn = reinterpret_cast<void (*)()>(symbol(env, library, str(env, name).c_str()));
    if (!fn) return JNI_FALSE;
    fn();
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_jp_tolv_escape_purrel_Probe_trackView(JNIEnv* env, jclass,
                                                                      jstring library,
                                                                      jbyteArray utf8) {
    auto fn = reinterpret_cast<void (*)(const char*)>(symbol(env, library, "trackViewJNI"));
    if (!fn) return JNI_FALSE;
    // The name arrives as raw bytes, because GetStringUTFChars would give modified UTF-8, which
    // writes characters above U+FFFF differently. The callee gets a C string and so reads up to
    // the first zero byte.
    std::string name(static_cast<size_t>(env->GetArrayLength(utf8)), '\0');
    env->GetByteArrayRegion(utf8, 0, static_cast<jsize>(name.size()),
                            reinterpret_cast<jbyte*>(name.data()));
    fn(name.c_str());
    return JNI_TRUE;
}

JNIEXPORT jboolean JNICALL Java_jp_tolv_escape_purrel_Probe_trackEvent(JNIEnv* env, jclass,
                                                                       jstring library, jstring c,
                                                                       jstring a, jstring l,
                                                                       jint value) {
    auto fn = reinterpret_cast<void (*)(const char*, const char*, const char*, int)>(
        symbol(env, library, "trackEventJNI"));
    if (!fn) return JNI_FALSE;
    // The temporary strings live until the end of this statement, so the three pointers are valid
    // during the call but not after it.
    fn(str(env, c).c_str(), str(env, a).c_str(), str(env, l).c_str(), value);
    return JNI_TRUE;
}

}  // extern "C"
