/*
 * Plays music and effects by calling static methods of one Java class through JNI. The sound calls
 * take a usable environment from ready(); those given a resource path turn it into a file with
 * locate() and into a Java string with javaPath(). After a Java call comes failed(), so that no
 * exception is still pending at the next JNI call. Binding is all or nothing: class_ is set only
 * once every method ID is found, so a null class_ means that nothing may be called.
 */
#include "jni/JniAudio.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "jni/JniBridge.h"

namespace engine {

bool JniAudio::bind(JNIEnv* env) {
    // Set before any test, so a failed attempt counts too: ready() then does not repeat the lookup
    // and its warning at every sound. Calling bind() directly still tries again.
    triedBind_ = true;
    if (class_) return true;
    if (!env) return false;
    jclass local = env->FindClass(kJavaClass);
    if (!local) {
        // A failed FindClass leaves a Java exception pending, and most JNI functions must not be
        // called until it is cleared.
        env->ExceptionClear();
        ENGINE_WARN("JniAudio: class %s not found; the game has no sound", kJavaClass);
        return false;
    }
    struct Entry {
        jmethodID* id;
        const char* name;
        const char* signature;
    };
    // The IDs are gathered here and copied to m_ at the end, so a lookup that fails halfway leaves
    // m_ untouched.
    Methods found{};
    const Entry entries[] = {
        {&found.preloadMusic, "preloadMusic", "(Ljava/lang/String;)V"},
        {&found.playMusic, "playMusic", "(Ljava/lang/String;Z)V"},
        {&found.stopMusic, "stopMusic", "()V"},
        {&found.pauseMusic, "pauseMusic", "()V"},
        {&found.resumeMusic, "resumeMusic", "()V"},
        {&found.isMusicPlaying, "isMusicPlaying", "()Z"},
        {&found.setMusicVolume, "setMusicVolume", "(F)V"},
        {&found.preloadEffect, "preloadEffect", "(Ljava/lang/String;)V"},
        {&found.playEffect, "playEffect", "(Ljava/lang/String;)I"},
        {&found.stopEffect, "stopEffect", "(I)V"},
        {&found.pauseAllEffects, "pauseAllEffects", "()V"},
        {&found.resumeAllEffects, "resumeAllEffects", "()V"},
    };
    for (const Entry& e : entries) {
        *e.id = env->GetStaticMethodID(local, e.name, e.signature);
        if (!*e.id) {
            env->ExceptionClear();
            env->DeleteLocalRef(local);
            ENGINE_WARN("JniAudio: method %s.%s%s not found; the game has no sound", kJavaClass,
                        e.name, e.signature);
            return false;
        }
    }
    // FindClass gives a local reference, which ends when the native method returns to Java. The
    // global one lasts across calls and keeps the class loaded, which the method IDs need to stay
    // valid.
    class_ = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    if (!class_) {
        env->ExceptionClear();
        return false;
    }
    m_ = found;
    return true;
}

JNIEnv* JniAudio::ready() const {
    // Asked for anew each time, because a JNIEnv belongs to one thread and must not be kept for
    // another.
    JNIEnv* env = bridge_.env();
    if (!env) return nullptr;
    // The cast lets const queries such as isMusicPlaying() bind as well.
    if (!class_ && !triedBind_) const_cast<JniAudio*>(this)->bind(env);
    return class_ ? env : nullptr;
}

std::string JniAudio::locate(const std::string& path) const {
    std::string file = Resources::instance().fullPath(path);
    // insert() reports true only when the path is new to the set, which gives one warning per
    // path. The lookup above is still made every time.
    if (file.empty() && reported_.insert(path).second)
        ENGINE_WARN("JniAudio: no sound file %s", path.c_str());
    return file;
}

jstring JniAudio::javaPath(JNIEnv* env, const std::string& file) const {
    // NewStringUTF takes modified UTF-8, in which a four-byte sequence is not valid, hence the
    // conversion. The caller owns the local reference returned.
    jstring s = env->NewStringUTF(JniBridge::toModifiedUtf8(file).c_str());
    if (!s) env->ExceptionClear();
    return s;
}

// Must follow the Java call directly. Where that call returns a value, the caller has to drop the
// value when this is true.
bool JniAudio::failed(JNIEnv* env, const char* method) const {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    ENGINE_WARN("JniAudio: %s.%s threw; carrying on", kJavaClass, method);
    return true;
}

void JniAudio::callVoid(jmethodID m, const char* name) const {
    JNIEnv* env = ready();
    if (!env) return;
    env->CallStaticVoidMethod(class_, m);
    failed(env, name);
}

void JniAudio::callWithPath(jmethodID m, const char* name, const std::string& path) const {
    JNIEnv* env = ready();
    if (!env) return;
    std::string file = locate(path);
    if (file.empty()) return;
    jstring s = javaPath(env, file);
    if (!s) return;
    env->CallStaticVoidMethod(class_, m, s);
    failed(env, name);
    // On a thread attached from native code no return to Java frees local references, so they
    // would pile up with each call.
    env->DeleteLocalRef(s);
}

void JniAudio::preloadMusic(const std::string& path) {
    callWithPath(m_.preloadMusic, "preloadMusic", path);
}

void JniAudio::playMusic(const std::string& path, bool loop) {
    JNIEnv* env = ready();
    if (!env) return;
    std::string file = locate(path);
    if (file.empty()) {
        stopMusic();  // the old track would have been replaced all the same
        return;
    }
    jstring s = javaPath(env, file);
    if (!s) return;
    env->CallStaticVoidMethod(class_, m_.playMusic, s, loop ? JNI_TRUE : JNI_FALSE);
    failed(env, "playMusic");
    env->DeleteLocalRef(s);
}

void JniAudio::stopMusic() {
    callVoid(m_.stopMusic, "stopMusic");
}

void JniAudio::pauseMusic() {
    callVoid(m_.pauseMusic, "pauseMusic");
}

void JniAudio::resumeMusic() {
    callVoid(m_.resumeMusic, "resumeMusic");
}

bool JniAudio::isMusicPlaying() const {
    JNIEnv* env = ready();
    if (!env) return false;
    jboolean playing = env->CallStaticBooleanMethod(class_, m_.isMusicPlaying);
    if (failed(env, "isMusicPlaying")) return false;
    return playing == JNI_TRUE;
}

void JniAudio::setMusicVolume(float v) {
    // Stored before the environment is asked for, so musicVolume() answers with the new value even
    // when Java cannot be reached. A value of 1.5 is kept as 1.
    volume_ = std::clamp(v, 0.0f, 1.0f);
    JNIEnv* env = ready();
    if (!env) return;
    env->CallStaticVoidMethod(class_, m_.setMusicVolume, static_cast<jfloat>(volume_));
    failed(env, "setMusicVolume");
}

void JniAudio::preloadEffect(const std::string& path) {
    callWithPath(m_.preloadEffect, "preloadEffect", path);
}

int JniAudio::playEffect(const std::string& path) {
    JNIEnv* env = ready();
    if (!env) return 0;
    std::string file = locate(path);
    if (file.empty()) return 0;
    jstring s = javaPath(env, file);
    if (!s) return 0;
    jint id = env->CallStaticIntMethod(class_, m_.playEffect, s);
    const bool threw = failed(env, "playEffect");
    env->DeleteLocalRef(s);
    // 0 stands for "no effect", so an exception and a negative answer such as -1 both become 0,
    // which stopEffect() ignores.
    return threw || id < 0 ? 0 : static_cast<int>(id);
}

void JniAudio::stopEffect(int id) {
    if (id <= 0) return;
    JNIEnv* env = ready();
    if (!env) return;
    env->CallStaticVoidMethod(class_, m_.stopEffect, static_cast<jint>(id));
    failed(env, "stopEffect");
}

void JniAudio::pauseAllEffects() {
    callVoid(m_.pauseAllEffects, "pauseAllEffects");
}

void JniAudio::resumeAllEffects() {
    callVoid(m_.resumeAllEffects, "resumeAllEffects");
}

}  // namespace engine
