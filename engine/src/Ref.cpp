#include "engine/Ref.h"

#include <cassert>

namespace engine {

namespace {
long g_live = 0;
}

Ref::Ref() {
    ++g_live;
}

Ref::~Ref() {
    --g_live;
}

void Ref::retain() {
    assert(refCount_ > 0 && "retain on a dead object");
    ++refCount_;
}

void Ref::release() {
    assert(refCount_ > 0 && "release on a dead object");
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::instance().add(this);
    return this;
}

long Ref::liveCount() {
    return g_live;
}

AutoreleasePool& AutoreleasePool::instance() {
    // Never destroyed: objects still pending at exit stay reachable instead of being released
    // after the singletons they talk to (Director, dispatchers) are gone.
    static AutoreleasePool* pool = new AutoreleasePool;
    return *pool;
}

void AutoreleasePool::add(Ref* obj) {
    if (obj) objects_.push_back(obj);
}

void AutoreleasePool::drain() {
    // Releasing may destroy objects whose destructors autorelease others; those land in the
    // fresh vector and wait for the next drain.
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* obj : batch) obj->release();
}

}  // namespace engine
