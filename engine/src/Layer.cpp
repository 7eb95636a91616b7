/*
 * Connects layers to touch, back-key and accelerometer input, and builds solid colour layers and
 * scenes sized to the window. The setters store a flag and touch the dispatchers just while the
 * layer runs; onEnter and onExit do the matching registration from those flags, so a flag set
 * early takes effect on entering. Colour layers keep colour and opacity apart, and draw joins them
 * again.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/Renderer.h"

namespace engine {

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::instance().getWinSize());
}

// The listener bases unregister themselves as they are destroyed.
Layer::~Layer() = default;

void Layer::setTouchEnabled(bool v) {
    if (v == touchEnabled_) return;
    touchEnabled_ = v;
    if (!running_) return;
    if (v)
        TouchDispatcher::instance().addTargetedHandler(this, touchPriority_, swallows_);
    else
        TouchDispatcher::instance().removeHandler(this);
}

void Layer::setKeypadEnabled(bool v) {
    if (v == keypadEnabled_) return;
    keypadEnabled_ = v;
    if (!running_) return;
    if (v)
        Input::instance().addBackKeyListener(this);
    else
        Input::instance().removeBackKeyListener(this);
}

void Layer::setAccelerometerEnabled(bool v) {
    if (v == accelEnabled_) return;
    accelEnabled_ = v;
    if (!running_) return;
    // There is one accelerometer listener at a time, so switching off clears it only while it is
    // still this layer; another layer that took it over keeps it.
    if (v)
        Input::instance().setAccelerometerListener(this);
    else if (Input::instance().accelerometerListener() == this)
        Input::instance().setAccelerometerListener(nullptr);
}

void Layer::onEnter() {
    // Registered before the children enter, so at equal priority a child (registered later)
    // is asked before its parent layer.
    if (touchEnabled_)
        TouchDispatcher::instance().addTargetedHandler(this, touchPriority_, swallows_);
    if (keypadEnabled_) Input::instance().addBackKeyListener(this);
    if (accelEnabled_) Input::instance().setAccelerometerListener(this);
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) TouchDispatcher::instance().removeHandler(this);
    if (keypadEnabled_) Input::instance().removeBackKeyListener(this);
    if (accelEnabled_ && Input::instance().accelerometerListener() == this)
        Input::instance().setAccelerometerListener(nullptr);
    Node::onExit();
}

ColorLayer* ColorLayer::create(Color4B c) {
    ColorLayer* l = make<ColorLayer>();
    if (!l) return nullptr;
    // Alpha goes into the node's opacity, because draw takes just red, green and blue from the
    // colour.
    l->setColor({c.r, c.g, c.b});
    l->setOpacity(c.a);
    return l;
}

ColorLayer* ColorLayer::create(Color4B c, float width, float height) {
    ColorLayer* l = create(c);
    if (l) l->setContentSize({width, height});
    return l;
}

void ColorLayer::draw(Renderer& r, const Affine& world, uint8_t opacity) {
    if (opacity == 0) return;
    // The alpha drawn is the opacity argument, not the layer's own stored value.
    r.drawSolidQuad(world, Rect(0, 0, contentSize_.width, contentSize_.height),
                    Color4B{color_.r, color_.g, color_.b, opacity});
}

Scene* Scene::createWith(Node* root) {
    if (!root) return nullptr;
    Scene* s = Scene::create();
    if (s) s->addChild(root);
    return s;
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::instance().getWinSize());
}

}  // namespace engine
