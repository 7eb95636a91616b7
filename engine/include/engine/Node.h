#pragma once
// The scene-graph node: transform, children, visibility, tags, actions and scheduled callbacks.
//
// Ownership: a parent retains its children; removing a child releases it. A node's parent pointer
// is plain. Children are drawn in order of z-order, then order of arrival. Rotation is in degrees,
// clockwise. The position is where the anchor point (fraction of the content size, default 0,0
// for plain nodes and layers, 0.5,0.5 for sprites, labels, menu items and buttons) sits in the
// parent's space.
//
// Notifications: onEnter() comes when the node (or an ancestor) is attached to the running scene,
// parent first, then children; onEnterTransitionDidFinish() right after every onEnter of the tree;
// onExit() when it leaves, children first. While a node is not "running" its actions and schedules
// are paused; they resume when it enters again.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Action;
class Renderer;
class Scene;

class Node : public Ref {
  public:
    static Node* create();
    ~Node() override;

    /// What kind of node this is, for layout checks, dumps and the play-script NODE matcher
    /// ("Node", "Layer", "ColorLayer", "Scene", "Sprite", "NineSlice", "Label", "Menu",
    /// "MenuItem", "ControlButton", "RenderTexture"). Game classes override className().
    virtual const char* kindName() const { return "Node"; }
    /// The class name shown to scripts: a custom layout class returns its own name.
    virtual std::string className() const { return kindName(); }

    // ---- tree
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeFromParent();
    void removeAllChildren();
    Node* getParent() const { return parent_; }
    /// Children in drawing order (sorted by z-order, then arrival).
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    /// First direct child with the tag, or nullptr.
    Node* getChildByTag(int tag) const;
    /// Nearest ancestor of type T (dynamic_cast), or nullptr.
    template <class T>
    T* findAncestor() const {
        for (Node* p = parent_; p; p = p->parent_)
            if (auto* t = dynamic_cast<T*>(p)) return t;
        return nullptr;
    }
    /// The scene this node is in, or nullptr.
    Scene* getScene() const;

    // ---- properties
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    void setZOrder(int z);
    int getZOrder() const { return zOrder_; }

    virtual void setPosition(Vec2 p) {
        position_ = p;
        transformDirty_ = true;
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setContentSize(Size s) {
        contentSize_ = s;
        transformDirty_ = true;
    }
    Size getContentSize() const { return contentSize_; }
    void setAnchorPoint(Vec2 a) {
        anchor_ = a;
        transformDirty_ = true;
    }
    Vec2 getAnchorPoint() const { return anchor_; }
    /// When true (layers and scenes), the anchor is ignored for placement: the node's lower-left
    /// corner is at its position.
    void setIgnoreAnchorPointForPosition(bool v) {
        ignoreAnchor_ = v;
        transformDirty_ = true;
    }
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setScale(float s) {
        scaleX_ = scaleY_ = s;
        transformDirty_ = true;
    }
    void setScaleX(float s) {
        scaleX_ = s;
        transformDirty_ = true;
    }
    void setScaleY(float s) {
        scaleY_ = s;
        transformDirty_ = true;
    }
    /// scaleX (the scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    void setRotation(float degrees) {
        rotation_ = degrees;
        transformDirty_ = true;
    }
    float getRotation() const { return rotation_; }
    virtual void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    /// Visible itself and every ancestor visible (and attached to a running scene when
    /// `requireScene`).
    bool isDrawn(bool requireScene = false) const;

    // Colour and opacity. Plain nodes store them; sprites, labels and colour layers draw with
    // them. Opacity is 0..255. With cascading on, children draw with their own opacity multiplied
    // by this node's displayed opacity.
    virtual void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }
    virtual void setOpacity(uint8_t o) { opacity_ = o; }
    uint8_t getOpacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool v) { cascadeOpacity_ = v; }
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }

    // ---- geometry
    /// Parent space <- node space.
    Affine nodeToParentTransform() const;
    /// World (scene) space <- node space.
    Affine nodeToWorldTransform() const;
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    /// Rectangle of the node in its parent's space (content rect through the transform's bounds).
    Rect getBoundingBox() const;
    /// Does a world point fall inside the node's content rectangle?
    bool hitTest(Vec2 world) const;

    // ---- life cycle
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    bool isRunning() const { return running_; }
    /// Stops actions and schedules (called when removed with cleanup).
    virtual void cleanup();

    // ---- actions
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    void stopActionByTag(int tag);
    size_t getNumberOfRunningActions() const;

    // ---- scheduling (driven by the Director's scheduler; paused while the node is not running)
    /// Calls update(dt) every frame. Calling it twice keeps one registration.
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }
    /// Repeating timer: fn(dt) every `interval` seconds (0 = every frame), `repeat` extra times
    /// after the first (-1 = forever), first call after `delay` (without a delay: after one
    /// `interval`, so interval 0 means from the next frame). Rescheduling a key replaces it.
    void schedule(std::function<void(float)> fn, const std::string& key, float interval = 0,
                  int repeat = -1, float delay = 0);
    /// One call after `delay` seconds.
    void scheduleOnce(std::function<void(float)> fn, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // ---- attached object
    /// An object the node keeps (counted) for as long as it lives or until replaced; the layout
    /// reader keeps a file's AnimationManager on its root this way.
    void setUserObject(Ref* o) { userObject_ = o; }
    Ref* getUserObject() const { return userObject_.get(); }

    // ---- drawing
    /// Draws this node and its subtree if visible. `parentWorld` is the parent's world transform.
    virtual void visit(Renderer& renderer, const Affine& parentWorld, uint8_t parentOpacity);
    /// Draws only this node's own content (children are drawn by visit).
    virtual void draw(Renderer& renderer, const Affine& world, uint8_t opacity);

    /// Constructors of node kinds are public so that make<T>() can call them; game code uses the
    /// kinds' create() factories.
    Node();
    /// Second construction step, called once by make<T>(); false makes the factory give nullptr.
    virtual bool init() { return true; }

  protected:
    void sortChildrenIfNeeded() const;

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    unsigned arrival_ = 0;
    unsigned nextArrival_ = 0;
    int tag_ = -1;
    int zOrder_ = 0;
    std::string name_;
    Vec2 position_;
    Size contentSize_;
    Vec2 anchor_;
    bool ignoreAnchor_ = false;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    bool running_ = false;
    bool cascadeOpacity_ = false;
    Color3B color_;
    uint8_t opacity_ = 255;
    mutable bool transformDirty_ = true;
    mutable Affine cachedTransform_;
    RefPtr<Ref> userObject_;
};

/// Creates a T with its init(), autoreleased, or nullptr when init() fails.
/// Subclasses use it in their `create()`: `static Foo* create() { return make<Foo>(); }`.
template <class T>
T* make() {
    T* obj = new T();
    return autoreleased(obj, obj->init());
}

}  // namespace engine
