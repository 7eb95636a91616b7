#pragma once
// Named notifications posted on the main thread to observers registered by (target, name).
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Ref;

class NotificationCenter {
  public:
    static NotificationCenter& instance();
    using Handler = std::function<void(Ref* object)>;
    void addObserver(const void* target, const std::string& name, Handler h);
    void removeObserver(const void* target, const std::string& name);
    void removeAllObservers(const void* target);
    /// Calls the observers registered at the time of the post, in registration order.
    void post(const std::string& name, Ref* object = nullptr);
    /// Names posted since start (tests).
    const std::vector<std::string>& posted() const { return posted_; }

  private:
    struct Obs {
        const void* target;
        std::string name;
        Handler h;
        bool dead = false;
    };
    std::vector<Obs> obs_;
    std::vector<std::string> posted_;
};

}  // namespace engine
