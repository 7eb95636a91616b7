/*
 * Changes nodes over time: an action is started on a node, then fed frame time until it is done. A
 * step returns a negative number while the action still runs and otherwise the time it did not
 * use, which sequences and repeats hand on so that chains lose no part of a frame. Timed actions
 * read the node's values when they start and set new ones from eased progress. The manager holds
 * references to running actions; during a tick, additions wait in a second list and removals only
 * mark entries, and both are settled after the loop.
 */
#include "engine/Action.h"

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {
// Durations are reached by summing float frame steps; forgive the rounding.
constexpr float kTolerance = 1e-5f;
}  // namespace

// ---------------------------------------------------------------- base classes

void Action::startWithTarget(Node* target) {
    target_ = target;
    // Cleared on every start, so that a finished action can run again, as RepeatAction needs.
    done_ = false;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
}

// With a duration of 0.5, 0.4 elapsed and a dt of 0.25, the action ends and returns 0.15 for its
// successor.
float IntervalAction::step(float dt) {
    if (done_) return dt;
    elapsed_ += dt;
    // A zero duration also ends here on the first step, so the division below never sees 0. The
    // last update gets exactly 1, whatever the curve.
    if (elapsed_ + kTolerance >= duration_) {
        update(1.0f);
        done_ = true;
        // Within the tolerance the difference can be slightly negative, which callers would read
        // as still running.
        return std::max(0.0f, elapsed_ - duration_);
    }
    update(applyEase(ease_, elapsed_ / duration_));
    return -1;
}

// Every curve maps 0 to 0 and 1 to 1, up to rounding, but the way between differs. BackOut goes
// past the end: at t = 0.5 it gives about 1.088. Users of the result must therefore cope with
// values above 1.
float applyEase(Ease e, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::In:
            return t * t;
        case Ease::Out:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOut:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::BackOut: {
            const float s = 1.70158f;
            float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::BounceOut: {
            // Four parabolas that meet at 1: the first rises from 0, the others dip to 0.75,
            // 0.9375 and 0.984375 before coming back.
            if (t < 1 / 2.75f) return 7.5625f * t * t;
            if (t < 2 / 2.75f) {
                t -= 1.5f / 2.75f;
                return 7.5625f * t * t + 0.75f;
            }
            if (t < 2.5f / 2.75f) {
                t -= 2.25f / 2.75f;
                return 7.5625f * t * t + 0.9375f;
            }
            t -= 2.625f / 2.75f;
            return 7.5625f * t * t + 0.984375f;
        }
    }
    return t;
}

namespace {

// ---------------------------------------------------------------- instant actions

class InstantAction : public Action {
  public:
    // Takes no time, so the whole dt is returned. done_ is set first because perform() may run
    // foreign code; nothing after that call touches the object.
    float step(float dt) override {
        if (done_) return dt;
        done_ = true;
        if (target_) perform();
        return dt;
    }
    virtual void perform() = 0;
};

class ShowAction : public InstantAction {
    void perform() override { target_->setVisible(true); }
};

class HideAction : public InstantAction {
    void perform() override { target_->setVisible(false); }
};

class CallFuncAction : public InstantAction {
  public:
    explicit CallFuncAction(std::function<void()> fn) : fn_(std::move(fn)) {}
    void perform() override {
        // Calling an empty std::function would throw.
        if (!fn_) return;
        // The function may stop this action (or destroy its target): keep ourselves alive.
        RefPtr<Action> self(this);
        // The call runs on a copy, so changes a mutable lambda makes to its own captures are gone
        // at the next repeat.
        auto fn = fn_;
        fn();
    }

  private:
    std::function<void()> fn_;
};

// ---------------------------------------------------------------- interval actions

class DelayAction : public IntervalAction {
  public:
    // A negative duration counts as 0: the delay ends on its first step and passes all of dt on.
    explicit DelayAction(float d) { duration_ = std::max(0.0f, d); }
    void update(float) override {}
};

class ScaleAction : public IntervalAction {
  public:
    ScaleAction(float d, float value, bool relative) : value_(value), relative_(relative) {
        duration_ = std::max(0.0f, d);
    }
    // The start scale is read here, not in the constructor, so a repeated relative scale
    // compounds: a factor of 2 takes 1.5 to 3, then to 6.
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        fromX_ = t->getScaleX();
        fromY_ = t->getScaleY();
        toX_ = relative_ ? fromX_ * value_ : value_;
        toY_ = relative_ ? fromY_ * value_ : value_;
    }
    void update(float t) override {
        if (!target_) return;
        target_->setScaleX(fromX_ + (toX_ - fromX_) * t);
        target_->setScaleY(fromY_ + (toY_ - fromY_) * t);
    }

