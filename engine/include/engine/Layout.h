#pragma once
// Layout files: one node tree per file (format: docs/layout-format.md), read by a LayoutReader
// that knows a set of loaders by class name.
//
// A custom class is a layer that is also a MemberAssigner and a SelectorResolver, created by its
// companion loader (LayerLoader<T>, registered under the class name). When a file names a member
// or a selector, the reader offers it to the file's root (the owner): onAssignMember(owner, name,
// node) must check the node's kind, keep a counted reference, and answer true; false means "not
// mine" and the reader logs it. Menu-item selectors and control-button selectors are resolved
// separately; an unresolved selector is logged and leaves the item without a handler.
// After the whole tree is built and bound, an owner that is a LayoutLoadedListener is told (and
// the root as well when it is another listener).
//
// Errors (missing file, malformed text, unknown kind or class, missing frame or image): one log
// line naming the file and the line, readNodeGraphFromFile() returns nullptr, nothing leaks.
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ControlButton.h"
#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/Menu.h"
#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/SpriteFrame.h"

namespace engine {

namespace layout {
struct Document;
}

class LayoutReader;

class MemberAssigner {
  public:
    virtual ~MemberAssigner() = default;
    virtual bool onAssignMember(Ref* target, const char* memberName, Node* node) = 0;
};

class SelectorResolver {
  public:
    virtual ~SelectorResolver() = default;
    virtual MenuCallback onResolveMenuSelector(Ref* target, const char* selectorName) = 0;
    virtual ControlCallback onResolveControlSelector(Ref* target, const char* selectorName) = 0;
};

class LayoutLoadedListener {
  public:
    virtual ~LayoutLoadedListener() = default;
    /// Called once after the tree is read and every member and selector bound.
    virtual void onNodeLoaded(Node* root, LayoutReader* reader) = 0;
};

/// Makes the node for one class name in a file.
class NodeLoader {
  public:
    virtual ~NodeLoader() = default;
    virtual Node* createNode() = 0;
};

/// The companion loader of a custom layer class T (T::create() must exist).
template <class T>
class LayerLoader : public NodeLoader {
  public:
    Node* createNode() override { return T::create(); }
};

/// Loaders by class name: the default node kinds plus registered custom classes.
class LoaderLibrary {
  public:
    /// A library with the default kinds only.
    LoaderLibrary();
    void registerLoader(const std::string& className, std::unique_ptr<NodeLoader> loader);
    template <class T>
    void registerClass(const std::string& className) {
        registerLoader(className, std::make_unique<LayerLoader<T>>());
    }
    NodeLoader* find(const std::string& className) const;

  private:
    std::map<std::string, std::unique_ptr<NodeLoader>> loaders_;
};

/// Notified when a timeline that was run to its end completes (never for a stopped one).
class AnimationDelegate {
  public:
    virtual ~AnimationDelegate() = default;
    virtual void completedAnimationSequenceNamed(const char* name) = 0;
};

/// The named timelines of one file. Kept alive by the root node that the file made (through the
/// root's user object; AnimationManager::of(root) finds it again). A running timeline advances as
/// an action on the root: once per frame while the root is in the running scene; stopping the
/// root's actions stops it (without a report). At a keyframe's time (to within 0.1 ms, so frame
/// steps of 1/60 s land on it) a node has exactly the keyframe's value.
class AnimationManager : public Ref {
  public:
    static AnimationManager* create();
    /// The manager kept by a root that a layout file made, or nullptr.
    static AnimationManager* of(Node* root);
    ~AnimationManager() override;
    std::vector<std::string> timelineNames() const;
    bool hasTimeline(const std::string& name) const;
    /// Starts a timeline by name from its beginning (stopping the one running); false if unknown.
    bool runAnimationsForSequenceNamed(const std::string& name);
    /// Stops the running timeline without telling the delegate.
    void stop();
    /// Name of the running timeline, "" if none.
    const std::string& runningSequenceName() const { return running_; }
    void setDelegate(AnimationDelegate* d) { delegate_ = d; }
    AnimationDelegate* getDelegate() const { return delegate_; }
    /// Also a plain callback (may be set together with a delegate).
    void setCompletedCallback(std::function<void(const std::string&)> cb) {
        callback_ = std::move(cb);
    }
    /// Duration in seconds of a timeline (0 if unknown).
    float duration(const std::string& name) const;
    /// Name of the timeline that plays on read ("" if none).
    const std::string& autoPlayName() const { return autoPlay_; }

