/*
 * Calls static void Java methods by name, and converts strings to the encoding JNI expects.
 * callStaticVoid() checks the arguments against the parsed signature before it touches JNI, then
 * looks up class and method, builds the argument array, calls, and releases its references. Only
 * the VM pointer is kept between calls, and env() yields nothing until setJavaVM() has supplied
 * it. toModifiedUtf8() decodes and validates each character, then writes it as UTF-16 units
 * through appendUnit().
 */
#include "jni/JniBridge.h"

#include <cstdint>

#include "engine/Log.h"

namespace engine {

namespace {

enum class ParamKind { Int, String };

// Parameter kinds of a "(...)V" signature; false for anything this bridge cannot pass.
bool parseVoidSignature(const std::string& sig, std::vector<ParamKind>& out) {
    out.clear();
    // The shortest signature accepted is "()V", three characters.
    if (sig.size() < 3 || sig[0] != '(') return false;
    size_t i = 1;
    while (i < sig.size() && sig[i] != ')') {
        if (sig[i] == 'I') {
            out.push_back(ParamKind::Int);
            ++i;
        } else if (sig.compare(i, 18, "Ljava/lang/String;") == 0) {
            out.push_back(ParamKind::String);
            // 18 is the length of "Ljava/lang/String;", semicolon included.
            i += 18;
        } else {
            return false;
        }
    }
    // Exactly ")V" must remain. For "(I)V" the loop stops at i = 2, and 2 + 2 is the size 4. For
    // an unclosed "(II" it stops at 3, and 5 differs from 3, so sig[i] is not read past the end.
    return i + 2 == sig.size() && sig[i] == ')' && sig[i + 1] == 'V';
}

void appendUnit(std::string& out, uint32_t u) {  // one UTF-16 unit, 1 to 3 bytes
    // Zero is sent to the two-byte branch and becomes C0 80. The output thus holds no zero byte,
    // and c_str() hands over the whole string.
    if (u != 0 && u < 0x80) {
        out += static_cast<char>(u);
    } else if (u < 0x800) {
        out += static_cast<char>(0xC0 | (u >> 6));
        out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
        // U+3042, for example, becomes E3 81 82. Surrogate units take this branch too.
        out += static_cast<char>(0xE0 | (u >> 12));
        out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (u & 0x3F));
    }
}

}  // namespace

JniBridge& JniBridge::instance() {
    // Made on first use and never deleted, so it can still be used while other static objects are
    // destroyed at exit.
    static JniBridge* bridge = new JniBridge;
    return *bridge;
}

JNIEnv* JniBridge::env() {
    if (!vm_) return nullptr;
    JNIEnv* e = nullptr;
    jint r = vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_4);
    // A thread attached here stays attached, so its next call already succeeds at GetEnv.
    if (r == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK)
            return nullptr;
    } else if (r != JNI_OK) {
        return nullptr;
    }
    return e;
}

std::string JniBridge::toModifiedUtf8(const std::string& s) {
    std::string out;
    out.reserve(s.size());
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        unsigned char c = p[i];
        // The result for a malformed byte: one U+FFFD, advancing a single byte. In C3 41 the C3 is
        // replaced and the 41 is then read as "A".
        uint32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else {
            // C0 and C1 could only begin overlong forms, F5 and above would pass U+10FFFF, and 80
            // to BF are continuation bytes; none of them can start a character.
            size_t need = (c >= 0xC2 && c <= 0xDF)   ? 2
                          : (c >= 0xE0 && c <= 0xEF) ? 3
                          : (c >= 0xF0 && c <= 0xF4) ? 4
                                                     : 0;
            if (need && i + need <= n) {
                uint32_t v = need == 2 ? (c & 0x1F) : need == 3 ? (c & 0x0F) : (c & 0x07);
                bool ok = true;
                for (size_t k = 1; k < need; ++k) {
                    if ((p[i + k] & 0xC0) != 0x80) {
                        ok = false;
                        break;
                    }
                    v = (v << 6) | (p[i + k] & 0x3F);
                }
                // The smallest value that needs this many bytes. E0 80 80 decodes to 0, below
                // 0x800, and is rejected as overlong.
                const uint32_t minimum = need == 2 ? 0x80 : need == 3 ? 0x800 : 0x10000;
                if (ok && v >= minimum && v <= 0x10FFFF && !(v >= 0xD800 && v <= 0xDFFF)) {
                    cp = v;
                    len = need;
                }
            }
        }
        // Split into a surrogate pair: U+1F600 leaves 0xF600, which gives D83D and DE00, three
        // bytes each.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            appendUnit(out, 0xD800 + (cp >> 10));
            appendUnit(out, 0xDC00 + (cp & 0x3FF));
        } else {
            appendUnit(out, cp);
        }
        i += len;
    }
    return out;
}

bool JniBridge::callStaticVoid(const std::string& classPath, const std::string& method,
                               const std::string& signature, const std::vector<JavaArg>& args) {
    std::vector<ParamKind> kinds;
    if (!parseVoidSignature(signature, kinds) || kinds.size() != args.size()) {
        ENGINE_WARN("JniBridge: %s.%s%s cannot be called with %zu arguments", classPath.c_str(),
                    method.c_str(), signature.c_str(), args.size());
        return false;
    }
    // std::get<int> below relies on this check, and JNI itself does not compare the values passed
    // with the signature.
    for (size_t i = 0; i < kinds.size(); ++i) {
        bool isString = std::holds_alternative<std::string>(args[i]);
        if (isString != (kinds[i] == ParamKind::String)) {
            ENGINE_WARN("JniBridge: argument %zu of %s.%s does not match %s", i, classPath.c_str(),
                        method.c_str(), signature.c_str());
            return false;
        }
    }
    JNIEnv* e = env();
    if (!e) return false;

    jclass cls = e->FindClass(classPath.c_str());
    if (!cls) {
        e->ExceptionClear();
        ENGINE_WARN("JniBridge: class %s not found", classPath.c_str());
        return false;
    }
    jmethodID mid = e->GetStaticMethodID(cls, method.c_str(), signature.c_str());
    if (!mid) {
        e->ExceptionClear();
        e->DeleteLocalRef(cls);
        ENGINE_WARN("JniBridge: method %s.%s%s not found", classPath.c_str(), method.c_str(),
                    signature.c_str());
        return false;
    }

    std::vector<jvalue> values(args.size());
    std::vector<jstring> strings;
    bool ok = true;
    for (size_t i = 0; i < args.size() && ok; ++i) {
        if (auto* s = std::get_if<std::string>(&args[i])) {
            jstring js = e->NewStringUTF(toModifiedUtf8(*s).c_str());
            if (!js) {
                e->ExceptionClear();
                ok = false;
                break;
            }
            strings.push_back(js);
            values[i].l = js;
        } else {
            values[i].i = static_cast<jint>(std::get<int>(args[i]));
        }
    }
    if (ok) {
        // The array form is used because the number of arguments is known only at run time.
        e->CallStaticVoidMethodA(cls, mid, values.empty() ? nullptr : values.data());
        // An exception leaves ok true: the result tells that the call was made, not that the Java
        // method finished.
        if (e->ExceptionCheck()) {
            e->ExceptionClear();
            ENGINE_WARN("JniBridge: %s.%s threw; carrying on", classPath.c_str(), method.c_str());
        }
    }
    // Also reached when a string could not be made; the list then holds just those created before
    // it.
    for (jstring js : strings) e->DeleteLocalRef(js);
    e->DeleteLocalRef(cls);
    return ok;
}

}  // namespace engine
