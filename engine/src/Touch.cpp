/*
 * Delivers touches to registered handlers. A new touch is offered in priority order, and a handler
 * that accepts it gets a claim; moves, ends and cancels then go to the claimers alone. Callbacks
 * may add or remove handlers or feed in further touches, so while dispatching_ is above zero
 * entries_ keeps its length: removals set a flag and additions queue up. applyPending settles both
 * once the outermost dispatch returns. Handlers are held as plain pointers and unregister in their
 * destructor.
 */
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

namespace {
enum Phase { Moved, Ended, Cancelled };
}

TouchHandler::~TouchHandler() {
    TouchDispatcher::instance().removeHandler(this);
}

TouchDispatcher& TouchDispatcher::instance() {
    // Never destroyed, so handlers that die during exit can still unregister.
    static TouchDispatcher* d = new TouchDispatcher;
    return *d;
}

TouchDispatcher::Entry* TouchDispatcher::findEntry(const TouchHandler* h) {
    for (auto& e : entries_)
        if (e.handler == h && !e.removed) return &e;
    return nullptr;
}

Touch* TouchDispatcher::findTouch(int id) {
    for (auto& t : active_)
        if (t->id == id) return t.get();
    return nullptr;
}

void TouchDispatcher::addTargetedHandler(TouchHandler* h, int priority, bool swallows) {
    if (!h || hasHandler(h)) return;
    Entry e{h, priority, swallows, ++order_};
    if (dispatching_) {
        pendingAdds_.push_back(e);
        return;
    }
    // Sorted: priority ascending, then the newest first among equal priorities.
    auto pos = std::find_if(entries_.begin(), entries_.end(),
                            [&](const Entry& o) { return o.priority >= priority; });
    // Among priorities -1, 0, 0, 5 a new 0 goes in at index 1, ahead of the older zeros, because
    // the search stops at an equal priority.
    entries_.insert(pos, e);
}

void TouchDispatcher::removeHandler(TouchHandler* h) {
    if (!h) return;
    std::erase_if(pendingAdds_, [&](const Entry& e) { return e.handler == h; });
    // Claims go at once, even during a dispatch, so a removed handler gets no further events for
    // touches it had accepted.
    std::erase_if(claims_, [&](const Claim& c) { return c.handler == h; });
    if (dispatching_) {
        for (auto& e : entries_)
            if (e.handler == h) e.removed = true;
        pendingRemoves_.push_back(h);
    } else {
        std::erase_if(entries_, [&](const Entry& e) { return e.handler == h; });
    }
}

void TouchDispatcher::removeAllHandlers() {
    pendingAdds_.clear();
    claims_.clear();
    if (dispatching_) {
        for (auto& e : entries_) {
            e.removed = true;
            pendingRemoves_.push_back(e.handler);
        }
    } else {
        entries_.clear();
        active_.clear();
    }
}

bool TouchDispatcher::hasHandler(const TouchHandler* h) const {
    for (auto& e : entries_)
        if (e.handler == h && !e.removed) return true;
    for (auto& e : pendingAdds_)
        if (e.handler == h) return true;
    return false;
}

void TouchDispatcher::applyPending() {
    // Flagged entries go before the queued ones are inserted, so a handler removed and added again
    // within one dispatch returns with its new priority and place.
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    pendingRemoves_.clear();
    std::vector<Entry> adds;
    adds.swap(pendingAdds_);
    for (auto& e : adds) {
        if (findEntry(e.handler)) continue;
        auto pos = std::find_if(entries_.begin(), entries_.end(),
                                [&](const Entry& o) { return o.priority >= e.priority; });
        entries_.insert(pos, e);
    }
}

void TouchDispatcher::touchBegan(int id, Vec2 p) {
    if (!enabled_) return;
    if (findTouch(id)) touchCancelled(id, p);  // a lost "ended": close the old touch first
    auto t = std::make_unique<Touch>();
    t->id = id;
    t->location = t->startLocation = t->previousLocation = p;
    // The pointer stays good if active_ reallocates, since the vector moves the unique_ptrs and
    // not the Touch objects.
    Touch* touch = t.get();
    active_.push_back(std::move(t));

    ++dispatching_;
    // entries_ keeps its size during the dispatch (removals only mark, additions wait).
    for (size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].removed) continue;
        TouchHandler* h = entries_[i].handler;
        bool swallows = entries_[i].swallows;
        bool claimed = h->onTouchBegan(touch);
        // A handler that removed itself inside the callback gets no claim even if it returned
        // true, and the touch goes on to the next one.
        if (claimed && !entries_[i].removed) {
            claims_.push_back({id, h});
            if (swallows) break;
        }
    }
    --dispatching_;
    if (!dispatching_) applyPending();
    // Nobody claimed it: nothing more to track.
    bool anyClaim = std::any_of(claims_.begin(), claims_.end(),
                                [&](const Claim& c) { return c.touchId == id; });
    // Later moves and the end of this id then find no touch and return early.
    if (!anyClaim) std::erase_if(active_, [&](const auto& a) { return a->id == id; });
}

void TouchDispatcher::sendToClaimers(int id, Vec2 p, int phase) {
    Touch* touch = findTouch(id);
    if (!touch) return;
    touch->previousLocation = touch->location;
    touch->location = p;
    // Keep the touch object alive through the callbacks even if a handler starts a new touch.
    std::unique_ptr<Touch> owned;
    if (phase != Moved) {
        auto it = std::find_if(active_.begin(), active_.end(),
                               [&](const auto& a) { return a->id == id; });
        owned = std::move(*it);
        active_.erase(it);
    }
    // Callbacks may change claims_, so the receivers are copied first; a finished touch's claims
    // are dropped before its callbacks run, leaving the id free for reuse.
    std::vector<TouchHandler*> targets;
    for (auto& c : claims_)
        if (c.touchId == id) targets.push_back(c.handler);
    if (phase != Moved) std::erase_if(claims_, [&](const Claim& c) { return c.touchId == id; });

    ++dispatching_;
    for (TouchHandler* h : targets) {
        // Skip handlers removed by an earlier callback of this event (they may be destroyed).
        Entry* e = findEntry(h);
        if (!e) continue;
        if (phase == Moved) {
            // If an earlier handler ended this touch during the move, its claims and the Touch
            // object are gone, so the rest must be skipped.
            bool stillClaims = std::any_of(claims_.begin(), claims_.end(), [&](const Claim& c) {
                return c.touchId == id && c.handler == h;
            });
            if (!stillClaims) continue;
            h->onTouchMoved(touch);
        } else if (phase == Ended) {
            h->onTouchEnded(touch);
        } else {
            h->onTouchCancelled(touch);
        }
    }
    --dispatching_;
    if (!dispatching_) applyPending();
}

void TouchDispatcher::touchMoved(int id, Vec2 p) {
    if (enabled_) sendToClaimers(id, p, Moved);
}

void TouchDispatcher::touchEnded(int id, Vec2 p) {
    if (enabled_) sendToClaimers(id, p, Ended);
}

void TouchDispatcher::touchCancelled(int id, Vec2 p) {
    if (enabled_) sendToClaimers(id, p, Cancelled);
}

}  // namespace engine
