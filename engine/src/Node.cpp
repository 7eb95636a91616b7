/*
 * Keeps the tree of nodes that is drawn, updated and notified together. A parent holds a reference
 * on each child, while the child points back with a plain pointer. Child lists are sorted lazily,
 * by z-order and then arrival, when they are read or drawn. onEnter and onExit switch a subtree
 * between running and not running, and resume or pause its callbacks and actions in the Director's
 * scheduler and action manager. Drawing descends through visit, which hands the combined transform
 * and opacity to the children.
 */
#include "engine/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Action.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Log.h"

namespace engine {

Node* Node::create() {
    return make<Node>();
}

Node::Node() = default;

Node::~Node() {
    // No dangling targets: whatever still points at this node lets go of it.
    Director& d = Director::instance();
    d.scheduler().unscheduleAll(this);
    d.scheduler().unscheduleUpdate(this);
    d.actionManager().removeAll(this);
    std::vector<Node*> kids;
    // parent_ is cleared before the release because a child that someone else still retains
    // outlives this node.
    kids.swap(children_);
    for (Node* c : kids) {
        c->parent_ = nullptr;
        c->release();
    }
}

// ---------------------------------------------------------------- tree

void Node::addChild(Node* child) {
    addChild(child, child ? child->zOrder_ : 0);
}

void Node::addChild(Node* child, int zOrder) {
    addChild(child, zOrder, child ? child->tag_ : -1);
}

// The shorter overloads end here. A refused child keeps its order and tag and is not retained.
void Node::addChild(Node* child, int zOrder, int tag) {
    if (!child) {
        ENGINE_WARN("Node::addChild: null child ignored");
        return;
    }
    if (child == this || child->parent_) {
        ENGINE_WARN("Node::addChild: %s already has a parent; ignored", child->className().c_str());
        return;
    }
    // Accepting an ancestor would close a loop, and the walks up through parent_ in this class
    // would never end.
    for (Node* p = parent_; p; p = p->parent_)
        if (p == child) {
            ENGINE_WARN("Node::addChild: adding an ancestor as a child; ignored");
            return;
        }
    child->retain();
    child->parent_ = this;
    child->zOrder_ = zOrder;
    child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    childrenDirty_ = true;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

// With cleanup false, a running child has its actions and callbacks only paused by onExit, so it
// can be added elsewhere and carry on at its next onEnter.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    // removeAllChildren empties the list before it notifies, so a child can still name this node
    // as its parent and yet not be listed.
    if (it == children_.end()) return;
    // Keep the child alive through its own notifications.
    RefPtr<Node> keep(child);
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    it = std::find(children_.begin(), children_.end(), child);  // onExit may have changed the list
    // If a nested call already removed the child, the list's reference is gone too; releasing here
    // again would drop one that belongs to someone else.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->release();
    }
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

// The parent's reference may be the last one, so the node may no longer exist when this returns.
void Node::removeFromParent() {
    if (parent_) parent_->removeChild(this, true);
}

void Node::removeAllChildren() {
    std::vector<Node*> kids;
    kids.swap(children_);
    for (Node* c : kids) {
        if (c->running_) c->onExit();
        c->cleanup();
        c->parent_ = nullptr;
        c->release();
    }
}

// Returns the live list: adding or removing children while looping over it breaks the loop, hence
// the copies in onEnter and onExit.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        if (a->zOrder_ != b->zOrder_) return a->zOrder_ < b->zOrder_;
        return a->arrival_ < b->arrival_;
    });
    childrenDirty_ = false;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* c : getChildren())
        if (c->tag_ == tag) return c;
    return nullptr;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setZOrder(int z) {
    if (z == zOrder_) return;
    zOrder_ = z;
    // arrival_ stays as it was, so a node put back to its old z-order regains its old place among
    // its equals.
    if (parent_) parent_->childrenDirty_ = true;
}

bool Node::isDrawn(bool requireScene) const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    if (requireScene) {
        if (!running_) return false;
        Scene* s = getScene();
        if (!s || s != Director::instance().getRunningScene()) return false;
    }
    return true;
}

// ---------------------------------------------------------------- geometry

