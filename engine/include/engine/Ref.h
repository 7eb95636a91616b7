#pragma once
// Reference counting for everything the engine hands out.
//
// A Ref starts with a count of one owned by its creator. Factories (`T::create(...)`) hand the
// object to the autorelease pool, which releases it at the end of the current frame
// (`AutoreleasePool::drain`, called by the Director after drawing). Whoever wants to keep the
// object past the frame retains it: a parent node, a RefPtr field, a cache.
//
// Interface pointers (delegates, touch handlers) are plain pointers and never own anything.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
  public:
    Ref();
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    /// Drops one reference; deletes the object when the count reaches zero.
    void release();
    /// Puts the object in the current autorelease pool (released when the pool drains). Returns
    /// this.
    Ref* autorelease();
    int referenceCount() const { return refCount_; }

    /// Number of Ref objects alive in the process (for leak tests).
    static long liveCount();

  private:
    int refCount_ = 1;
};

/// The frame's pool of objects that nobody has kept yet.
class AutoreleasePool {
  public:
    static AutoreleasePool& instance();
    void add(Ref* obj);
    /// Releases every object added since the last drain (objects added while draining are kept
    /// for the next drain).
    void drain();
    size_t size() const { return objects_.size(); }

  private:
    std::vector<Ref*> objects_;
};

/// A counted field: retains on assignment, releases on reset and destruction.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {  // NOLINT(google-explicit-constructor)
        if (p_) p_->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { reset(); }
    RefPtr& operator=(T* p) {
        if (p) p->retain();
        T* old = std::exchange(p_, p);
        if (old) old->release();
        return *this;
    }
    RefPtr& operator=(const RefPtr& o) { return *this = o.p_; }
    RefPtr& operator=(RefPtr&& o) noexcept {
        if (this != &o) {
            T* old = std::exchange(p_, std::exchange(o.p_, nullptr));
            if (old) old->release();
        }
        return *this;
    }
    void reset() {
        if (T* old = std::exchange(p_, nullptr)) old->release();
    }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    operator T*() const { return p_; }  // NOLINT(google-explicit-constructor)

  private:
    T* p_ = nullptr;
};

/// Helper for factories: `return autoreleased(new T, ok)` gives the object (autoreleased) when
/// `ok`, else deletes it and gives nullptr.
template <class T>
T* autoreleased(T* obj, bool ok) {
    if (!ok) {
        obj->release();
        return nullptr;
    }
    obj->autorelease();
    return obj;
}

}  // namespace engine