  private:
    float value_;
    bool relative_;
    float fromX_ = 1, fromY_ = 1, toX_ = 1, toY_ = 1;
};

class FadeAction : public IntervalAction {
  public:
    FadeAction(float d, uint8_t to) : to_(to) { duration_ = std::max(0.0f, d); }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        from_ = t->getOpacity();
    }
    void update(float t) override {
        if (!target_) return;
        float v = from_ + (float(to_) - from_) * t;
        // An overshooting curve can leave the byte range: fading from 0 to 255 with BackOut
        // reaches about 277, which would wrap to 21 without the clamp.
        target_->setOpacity(uint8_t(std::clamp(std::lround(v), 0L, 255L)));
    }

  private:
    uint8_t to_;
    float from_ = 255;
};

class MoveAction : public IntervalAction {
  public:
    MoveAction(float d, Vec2 v, bool relative) : value_(v), relative_(relative) {
        duration_ = std::max(0.0f, d);
    }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        from_ = t->getPosition();
        to_ = relative_ ? from_ + value_ : value_;
    }
    // Computed from the fixed start point rather than added to the current position, so rounding
    // does not pile up. It also means that two moves on one node overwrite each other instead of
    // adding up.
    void update(float t) override {
        if (target_) target_->setPosition(from_ + (to_ - from_) * t);
    }

  private:
    Vec2 value_;
    bool relative_;
    Vec2 from_, to_;
};

class RotateAction : public IntervalAction {
  public:
    RotateAction(float d, float deg, bool relative) : value_(deg), relative_(relative) {
        duration_ = std::max(0.0f, d);
    }
    void startWithTarget(Node* t) override {
        IntervalAction::startWithTarget(t);
        from_ = t->getRotation();
        to_ = relative_ ? from_ + value_ : value_;
    }
    void update(float t) override {
        // Plain interpolation with no search for the shorter way round: from 350 to 10 the halfway
        // angle is 180.
        if (target_) target_->setRotation(from_ + (to_ - from_) * t);
    }

  private:
    float value_;
    bool relative_;
    float from_ = 0, to_ = 0;
};

// ---------------------------------------------------------------- composition

class SequenceAction : public Action {
  public:
    explicit SequenceAction(std::vector<Action*> list) {
        for (Action* a : list)
            if (a) list_.emplace_back(a);
    }
    float duration() const override {
        float d = 0;
        for (auto& a : list_) d += a->duration();
        return d;
    }
    // Only the first child starts now. The others start when their turn comes, so that relative
    // ones read what their predecessors left behind.
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        index_ = 0;
        if (!list_.empty()) list_[0]->startWithTarget(t);
    }
    // Lets several children run in one frame. With delays of 0.1 and 0.3 and a dt of 0.25, the
    // first returns 0.15 and the second is stepped by that at once. An empty sequence is done on
    // its first step.
    float step(float dt) override {
        if (done_) return dt;
        RefPtr<Action> self(this);
        while (index_ < list_.size()) {
            float left = list_[index_]->step(dt);
            // Must come before the next child is started, since starting reads values from the
            // target.
            if (!target_) return -1;  // stopped from inside (a callback stopped the actions)
            if (left < 0) return -1;
            dt = left;
            if (++index_ < list_.size()) list_[index_]->startWithTarget(target_);
        }
        done_ = true;
        return dt;
    }
    void stop() override {
        // The index equals the list size once the last child has finished; then there is no
        // current child to stop.
        if (index_ < list_.size()) list_[index_]->stop();
        Action::stop();
    }

  private:
    std::vector<RefPtr<Action>> list_;
    size_t index_ = 0;
};

