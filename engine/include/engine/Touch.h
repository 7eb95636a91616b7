#pragma once
// One-finger touch input.
//
// Targeted handlers register with a priority (lower asks first; among equal priorities the most
// recently registered asks first). On a touch's began each handler is asked in that order; one
// that answers true claims the touch and will get its moved/ended/cancelled. A claiming handler
// registered as swallowing hides the touch from every handler after it. Handlers added or removed
// while a touch event is dispatched take effect after that event. The dispatcher holds handlers
// as plain pointers: a TouchHandler unregisters itself in its destructor.
//
// A handler removed while an event is dispatched is not asked again, not even later in that
// same event (it may be gone), and loses its claims at once; the list itself is tidied after
// the event. Registering a handler that is already registered changes nothing.
#include <memory>
#include <vector>

#include "engine/Geometry.h"

namespace engine {

struct Touch {
    int id = 0;
    Vec2 location;       // design points, origin bottom-left
    Vec2 startLocation;  // where the touch began
    Vec2 previousLocation;
    Vec2 getLocation() const { return location; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

class TouchHandler {
  public:
    virtual ~TouchHandler();
    virtual bool onTouchBegan(Touch* touch) = 0;
    virtual void onTouchMoved(Touch* touch) { (void)touch; }
    virtual void onTouchEnded(Touch* touch) { (void)touch; }
    virtual void onTouchCancelled(Touch* touch) { onTouchEnded(touch); }
};

class TouchDispatcher {
  public:
    static TouchDispatcher& instance();

    void addTargetedHandler(TouchHandler* h, int priority, bool swallows);
    void removeHandler(TouchHandler* h);
    void removeAllHandlers();
    bool hasHandler(const TouchHandler* h) const;
    /// Enables or disables dispatching as a whole (events sent while disabled are dropped).
    void setDispatchEnabled(bool v) { enabled_ = v; }

    // Events from the front end (design points).
    void touchBegan(int id, Vec2 p);
    void touchMoved(int id, Vec2 p);
    void touchEnded(int id, Vec2 p);
    void touchCancelled(int id, Vec2 p);

  private:
    struct Entry {
        TouchHandler* handler;
        int priority;
        bool swallows;
        unsigned order;
        bool removed = false;
    };
    struct Claim {
        int touchId;
        TouchHandler* handler;
    };
    void applyPending();
    void sendToClaimers(int id, Vec2 p, int phase);
    Entry* findEntry(const TouchHandler* h);
    Touch* findTouch(int id);
    std::vector<Entry> entries_;
    std::vector<Entry> pendingAdds_;
    std::vector<TouchHandler*> pendingRemoves_;
    std::vector<Claim> claims_;
    std::vector<std::unique_ptr<Touch>> active_;  // stable addresses for handlers
    int dispatching_ = 0;
    unsigned order_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