    // Used by the reader.
    struct Keyframe {
        float time = 0;
        std::string value;  // textual value, as in the file
        int ease = 0;       // engine::Ease, shaping the motion from the previous key to this one
        // Resolved values: position x/y (points in the parent), scale x/y, rotation (a),
        // opacity (a), visible (flag), frame (frame); a sound key plays `value` when reached.
        float a = 0, b = 0;
        bool flag = false;
        RefPtr<SpriteFrame> frame;
    };
    struct Track {
        Node* node;            // plain: the timeline stops before the tree goes
        std::string property;  // position, scale, rotation, opacity, visible, frame, sound
        std::vector<Keyframe> keys;
        RefPtr<Node> keep;  // holds nodes below the root (never the root: that would be a cycle)
    };
    struct Timeline {
        std::string name;
        float length = 0;
        std::vector<Track> tracks;
    };
    void addTimeline(Timeline t);
    void setAutoPlay(const std::string& name) { autoPlay_ = name; }
    void setRoot(Node* root) { root_ = root; }
    Node* root() const { return root_; }
    /// Advances the running timeline by dt (the root's action calls it each frame).
    void tick(float dt);
    /// Seconds into the running timeline.
    double elapsed() const { return time_; }
    /// Forgets the nodes (the root is going); nothing runs afterwards.
    void detach();

  protected:
    const Timeline* findTimeline(const std::string& name) const;
    void apply(const Timeline& t, double time);
    /// Plays the sound keys reached after `from` up to `to` (from < 0: keys at `to` and before).
    void playSounds(const Timeline& t, double from, double to);
    std::vector<Timeline> timelines_;
    std::string running_, autoPlay_;
    double time_ = 0;
    unsigned generation_ = 0;  // bumped by every run and stop; the root's action checks it
    AnimationDelegate* delegate_ = nullptr;
    std::function<void(const std::string&)> callback_;
    Node* root_ = nullptr;
    friend class LayoutReader;
    friend class TimelineAction;
    friend class TimelineAnchor;
};

class LayoutReader : public Ref {
  public:
    /// A reader over a library; the library must outlive the read.
    static LayoutReader* create(LoaderLibrary* library);
    /// Reads a layout file (resource path). `owner` receives members and selectors; nullptr =
    /// the file's root. Returns the root (autoreleased) or nullptr on any error. A file is
    /// parsed once and its parsed form kept while it is unchanged (ParsedFiles): a screen
    /// built again only builds its nodes.
    Node* readNodeGraphFromFile(const std::string& path, Ref* owner = nullptr);
    /// Same, from text already in memory (`name` is used in error lines).
    Node* readNodeGraphFromString(const std::string& text, const std::string& name,
                                  Ref* owner = nullptr);
    /// The timelines of the last file read.
    AnimationManager* getAnimationManager() const { return animations_.get(); }
    /// The last error line ("" after a successful read).
    const std::string& lastError() const { return error_; }

    LayoutReader(LoaderLibrary* library) : library_(library) {}

  private:
    Node* build(const layout::Document& doc, const std::string& name, Ref* owner);
    Node* fail(const std::string& name, int line, const std::string& what);
    LoaderLibrary* library_;
    RefPtr<AnimationManager> animations_;
    std::string error_;
};

/// Convenience: read `path` with a fresh reader that knows exactly T under `className`.
/// `outAnimations` (optional) receives the file's timelines.
template <class T>
T* readLayout(const std::string& path, const std::string& className,
              AnimationManager** outAnimations = nullptr) {
    LoaderLibrary lib;
    lib.registerClass<T>(className);
    RefPtr<LayoutReader> reader = LayoutReader::create(&lib);
    Node* n = reader->readNodeGraphFromFile(path);
    if (outAnimations) *outAnimations = reader->getAnimationManager();
    return dynamic_cast<T*>(n);
}

/// Member binding for onAssignMember: if `name` matches, stores `node` as T (kept by the RefPtr)
/// or, when its kind is wrong, leaves the field empty and logs source file, function and line.
/// Returns true when the name matched.
template <class T>
bool bindMember(const char* memberName, const char* expected, Node* node, RefPtr<T>& field,
                const char* file, const char* func, int line) {
    if (std::strcmp(memberName, expected) != 0) return false;
    T* typed = dynamic_cast<T*>(node);
    field = typed;
    if (!typed)
        ENGINE_ERROR("%s(%s:%d) member \"%s\" has the wrong kind (%s)", func, file, line, expected,
                     node ? node->kindName() : "null");
    return true;
}

}  // namespace engine

/// In a SelectorResolver's onResolveMenuSelector / onResolveControlSelector(target, name):
///   LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);   // void onCatKeyHole(Ref* sender)
/// answers the layer's own member function for the selector name when the target is this layer.
#define LAYOUT_SELECTOR(NAME, METHOD) \
    if (target == this && !std::strcmp(name, NAME)) return [this](::engine::Ref* s) { METHOD(s); }

/// Inside onAssignMember(Ref* target, const char* memberName, Node* node):
///   LAYOUT_MEMBER("catDoor", catDoor_);     // catDoor_ is a RefPtr<Sprite>
#define LAYOUT_MEMBER(NAME, FIELD)                                                         \
    if (target == this &&                                                                  \
        ::engine::bindMember(memberName, NAME, node, FIELD, __FILE__, __func__, __LINE__)) \
    return true
