#pragma once
// Layers: full-window nodes that may take raw touches, the back key and the accelerometer.
//
// A layer's content size is the window size (Director::getWinSize()) and its anchor is ignored
// for placement. The switches register the layer with the dispatchers while it is running
// (registration happens in onEnter, removal in onExit), so a layer that is not in the running
// scene receives nothing. Game layers that must register in their initialisation call
// TouchDispatcher directly instead (and unregister in onExit).
//
// Default touch registration of a layer: priority 0, not swallowing (priority and swallowing are
// read when the layer registers). A layer registers before its children enter, so at equal
// priority its children are asked first. The layer gets every touch
// regardless of its own visibility: handlers check visibility themselves.
#include "engine/Input.h"
#include "engine/Node.h"
#include "engine/Touch.h"

namespace engine {

class Layer : public Node,
              public TouchHandler,
              public BackKeyListener,
              public AccelerometerListener {
  public:
    static Layer* create() { return make<Layer>(); }
    Layer();
    ~Layer() override;
    const char* kindName() const override { return "Layer"; }

    void setTouchEnabled(bool v);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int p) { touchPriority_ = p; }
    void setSwallowsTouches(bool v) { swallows_ = v; }
    void setKeypadEnabled(bool v);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setAccelerometerEnabled(bool v);
    bool isAccelerometerEnabled() const { return accelEnabled_; }

    void onEnter() override;
    void onExit() override;

    // Defaults: claim nothing, do nothing.
    bool onTouchBegan(Touch*) override { return false; }
    void keyBackClicked() override {}
    void didAccelerate(const Acceleration&) override {}

  protected:
    bool touchEnabled_ = false, keypadEnabled_ = false, accelEnabled_ = false;
    int touchPriority_ = 0;
    bool swallows_ = false;
};

/// A layer filled with one colour (opacity from Node's opacity).
class ColorLayer : public Layer {
  public:
    static ColorLayer* create(Color4B c);
    static ColorLayer* create(Color4B c, float width, float height);
    ColorLayer() = default;
    const char* kindName() const override { return "ColorLayer"; }
    void draw(Renderer& r, const Affine& world, uint8_t opacity) override;
};

/// The root of a scene graph. Its content size is the window size.
class Scene : public Node {
  public:
    static Scene* create() { return make<Scene>(); }
    /// A new scene holding `root` as its only child, or nullptr when `root` is null (a screen's
    /// factory that failed).
    static Scene* createWith(Node* root);
    Scene();
    const char* kindName() const override { return "Scene"; }
};

}  // namespace engine
