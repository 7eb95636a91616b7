#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::instance() {
    static NotificationCenter* center = new NotificationCenter;
    return *center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name, Handler h) {
    if (!h) return;
    obs_.push_back(Obs{target, name, std::move(h)});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    // Entries are only marked here: a post in progress may be walking the list.
    for (auto& o : obs_)
        if (o.target == target && o.name == name) o.dead = true;
}

void NotificationCenter::removeAllObservers(const void* target) {
    for (auto& o : obs_)
        if (o.target == target) o.dead = true;
}

void NotificationCenter::post(const std::string& name, Ref* object) {
    posted_.push_back(name);
    if (posted_.size() > 10000) posted_.erase(posted_.begin(), posted_.begin() + 5000);

    static int depth = 0;
    ++depth;
    // Only observers registered before the post are called; handlers may add or remove
    // observers (their own included) while we walk.
    const size_t count = obs_.size();
    for (size_t i = 0; i < count && i < obs_.size(); ++i) {
        if (obs_[i].dead || obs_[i].name != name) continue;
        Handler h = obs_[i].h;  // the vector may grow while the handler runs
        h(object);
    }
    --depth;
    if (depth == 0)
        obs_.erase(std::remove_if(obs_.begin(), obs_.end(), [](const Obs& o) { return o.dead; }),
                   obs_.end());
}

}  // namespace engine