class SpawnAction : public Action {
  public:
    explicit SpawnAction(std::vector<Action*> list) {
        for (Action* a : list)
            if (a) list_.emplace_back(a);
    }
    float duration() const override {
        float d = 0;
        for (auto& a : list_) d = std::max(d, a->duration());
        return d;
    }
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        for (auto& a : list_) a->startWithTarget(t);
    }
    // Children get the same dt, and the time left is that of the one finishing last. With
    // durations 0.2 and 0.5 and steps of 0.3, the second step finishes the longer child and
    // returns 0.1.
    float step(float dt) override {
        if (done_) return dt;
        RefPtr<Action> self(this);
        bool all = true;
        float left = dt;
        for (auto& a : list_) {
            if (a->isDone()) continue;
            float l = a->step(dt);
            // Leaves the loop at once, so children after the one that stopped the group are not
            // stepped.
            if (!target_) return -1;
            if (l < 0)
                all = false;
            else
                left = std::min(left, l);
        }
        if (!all) return -1;
        done_ = true;
        return left;
    }
    void stop() override {
        for (auto& a : list_) a->stop();
        Action::stop();
    }

  private:
    std::vector<RefPtr<Action>> list_;
};

class RepeatAction : public Action {
  public:
    RepeatAction(Action* a, int times) : inner_(a), times_(times) {}
    float duration() const override {
        return times_ < 0 ? INFINITY : inner_->duration() * float(times_);
    }
    void startWithTarget(Node* t) override {
        Action::startWithTarget(t);
        count_ = 0;
        // The inner action is never started for zero rounds; step() then finishes without touching
        // it.
        if (times_ == 0) return;
        inner_->startWithTarget(t);
    }
    // Runs as many rounds as fit into dt. An inner duration of 0.1 and a dt of 0.25 complete two
    // rounds and leave the third at 0.05.
    float step(float dt) override {
        if (done_) return dt;
        if (times_ == 0) {
            done_ = true;
            return dt;
        }
        RefPtr<Action> self(this);
        while (true) {
            float left = inner_->step(dt);
            if (!target_) return -1;
            if (left < 0) return -1;
            ++count_;
            if (times_ > 0 && count_ >= times_) {
                done_ = true;
                return left;
            }
            // Restarted before the check below, so the next frame finds it ready to step. Three
            // repeats of an instant action thus take three frames.
            inner_->startWithTarget(target_);
            // An action that takes no time repeats once per frame instead of spinning.
            if (left >= dt || left <= 0) return -1;
            dt = left;
        }
    }
    void stop() override {
        inner_->stop();
        Action::stop();
    }

  private:
    RefPtr<Action> inner_;
    int times_;  // -1 forever
    int count_ = 0;
};

// The creating reference goes to autorelease(), so the pointer is only lent: whoever keeps the
// action takes a reference, as the composites and the manager do.
template <class T, class... A>
Action* made(A&&... args) {
    T* a = new T(std::forward<A>(args)...);
    a->autorelease();
    return a;
}

}  // namespace

// ---------------------------------------------------------------- factories

Action* Actions::show() {
    return made<ShowAction>();
}
Action* Actions::hide() {
    return made<HideAction>();
}
Action* Actions::callFunc(std::function<void()> fn) {
    return made<CallFuncAction>(std::move(fn));
}
Action* Actions::delay(float s) {
    return made<DelayAction>(s);
}
Action* Actions::sequence(std::vector<Action*> list) {
    return made<SequenceAction>(std::move(list));
}
Action* Actions::spawn(std::vector<Action*> list) {
    return made<SpawnAction>(std::move(list));
}
Action* Actions::repeat(Action* a, int times) {
    if (!a) return nullptr;
    // A negative count becomes 0, since RepeatAction would take it as endless.
    return made<RepeatAction>(a, std::max(0, times));
}
Action* Actions::repeatForever(Action* a) {
    if (!a) return nullptr;
    return made<RepeatAction>(a, -1);
}
Action* Actions::scaleBy(float s, float f) {
    return made<ScaleAction>(s, f, true);
}
Action* Actions::scaleTo(float s, float v) {
    return made<ScaleAction>(s, v, false);
}
Action* Actions::fadeOut(float s) {
    return made<FadeAction>(s, uint8_t(0));
}
// Starts from the node's current opacity and does not set it to 0 first.
Action* Actions::fadeIn(float s) {
    return made<FadeAction>(s, uint8_t(255));
}
Action* Actions::fadeTo(float s, uint8_t o) {
    return made<FadeAction>(s, o);
}
Action* Actions::moveTo(float s, Vec2 p) {
    return made<MoveAction>(s, p, false);
}
Action* Actions::moveBy(float s, Vec2 d) {
    return made<MoveAction>(s, d, true);
}
Action* Actions::rotateTo(float s, float deg) {
    return made<RotateAction>(s, deg, false);
}
Action* Actions::rotateBy(float s, float deg) {
    return made<RotateAction>(s, deg, true);
}
// Changes the given action itself and returns it. Sequences, spawns, repeats and instant actions
// are not interval actions and pass through unchanged, as does null.
Action* Actions::eased(Action* a, Ease e) {
    if (auto* ia = dynamic_cast<IntervalAction*>(a)) ia->setEase(e);
    return a;
}

