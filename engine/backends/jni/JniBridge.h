#pragma once
// The Java bridge over JNI: static void methods found by class path, name and signature.
//
// The VM comes from JNI_OnLoad. Each call looks the class and method up, converts strings to
// Java strings (modified UTF-8), calls, and deletes every local reference it made. A class or
// method that cannot be found, or arguments that do not match the signature, make the call a
// no-op that answers false; a pending Java exception is cleared so the game carries on.
#include <jni.h>

#include <string>

#include "engine/JavaBridge.h"

namespace engine {

class JniBridge : public JavaBridge {
  public:
    static JniBridge& instance();
    void setJavaVM(JavaVM* vm) { vm_ = vm; }
    JavaVM* javaVM() const { return vm_; }
    /// The calling thread's environment, attaching the thread when needed; nullptr without a VM.
    JNIEnv* env();

    bool callStaticVoid(const std::string& classPath, const std::string& method,
                        const std::string& signature, const std::vector<JavaArg>& args) override;

    /// Standard UTF-8 to the JNI's modified UTF-8 (NUL as C0 80, supplementary characters as
    /// surrogate pairs, malformed bytes as U+FFFD).
    static std::string toModifiedUtf8(const std::string& utf8);

  private:
    JavaVM* vm_ = nullptr;
};

}  // namespace engine
