#pragma once
// Actions: things that change a node over time, run by the ActionManager each frame.
// Durations are seconds; time advances by the frame's dt (1/60 s per frame in tests), and an
// action that reaches its duration finishes in that frame with its end value exactly applied.
// An instant action (Show, Hide, CallFunc) acts in the frame it is reached.
// Actions are counted; a node's runAction() retains the action until it is done or stopped.
#include <functional>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
  public:
    virtual void startWithTarget(Node* target);
    /// Advances by dt. Returns the time left over after finishing (for sequences), or -1 while
    /// still running.
    virtual float step(float dt) = 0;
    virtual bool isDone() const { return done_; }
    virtual void stop() { target_ = nullptr; }
    Node* getTarget() const { return target_; }
    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    virtual float duration() const { return 0; }

  protected:
    Node* target_ = nullptr;
    bool done_ = false;
    int tag_ = -1;
};

/// Easing curves usable by interval actions and timelines.
enum class Ease { Linear, In, Out, InOut, BackOut, BounceOut };
float applyEase(Ease e, float t);

class IntervalAction : public Action {
  public:
    void startWithTarget(Node* target) override;
    float step(float dt) override;
    float duration() const override { return duration_; }
    void setEase(Ease e) { ease_ = e; }
    /// Sets the state at time fraction t (0..1, eased).
    virtual void update(float t) = 0;

  protected:
    float duration_ = 0, elapsed_ = 0;
    Ease ease_ = Ease::Linear;
};

struct Actions {
    static Action* show();
    static Action* hide();
    static Action* callFunc(std::function<void()> fn);
    static Action* delay(float seconds);
    static Action* sequence(std::vector<Action*> actions);
    /// All at once; lasts as long as the longest.
    static Action* spawn(std::vector<Action*> actions);
    static Action* repeat(Action* a, int times);
    static Action* repeatForever(Action* a);
    static Action* scaleBy(float seconds, float factor);
    static Action* scaleTo(float seconds, float scale);
    static Action* fadeOut(float seconds);
    static Action* fadeIn(float seconds);
    static Action* fadeTo(float seconds, uint8_t opacity);
    static Action* moveTo(float seconds, Vec2 p);
    static Action* moveBy(float seconds, Vec2 d);
    static Action* rotateTo(float seconds, float degrees);
    static Action* rotateBy(float seconds, float degrees);
    static Action* eased(Action* a, Ease e);
};

/// Runs node actions; owned by the Director.
class ActionManager {
  public:
    void add(Action* a, Node* target, bool paused);
    void remove(Action* a);
    void removeAll(Node* target);
    void removeByTag(Node* target, int tag);
    size_t count(const Node* target) const;
    void pause(Node* target);
    void resume(Node* target);
    void tick(float dt);
    /// Stops and drops every action (Director::reset).
    void clear();

  private:
    struct Entry {
        RefPtr<Action> action;
        Node* target;
        bool paused;
        bool dead;
    };
    std::vector<Entry> entries_;
    bool ticking_ = false;
    std::vector<Entry> added_;
    void collect(std::vector<RefPtr<Action>>& doomed);
};

}  // namespace engine