// ---------------------------------------------------------------- manager

void ActionManager::add(Action* a, Node* target, bool paused) {
    if (!a || !target) return;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.dead && e.action.get() == a) {
                // One action object drives one node at a time; running it twice would step it
                // twice a frame.
                ENGINE_WARN("runAction: this action is already running; ignored");
                return;
            }
    RefPtr<Action> keep(a);
    a->startWithTarget(target);
    Entry e{keep, target, paused, false};
    // The running tick does not reach added_, so an action started from a callback gets its first
    // step in the next tick.
    if (ticking_)
        added_.push_back(std::move(e));
    else
        entries_.push_back(std::move(e));
}

// During a tick the entry is only marked and its action stopped; the tick drops it afterwards.
void ActionManager::remove(Action* a) {
    std::vector<RefPtr<Action>> doomed;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.dead && e.action.get() == a) {
                e.dead = true;
                e.action->stop();
            }
    collect(doomed);
}

void ActionManager::removeAll(Node* target) {
    std::vector<RefPtr<Action>> doomed;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.dead && e.target == target) {
                e.dead = true;
                e.action->stop();
            }
    collect(doomed);
}

void ActionManager::removeByTag(Node* target, int tag) {
    std::vector<RefPtr<Action>> doomed;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.dead && e.target == target && e.action->getTag() == tag) {
                e.dead = true;
                e.action->stop();
                break;
            }
    collect(doomed);
}

void ActionManager::collect(std::vector<RefPtr<Action>>& doomed) {
    // Erasing now would shift the entries under the index that tick() is using.
    if (ticking_) return;
    // Releasing an action can destroy nodes (a callback holding the last reference) whose
    // destructors come back here: take them out first, let them go when `doomed` dies.
    for (auto* list : {&entries_, &added_}) {
        for (auto& e : *list)
            if (e.dead) doomed.push_back(std::move(e.action));
        // The dead entries' pointers were moved out above, so nothing is released while the list
        // is being changed.
        std::erase_if(*list, [](const Entry& e) { return e.dead; });
    }
}

// Paused actions and those still waiting in added_ count too.
size_t ActionManager::count(const Node* target) const {
    size_t n = 0;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.dead && e.target == target) ++n;
    return n;
}

// Marks only actions present now; one added later goes by its own paused argument. Elapsed time is
// kept, so resume() continues where the action was.
void ActionManager::pause(Node* target) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.target == target) e.paused = true;
}

void ActionManager::resume(Node* target) {
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (e.target == target) e.paused = false;
}

void ActionManager::clear() {
    std::vector<RefPtr<Action>> doomed;
    for (auto* list : {&entries_, &added_})
        for (auto& e : *list)
            if (!e.dead) {
                e.dead = true;
                e.action->stop();
            }
    collect(doomed);
}

// A tick called from inside a step is ignored.
void ActionManager::tick(float dt) {
    if (ticking_) return;
    ticking_ = true;
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].dead || entries_[i].paused) continue;
        RefPtr<Action> a = entries_[i].action;  // alive even if the step removes it
        a->step(dt);
        // An entry removed by its own step is already dead and stopped, and must not be stopped
        // again.
        if (a->isDone() && !entries_[i].dead) {
            entries_[i].dead = true;
            a->stop();
        }
    }
    // Has to be reset before collect(), which does nothing during a tick.
    ticking_ = false;
    // Actions added and removed within this tick come along marked dead, and collect() drops them.
    for (auto& e : added_) entries_.push_back(std::move(e));
    added_.clear();
    std::vector<RefPtr<Action>> doomed;
    collect(doomed);
}

}  // namespace engine
