#include "engine/Scheduler.h"

#include <algorithm>

namespace engine {

namespace {
// Frame steps are float sums of 1/60; treat "within a millionth of a second" as reached.
constexpr double kTolerance = 1e-6;
}  // namespace

Scheduler::Timer* Scheduler::find(const void* target, const std::string& key, bool isUpdate) {
    for (auto* list : {&added_, &timers_})
        for (auto& t : *list)
            if (!t.dead && t.target == target && t.isUpdate == isUpdate &&
                (isUpdate || t.key == key))
                return &t;
    return nullptr;
}

const Scheduler::Timer* Scheduler::find(const void* target, const std::string& key,
                                        bool isUpdate) const {
    return const_cast<Scheduler*>(this)->find(target, key, isUpdate);
}

void Scheduler::kill(Timer& t) {
    // While ticking the callback may be the one running: only mark it. Its function object is
    // destroyed once the tick is over.
    t.dead = true;
}

void Scheduler::collect() {
    if (ticking_) return;
    // Callbacks may own counted objects (a lambda holding a RefPtr); destroying them can run
    // destructors that come back here. Move them out first, destroy them last.
    std::vector<Callback> doomed;
    for (auto& t : timers_)
        if (t.dead && t.cb) doomed.push_back(std::move(t.cb));
    std::erase_if(timers_, [](const Timer& t) { return t.dead; });
    for (auto& cb : graveyard_) doomed.push_back(std::move(cb));
    graveyard_.clear();
}

void Scheduler::add(Timer t) {
    if (ticking_)
        added_.push_back(std::move(t));
    else
        timers_.push_back(std::move(t));
}

void Scheduler::schedule(const void* target, const std::string& key, Callback cb, float interval,
                         int repeat, float delay, bool paused) {
    if (!target || !cb) return;
    Timer fresh{target,
                key,
                std::move(cb),
                std::max(0.0, double(interval)),
                0.0,
                repeat < -1 ? -1 : repeat,
                std::max(0.0, double(delay)),
                paused,
                false,
                false,
                true};
    Timer* old = find(target, key, false);
    if (old && !ticking_) {
        // Same registration, new settings: keeps its place in the order.
        graveyard_.push_back(std::move(old->cb));
        *old = std::move(fresh);
    } else {
        if (old) kill(*old);
        add(std::move(fresh));
    }
    collect();
}

void Scheduler::unschedule(const void* target, const std::string& key) {
    if (Timer* t = find(target, key, false)) kill(*t);
    collect();
}

void Scheduler::unscheduleAll(const void* target) {
    for (auto* list : {&added_, &timers_})
        for (auto& t : *list)
            if (t.target == target) kill(t);
    collect();
}

bool Scheduler::isScheduled(const void* target, const std::string& key) const {
    return find(target, key, false) != nullptr;
}

void Scheduler::scheduleUpdate(const void* target, Callback cb, bool paused) {
    if (!target || !cb) return;
    // One update per target: a second registration keeps the first.
    if (find(target, "", true)) return;
    add(Timer{target, "", std::move(cb), 0.0, 0.0, -1, 0.0, paused, false, true, true});
}

void Scheduler::unscheduleUpdate(const void* target) {
    if (Timer* t = find(target, "", true)) kill(*t);
    collect();
}

bool Scheduler::isUpdateScheduled(const void* target) const {
    return find(target, "", true) != nullptr;
}

void Scheduler::pauseTarget(const void* target) {
    for (auto* list : {&added_, &timers_})
        for (auto& t : *list)
            if (t.target == target) t.paused = true;
}

void Scheduler::resumeTarget(const void* target) {
    for (auto* list : {&added_, &timers_})
        for (auto& t : *list)
            if (t.target == target) t.paused = false;
}

void Scheduler::tick(float dt) {
    if (ticking_) return;  // a callback driving the scheduler again would recurse
    ticking_ = true;
    // Index loops: timers_ does not change while ticking (new ones wait in added_, removed ones
    // are only marked), so references stay valid across callbacks.
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.dead || t.paused || !t.isUpdate) continue;
        t.cb(dt);
    }
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = timers_[i];
        if (t.dead || t.paused || t.isUpdate) continue;
        t.elapsed += dt;
        double due = (t.first && t.delay > 0) ? t.delay : t.interval;
        if (t.elapsed + kTolerance < due) continue;
        float since = float(t.elapsed);
        // Keep the remainder so a repeating timer does not drift, but fire at most once a frame.
        t.elapsed = t.interval > 0 ? std::clamp(t.elapsed - due, 0.0, t.interval) : 0.0;
        t.first = false;
        if (t.repeat == 0)
            t.dead = true;  // the last call; the function lives until the tick ends
        else if (t.repeat > 0)
            --t.repeat;
        t.cb(since);
    }
    ticking_ = false;
    for (auto& t : added_)
        if (t.dead)
            graveyard_.push_back(std::move(t.cb));
        else
            timers_.push_back(std::move(t));
    added_.clear();
    collect();
}

}  // namespace engine

namespace engine {

void Scheduler::clear() {
    for (auto* list : {&added_, &timers_})
        for (auto& t : *list) kill(t);
    if (!ticking_) {
        for (auto& t : added_) graveyard_.push_back(std::move(t.cb));
        added_.clear();
    }
    collect();
}

}  // namespace engine