Affine Node::nodeToParentTransform() const {
    // Whatever changes position, anchor, size, scale or rotation must set transformDirty_, or the
    // old matrix is returned here.
    if (!transformDirty_) return cachedTransform_;
    Vec2 anchorPts(anchor_.x * contentSize_.width, anchor_.y * contentSize_.height);
    // Placement point: where the anchor sits in the parent. With the anchor ignored for
    // placement the lower-left corner sits at the position; turning and scaling still pivot
    // around the anchor.
    Vec2 pos = ignoreAnchor_ ? position_ + anchorPts : position_;
    float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    // Clockwise rotation in a y-up space, after scaling.
    m.a = cs * scaleX_;
    m.b = -sn * scaleX_;
    m.c = sn * scaleY_;
    m.d = cs * scaleY_;
    // The shift puts the anchor exactly on pos. Take size 100 by 50, anchor (0.5, 0.5), position
    // (10, 20), no turn, scale 1: anchorPts is (50, 25) and the shift is (-40, -5). With
    // ignoreAnchor_, pos becomes (60, 45) and the shift (10, 20).
    m.tx = pos.x - (m.a * anchorPts.x + m.c * anchorPts.y);
    m.ty = pos.y - (m.b * anchorPts.x + m.d * anchorPts.y);
    cachedTransform_ = m;
    transformDirty_ = false;
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine t = nodeToParentTransform();
    // Each parent multiplies from the left, so a point goes through the innermost transform first.
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return nodeToWorldTransform().inverse().apply(world);
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

// The box is in the parent's space. Turning can make any corner the extreme one, so all four are
// tried: 100 by 50 turned by 90 degrees gives 50 by 100 at scale 1.
Rect Node::getBoundingBox() const {
    Affine t = nodeToParentTransform();
    Vec2 pts[4] = {t.apply({0, 0}), t.apply({contentSize_.width, 0}),
                   t.apply({0, contentSize_.height}),
                   t.apply({contentSize_.width, contentSize_.height})};
    float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// Testing in the node's own space follows the outline of a turned node, not its bounding box.
// Visibility is not considered.
bool Node::hitTest(Vec2 world) const {
    Vec2 local = convertToNodeSpace(world);
    return Rect(0, 0, contentSize_.width, contentSize_.height).contains(local);
}

// ---------------------------------------------------------------- life cycle

void Node::onEnter() {
    // Set before the children enter: a child added by one of their callbacks is missing from the
    // copy below, and addChild enters it because this node already runs.
    running_ = true;
    Director& d = Director::instance();
    d.scheduler().resumeTarget(this);
    d.actionManager().resume(this);
    // A copy: a child's onEnter may add or remove siblings. Each child is kept alive meanwhile.
    std::vector<RefPtr<Node>> kids(getChildren().begin(), getChildren().end());
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    std::vector<RefPtr<Node>> kids(getChildren().begin(), getChildren().end());
    for (auto& c : kids)
        if (c->parent_ == this) c->onEnterTransitionDidFinish();
}

void Node::onExit() {
    std::vector<RefPtr<Node>> kids(getChildren().begin(), getChildren().end());
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    running_ = false;
    Director& d = Director::instance();
    d.scheduler().pauseTarget(this);
    d.actionManager().pause(this);
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    std::vector<RefPtr<Node>> kids(children_.begin(), children_.end());
    for (auto& c : kids) c->cleanup();
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Action* action) {
    if (!action) return nullptr;
    // On a node that is not running the action is added as paused and waits for the resume in
    // onEnter.
    Director::instance().actionManager().add(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    if (action) Director::instance().actionManager().remove(action);
}

void Node::stopAllActions() {
    Director::instance().actionManager().removeAll(this);
}

void Node::stopActionByTag(int tag) {
    Director::instance().actionManager().removeByTag(this, tag);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::instance().actionManager().count(this);
}

// ---------------------------------------------------------------- scheduling

void Node::scheduleUpdate() {
    // The callback holds a bare pointer to this node, which is why the destructor has to
    // unschedule it.
    Director::instance().scheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, !running_);
}

void Node::unscheduleUpdate() {
    Director::instance().scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> fn, const std::string& key, float interval,
                    int repeat, float delay) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), interval, repeat, delay,
                                              !running_);
}

void Node::scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key) {
    Director::instance().scheduler().schedule(this, key, std::move(fn), 0, 0, delay, !running_);
}

void Node::unschedule(const std::string& key) {
    Director::instance().scheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::instance().scheduler().unscheduleAll(this);
    Director::instance().scheduler().unscheduleUpdate(this);
}

bool Node::isScheduled(const std::string& key) const {
    return Director::instance().scheduler().isScheduled(this, key);
}

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const Affine& parentWorld, uint8_t parentOpacity) {
    if (!visible_) return;  // the whole subtree stays undrawn
    Affine world = parentWorld * nodeToParentTransform();
    // Adding 127 rounds to the nearest value: 100 times 101 is 10100, and 10227 / 255 gives 40
    // where plain division gives 39. Without cascadeOpacity_ the children start again from 255.
    uint8_t shown = uint8_t((unsigned(opacity_) * parentOpacity + 127) / 255);
    uint8_t down = cascadeOpacity_ ? shown : uint8_t(255);
    sortChildrenIfNeeded();
    RefPtr<Node> keep(this);
    size_t i = 0;
    // Negative z-orders are drawn behind the node itself, the rest in front; the second loop
    // carries on from the same index.
    for (; i < children_.size() && children_[i]->zOrder_ < 0; ++i)
        children_[i]->visit(renderer, world, down);
    draw(renderer, world, shown);
    for (; i < children_.size(); ++i) children_[i]->visit(renderer, world, down);
}

void Node::draw(Renderer&, const Affine&, uint8_t) {}

}  // namespace engine
