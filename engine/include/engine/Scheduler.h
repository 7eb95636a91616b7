#pragma once
// Timers and per-frame ticks, driven by the Director once per frame with the frame's dt.
//
// Targets are plain pointers (Nodes unschedule themselves on cleanup and destruction).
// A timer with interval 0 fires every frame. Elapsed time accumulates with each frame's dt; a
// timer fires at most once per frame. Callbacks scheduled or unscheduled during a tick take
// effect from the next frame (an unscheduled one never fires again, even later in the same tick).
//
// Timing: with a delay the first call comes once `delay` seconds have accumulated, with no delay
// once `interval` has (so interval 0 and no delay fires from the next tick on). The first tick
// that counts is the one after scheduling. A timer's callback gets the time since its previous
// call (since scheduling for the first); an update gets the frame's dt. Times are compared with
// a small tolerance so that 30 steps of 1/60 s reach 0.5 s exactly.
#include <functional>
#include <string>
#include <vector>

namespace engine {

class Scheduler {
  public:
    using Callback = std::function<void(float)>;

    /// `repeat`: extra calls after the first (-1 forever, 0 = once). `delay`: before the first
    /// call. Scheduling an existing (target, key) pair replaces its settings.
    void schedule(const void* target, const std::string& key, Callback cb, float interval,
                  int repeat, float delay, bool paused);
    void unschedule(const void* target, const std::string& key);
    void unscheduleAll(const void* target);
    bool isScheduled(const void* target, const std::string& key) const;
    /// Per-frame update of a target (one per target; re-scheduling keeps one).
    void scheduleUpdate(const void* target, Callback cb, bool paused);
    void unscheduleUpdate(const void* target);
    bool isUpdateScheduled(const void* target) const;
    void pauseTarget(const void* target);
    void resumeTarget(const void* target);

    /// Advances every timer by dt (updates first, then timers, in registration order).
    void tick(float dt);
    /// Drops every timer and update (Director::reset).
    void clear();

  private:
    struct Timer {
        const void* target;
        std::string key;
        Callback cb;
        double interval, elapsed;
        int repeat;  // remaining extra calls; -1 forever
        double delay;
        bool paused, dead, isUpdate, first;
    };
    Timer* find(const void* target, const std::string& key, bool isUpdate);
    const Timer* find(const void* target, const std::string& key, bool isUpdate) const;
    void add(Timer t);
    void kill(Timer& t);
    /// Outside a tick: drops dead timers and destroys parked callbacks.
    void collect();
    std::vector<Timer> timers_;
    std::vector<Timer> added_;
    std::vector<Callback> graveyard_;
    bool ticking_ = false;
};

}  // namespace engine
