#include "engine/Input.h"

#include <algorithm>
#include <cmath>

namespace engine {

BackKeyListener::~BackKeyListener() {
    Input::instance().removeBackKeyListener(this);
}

AccelerometerListener::~AccelerometerListener() {
    if (Input::instance().accelerometerListener() == this)
        Input::instance().setAccelerometerListener(nullptr);
}

Input& Input::instance() {
    static Input* in = new Input;  // never destroyed: listeners may unregister during exit
    return *in;
}

void Input::addBackKeyListener(BackKeyListener* l) {
    if (l && !hasBackKeyListener(l)) back_.push_back(l);
}

void Input::removeBackKeyListener(BackKeyListener* l) {
    std::erase(back_, l);
}

bool Input::hasBackKeyListener(const BackKeyListener* l) const {
    return std::find(back_.begin(), back_.end(), l) != back_.end();
}

void Input::backKeyPressed() {
    std::vector<BackKeyListener*> now = back_;
    for (BackKeyListener* l : now)
        if (hasBackKeyListener(l)) l->keyBackClicked();  // skip those removed meanwhile
}

void Input::setAccelerometerListener(AccelerometerListener* l) {
    if (l != accel_) sinceSample_ = 0;
    accel_ = l;
}

void Input::setAcceleration(double x, double y, double z) {
    // A sample with a component that is not a number is dropped whole; the others are held to
    // what a phone's sensor can report, so that nothing downstream converts a huge value.
    if (std::isnan(x) || std::isnan(y) || std::isnan(z)) return;
    current_.x = std::clamp(x, -kMaxAcceleration, kMaxAcceleration);
    current_.y = std::clamp(y, -kMaxAcceleration, kMaxAcceleration);
    current_.z = std::clamp(z, -kMaxAcceleration, kMaxAcceleration);
}

void Input::tick(float dt) {
    clock_ += dt;
    if (!accel_) return;
    sinceSample_ += dt;
    if (sinceSample_ + 1e-6 < interval_) return;
    sinceSample_ = interval_ > 0 ? std::min(sinceSample_ - interval_, interval_) : 0;
    if (sinceSample_ < 0) sinceSample_ = 0;
    current_.timestamp = clock_;
    Acceleration sample = current_;
    accel_->didAccelerate(sample);
}

void Input::reset() {
    back_.clear();
    accel_ = nullptr;
    interval_ = 1.0 / 60;
    sinceSample_ = 0;
    clock_ = 0;
    current_ = Acceleration{};
}

}  // namespace engine
