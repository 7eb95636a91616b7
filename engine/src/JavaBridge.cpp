/*
 * Routes static Java-style calls to the bridge given to setInstance(), or else to a lazily made
 * registry that finds handlers by class and method name.
 */
#include "engine/JavaBridge.h"

#include "engine/Log.h"

namespace engine {

namespace {
JavaBridge* g_bridge = nullptr;
}

JavaBridge& JavaBridge::instance() {
    if (g_bridge) return *g_bridge;
    static RegistryBridge* fallback = new RegistryBridge;
    return *fallback;
}

void JavaBridge::setInstance(JavaBridge* b) {
    g_bridge = b;
}

void RegistryBridge::registerMethod(const std::string& classPath, const std::string& method,
                                    const std::string& signature, Handler h) {
    // The signature is not part of the key, so registering the same method again replaces the
    // earlier handler even if signatures differ.
    handlers_[classPath + "." + method] = Entry{signature, std::move(h)};
}

bool RegistryBridge::callStaticVoid(const std::string& classPath, const std::string& method,
                                    const std::string& signature,
                                    const std::vector<JavaArg>& args) {
    auto it = handlers_.find(classPath + "." + method);
    // Like JNI, a method is identified by name and signature together.
    bool found = it != handlers_.end() && it->second.signature == signature && it->second.h;
    // Failed calls are recorded too, with found false.
    calls_.push_back(Call{classPath, method, signature, args, found});
    // Drops the oldest 5000 entries to bound the log.
    if (calls_.size() > 10000) calls_.erase(calls_.begin(), calls_.begin() + 5000);
    if (!found) return false;
    Handler h = it->second.h;  // the handler may re-register
    h(args);
    return true;
}

}  // namespace engine
