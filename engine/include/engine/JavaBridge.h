#pragma once
// Calls static Java methods by class path, method name and JNI signature.
//
// The JNI backend (Android, and the JVM test) looks the method up and calls it, releasing every
// local reference it made; the desktop backend answers from a registry of stand-in services.
// A class or method that cannot be found makes the call a no-op that answers false.
#include <functional>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using JavaArg = std::variant<std::string, int>;

class JavaBridge {
  public:
    virtual ~JavaBridge() = default;
    /// The bridge in use (a desktop registry until a front end sets another).
    static JavaBridge& instance();
    static void setInstance(JavaBridge* b);

    /// Calls a static void method. Strings are passed as java.lang.String, ints as int.
    virtual bool callStaticVoid(const std::string& classPath, const std::string& method,
                                const std::string& signature, const std::vector<JavaArg>& args) = 0;
};

/// Desktop/test bridge: a registry of handlers by "classPath.method"; every call (found or not)
/// is recorded.
class RegistryBridge : public JavaBridge {
  public:
    struct Call {
        std::string classPath, method, signature;
        std::vector<JavaArg> args;
        bool found;
    };
    using Handler = std::function<void(const std::vector<JavaArg>&)>;
    void registerMethod(const std::string& classPath, const std::string& method,
                        const std::string& signature, Handler h);
    void unregisterAll() { handlers_.clear(); }
    bool callStaticVoid(const std::string& classPath, const std::string& method,
                        const std::string& signature, const std::vector<JavaArg>& args) override;
    const std::vector<Call>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

  private:
    struct Entry {
        std::string signature;
        Handler h;
    };
    std::map<std::string, Entry> handlers_;
    std::vector<Call> calls_;
};

}  // namespace engine
