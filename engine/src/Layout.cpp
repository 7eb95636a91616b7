// LayoutReader: a parsed layout document (LayoutParser) becomes a node tree, its members and
// selectors are offered to the owner, and its timelines become the root's AnimationManager.
#include "engine/Layout.h"

#include <cmath>
#include <filesystem>
#include <map>

#include "engine/Action.h"
#include "engine/Audio.h"
#include "engine/Caches.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/LayoutParser.h"
#include "engine/NineSlice.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"

namespace engine {

// ====================================================================== loader library

namespace {

// Makes a loader out of a node type, so that a type needs no loader class of its own as long as
// make<T>() can build it.
template <class T>
class KindLoader : public NodeLoader {
  public:
    Node* createNode() override { return make<T>(); }
};

}  // namespace

LoaderLibrary::LoaderLibrary() {
    // These names are what a "class" line in a layout asks for. The lower-case kinds such as
    // "sprite" are built directly in Builder::create and do not pass through here.
    registerLoader("Node", std::make_unique<KindLoader<Node>>());
    registerLoader("Layer", std::make_unique<KindLoader<Layer>>());
    registerLoader("ColorLayer", std::make_unique<KindLoader<ColorLayer>>());
    registerLoader("Sprite", std::make_unique<KindLoader<Sprite>>());
    registerLoader("NineSlice", std::make_unique<KindLoader<NineSlice>>());
    registerLoader("Label", std::make_unique<KindLoader<Label>>());
    registerLoader("Menu", std::make_unique<KindLoader<Menu>>());
    registerLoader("MenuItem", std::make_unique<KindLoader<MenuItem>>());
    registerLoader("ControlButton", std::make_unique<KindLoader<ControlButton>>());
}

void LoaderLibrary::registerLoader(const std::string& className,
                                   std::unique_ptr<NodeLoader> loader) {
    // A null loader is ignored and leaves an earlier entry in place. A second loader under the
    // same name replaces and destroys the first, so a pointer got from find() must not be kept
    // across registrations.
    if (loader) loaders_[className] = std::move(loader);
}

// The library keeps ownership of the loader it returns; an unknown name gives null.
NodeLoader* LoaderLibrary::find(const std::string& className) const {
    auto it = loaders_.find(className);
    return it == loaders_.end() ? nullptr : it->second.get();
}

// ====================================================================== animation manager

namespace {

// The manager keeps no pointer to its running action and removes it from the root by this tag.
constexpr int kTimelineActionTag = 0x4c61794f;  // never used by game code
constexpr double kKeySnap = 1e-4;               // seconds

// With f at 0 the first value comes back unchanged; lerp(10, 20, 0.25) gives 12.5.
float lerp(float a, float b, float f) {
    return f == 0 ? a : a + (b - a) * f;
}

}  // namespace

// What a root keeps: the manager, detached when the root goes so that a manager held elsewhere
// never touches freed nodes. (The root is being destroyed: it is not called back.)
class TimelineAnchor : public Ref {
  public:
    explicit TimelineAnchor(AnimationManager* m) : manager(m) {}
    ~TimelineAnchor() override {
        if (!manager) return;
        // Cleared before detach(), which would otherwise call stopActionByTag on a root that is in
        // the middle of its destruction.
        manager->root_ = nullptr;
        manager->detach();
    }
    // This reference is how the root owns its manager; the reader drops its own when it loads
    // again.
    RefPtr<AnimationManager> manager;
};

// Drives one run of one timeline on the root.
class TimelineAction : public Action {
  public:
    // Remembers the generation of its run. Once the manager's number moves on, this action belongs
    // to a past run and must leave the manager alone.
    TimelineAction(AnimationManager* m, unsigned gen) : manager_(m), generation_(gen) {}
    // Returns the whole dt if the action was over before, 0 if this tick ended it, and -1 while
    // the run goes on.
    float step(float dt) override {
        if (done_) return dt;
        if (!current()) {
            done_ = true;
            return dt;
        }
        manager_->tick(dt);
        // Checked again after the tick, because a completion handler or a sound listener may have
        // stopped the run or started another one.
        if (!current() || manager_->running_.empty()) done_ = true;
        return done_ ? 0 : -1;
    }
    void stop() override {
        // Removed from outside (the root's actions were stopped): the timeline stops silently.
        if (current() && !manager_->running_.empty()) {
            manager_->running_.clear();
            // Raising the generation makes current() false for whatever still belongs to this run.
            // When the manager's own stop() leads here, it has already done both steps and this
            // block is skipped.
            ++manager_->generation_;
        }
        done_ = true;
        Action::stop();
    }

  private:
    bool current() const { return manager_ && manager_->generation_ == generation_; }
    // Keeps the manager alive for as long as the action exists, even if the other holders let go
    // during a tick.
    RefPtr<AnimationManager> manager_;
    unsigned generation_;
};

AnimationManager* AnimationManager::create() {
    auto* m = new AnimationManager();
    // The caller gets an autoreleased object and must hold a reference to keep it.
    m->autorelease();
    return m;
}

// Finds the manager through the TimelineAnchor that LayoutReader::build stores as the root's user
// object. A root without one, or with a user object of another type, gives null.
AnimationManager* AnimationManager::of(Node* root) {
    if (!root) return nullptr;
    auto* anchor = dynamic_cast<TimelineAnchor*>(root->getUserObject());
    return anchor ? anchor->manager.get() : nullptr;
}

AnimationManager::~AnimationManager() = default;

std::vector<std::string> AnimationManager::timelineNames() const {
    std::vector<std::string> names;
    for (const Timeline& t : timelines_) names.push_back(t.name);
    return names;
}

// A linear search in which the first match wins; the parser refuses duplicate names. The pointer
// leads into timelines_, so addTimeline and detach can make it invalid.
const AnimationManager::Timeline* AnimationManager::findTimeline(const std::string& name) const {
    for (const Timeline& t : timelines_)
        if (t.name == name) return &t;
    return nullptr;
}

bool AnimationManager::hasTimeline(const std::string& name) const {
    return findTimeline(name) != nullptr;
}

// An unknown name gives 0, just like a timeline of no length; hasTimeline tells the two apart.
float AnimationManager::duration(const std::string& name) const {
    const Timeline* t = findTimeline(name);
    return t ? t->length : 0;
}

void AnimationManager::addTimeline(Timeline t) {
    timelines_.push_back(std::move(t));
}

// Cuts the manager off for good: without a root, runAnimationsForSequenceNamed returns false from
// then on. The action is stopped first, while root_ can still be reached, and clearing the
// timelines also drops the node references their tracks keep.
void AnimationManager::detach() {
    if (root_) root_->stopActionByTag(kTimelineActionTag);
    running_.clear();
    ++generation_;
    root_ = nullptr;
    timelines_.clear();
}

// Replaces whatever runs now, without reporting the old run as completed. The result is false for
// an unknown name or a detached manager, and in that case the current run carries on.
bool AnimationManager::runAnimationsForSequenceNamed(const std::string& name) {
    const Timeline* t = findTimeline(name);
    if (!t || !root_) return false;
    RefPtr<AnimationManager> self(this);  // stopping the old run may drop the last other holder
    // The old run is closed before its action is removed, so that the action finds itself out of
    // date when it is stopped.
    if (!running_.empty()) {
        running_.clear();
        ++generation_;
    }
    root_->stopActionByTag(kTimelineActionTag);
    running_ = name;
    time_ = 0;
    // Raised a second time for the new run; gen is the number that the new action and the check
    // below compare with.
    unsigned gen = ++generation_;
    // The state at time 0 is shown at once, so the nodes do not spend a frame in their old places
    // before the first tick.
    apply(*t, 0);
    // A start of -1 means that nothing has been played yet, which lets a sound key at time 0 be
    // heard.
    playSounds(*t, -1, 0);
    if (generation_ != gen) return true;  // a sound's listener changed course
    auto* action = new TimelineAction(this, gen);
    action->setTag(kTimelineActionTag);
    root_->runAction(action);
    // Gives up the reference that came with new; from here the root's action list holds the
    // action.
    action->release();
    return true;
}

// Ends the run where it stands: the nodes keep their current values, and neither the delegate nor
// the callback is told.
void AnimationManager::stop() {
    if (running_.empty()) return;
    running_.clear();
    ++generation_;
    if (root_) root_->stopActionByTag(kTimelineActionTag);
}

// Sets the nodes to their state at the given time, computed from the keys alone and not from the
// previous frame, so it can be called for any time. Sound tracks match no branch here and are left
// to playSounds.
void AnimationManager::apply(const Timeline& tl, double time) {
    for (const Track& tr : tl.tracks) {
        if (!tr.node || tr.keys.empty()) continue;
        // Snap to a keyframe that the clock is within a hair of.
        double t = time;
        for (const Keyframe& k : tr.keys)
            if (std::fabs(t - k.time) <= kKeySnap) {
                // Taking the key's own time matters most for "visible" and "frame" tracks, which
                // switch at a key: without it the switch could come one frame late.
                t = k.time;
                break;
            }
        if (t < tr.keys.front().time) continue;  // before the first key: the node is left alone
        // Finds the last key that is not after t, relying on the increasing key times that the
        // parser enforces.
        size_t i = 0;
        while (i + 1 < tr.keys.size() && tr.keys[i + 1].time <= t) ++i;
        const Keyframe& k0 = tr.keys[i];
        // Null behind the last key, in which case that key's value is held.
        const Keyframe* k1 = i + 1 < tr.keys.size() ? &tr.keys[i + 1] : nullptr;
        float f = 0;
        if (k1 && t > k0.time) {
            // The share of the way from k0 to k1: with keys at 1 and 3 seconds and t at 1.5 it is
            // 0.25.
            float raw = float((t - k0.time) / (double(k1->time) - k0.time));
            // The ease belongs to the key being approached, not to the one left behind. Only the
            // input is limited to 0..1; the eased result is not, so opacity limits its own value
            // below.
            f = applyEase(Ease(k1->ease), std::fmin(1.0f, std::fmax(0.0f, raw)));
        }
        Node* n = tr.node;
        const std::string& p = tr.property;
        if (p == "position") {
            n->setPosition(k1 ? lerp(k0.a, k1->a, f) : k0.a, k1 ? lerp(k0.b, k1->b, f) : k0.b);
        } else if (p == "scale") {
            n->setScaleX(k1 ? lerp(k0.a, k1->a, f) : k0.a);
            n->setScaleY(k1 ? lerp(k0.b, k1->b, f) : k0.b);
        } else if (p == "rotation") {
            n->setRotation(k1 ? lerp(k0.a, k1->a, f) : k0.a);
        } else if (p == "opacity") {
            float o = k1 ? lerp(k0.a, k1->a, f) : k0.a;
            // Limited before the cast, since 260 would otherwise wrap around to 4. Halfway from 0
            // to 255 is 127.5, which rounds to 128.
            n->setOpacity(uint8_t(std::lround(std::fmin(255.0f, std::fmax(0.0f, o)))));
        } else if (p == "visible") {
            // A flag cannot be blended: it holds from its key until the next one.
            n->setVisible(k0.flag);
        } else if (p == "frame") {
            // The frame is set just when it differs from the one shown, so a held key does not set
            // it again on each tick.
            if (auto* s = dynamic_cast<Sprite*>(n);
                s && k0.frame && s->getSpriteFrame() != k0.frame.get())
                s->setSpriteFrame(k0.frame.get());
        }
    }
}

// Moves the clock on by dt and shows the new state, or finishes the run when the end is reached.
// TimelineAction::step calls it once per step.
void AnimationManager::tick(float dt) {
    if (running_.empty()) return;
    const Timeline* t = findTimeline(running_);
    // The running timeline no longer exists: the run ends without a completion call, and the
    // action sees the empty name and finishes.
    if (!t) {
        running_.clear();
        return;
    }
    RefPtr<AnimationManager> self(this);  // a completion handler may drop its reference
    double from = time_;
    unsigned gen = generation_;
    time_ += dt;
    // The end is accepted within the snap too, so at length 1 a clock at 0.99995 is done. Time
    // past the end is dropped, and a timeline of length 0 finishes on its first tick.
    if (time_ + kKeySnap >= t->length) {
        time_ = t->length;
        apply(*t, time_);
        playSounds(*t, from, time_);
        // A sound listener stopped this run or started another, so this one must not be reported
        // as complete.
        if (generation_ != gen) return;
        std::string name = running_;
        // The run is closed before anyone is told, so a handler may start the next timeline, even
        // the same one. The name was copied because this clears it.
        running_.clear();
        ++generation_;
        // The delegate is told first and the callback second; the callback is called even if the
        // delegate has started a new run.
        if (delegate_) delegate_->completedAnimationSequenceNamed(name.c_str());
        if (callback_) {
            auto cb = callback_;  // the callback may replace itself
            cb(name);
        }
        return;
    }
    apply(*t, time_);
    playSounds(*t, from, time_);
}

// Plays the sound keys that lie after `from` and up to `to`, both ends shifted by the snap. As one
// frame's `to` is the next frame's `from`, a key falls into a single frame.
void AnimationManager::playSounds(const Timeline& tl, double from, double to) {
    for (const Track& tr : tl.tracks) {
        if (tr.property != "sound") continue;
        for (const Keyframe& k : tr.keys) {
            // A key belongs to the frame whose end reaches it (to within the snap).
            bool reached = k.time <= to + kKeySnap;
            // Example: for a key at 0.5, the frame ending at 0.49995 already plays it, and the
            // next frame, starting there, finds it behind itself and stays quiet. A negative
            // `from` counts no key as played.
            bool before = from >= 0 && k.time <= from + kKeySnap;
            if (reached && !before) AudioEngine::instance().playEffect(k.value);
        }
    }
}

// ====================================================================== reader

namespace {

using layout::NodeSpec;
using layout::Picture;

// Thrown anywhere below the build step and caught in LayoutReader::build, which turns it into the
// reader's error text.
struct BuildFail {
    int line;
    std::string what;
};

[[noreturn]] void buildFail(int line, std::string what) {
    throw BuildFail{line, std::move(what)};
}

// Pairs a node with the statement it came from. Both pointers are borrowed: the document outlives
// the build, and the node is held by the tree.
struct Built {
    const NodeSpec* spec;
    Node* node;
};

// Turns node specs into nodes and remembers them for the later steps: addTimelines finds its
// targets in byId, and bindToOwner walks `built`. A failure leaves by exception, so callers need
// no null checks.
class Builder {
  public:
    LoaderLibrary* library;
    // Holds just the nodes that were given an id; LayoutReader::build adds "root" once the tree
    // stands.
    std::map<std::string, Node*> byId;
    std::vector<Built> built;  // document order

    // The cache must have been filled by loadAtlases before; a frame in none of its atlases stops
    // the build.
    SpriteFrame* frame(const std::string& name, int line) {
        SpriteFrame* f = SpriteFrameCache::instance().find(name);
        if (!f) buildFail(line, "missing frame \"" + name + "\" (not in any loaded atlas)");
        return f;
    }

    // Asked before loading, so that a missing file and a file that cannot be decoded give
    // different messages.
    void needImage(const std::string& path, int line) {
        if (!Resources::instance().exists(path)) buildFail(line, "missing image \"" + path + "\"");
    }

    Sprite* sprite(const Picture& p) {
        Sprite* s = nullptr;
        if (p.isImage) {
            needImage(p.name, p.line);
            s = Sprite::create(p.name);
            if (!s) buildFail(p.line, "cannot load image \"" + p.name + "\"");
        } else {
            s = Sprite::createWithSpriteFrame(frame(p.name, p.line));
            if (!s) buildFail(p.line, "cannot show frame \"" + p.name + "\"");
        }
        return s;
    }

    NineSlice* nineSlice(const Picture& p, Insets in) {
        NineSlice* n = nullptr;
        if (p.isImage) {
            needImage(p.name, p.line);
            n = NineSlice::create(p.name, in);
            if (!n) buildFail(p.line, "cannot load image \"" + p.name + "\"");
        } else {
            n = NineSlice::create(frame(p.name, p.line), in);
            if (!n) buildFail(p.line, "cannot show frame \"" + p.name + "\"");
        }
        return n;
    }

    // The order in the file is left, top, right, bottom. The indexes rely on the parser having
    // stored exactly four values.
    static Insets insetsOf(const NodeSpec& s) {
        Insets in;
        if (s.insets) {
            const std::vector<float>& v = *s.insets;
            in.left = v[0];
            in.top = v[1];
            in.right = v[2];
            in.bottom = v[3];
        }
        return in;
    }

    static TextAlign alignOf(const NodeSpec& s) {
        if (!s.align) return TextAlign::Left;
        switch (*s.align) {
            case layout::Align::Center:
                return TextAlign::Center;
            case layout::Align::Right:
                return TextAlign::Right;
            default:
                return TextAlign::Left;
        }
    }

    // Builds the node with what its factory needs and sets the properties of its kind; those
    // shared by all kinds follow in applyCommon. The result is not null.
    Node* create(const NodeSpec& s) {
        const std::string& k = s.kind;
        Node* n = nullptr;
        if (k == "node") {
            n = Node::create();
        } else if (k == "layer") {
            n = Layer::create();
        } else if (k == "colorlayer") {
            // Without a colour or opacity in the file the layer is opaque black.
            layout::ColorSpec c = s.color.value_or(layout::ColorSpec{0, 0, 0});
            n = ColorLayer::create(Color4B{c.r, c.g, c.b, uint8_t(s.opacity.value_or(255))});
        } else if (k == "sprite") {
            // The picture is present, since the parser refuses a sprite or nineslice without one.
            Sprite* sp = sprite(*s.picture);
            sp->setFlippedX(s.flipX);
            sp->setFlippedY(s.flipY);
            n = sp;
        } else if (k == "nineslice") {
            n = nineSlice(*s.picture, insetsOf(s));
        } else if (k == "label") {
            // The default size of 24 is also the one the parser assumes in its text box check; a
            // change must be made in both places.
            n = Label::create(
                s.text.value_or(""), s.font.value_or(""), s.fontSize.value_or(24),
                s.dimensions ? Size(s.dimensions->first, s.dimensions->second) : Size(),
                alignOf(s));
        } else if (k == "menu") {
            Menu* m = Menu::create();
            if (m && s.enabled) m->setEnabled(*s.enabled);
            n = m;
        } else if (k == "menuitem") {
            // The slots are normal, selected and disabled, in the order in which the parser fills
            // them. The parser makes sure of the first; the others may be empty.
            Sprite* normal = sprite(*s.states[0]);
            Sprite* selected = s.states[1] ? sprite(*s.states[1]) : nullptr;
            Sprite* disabled = s.states[2] ? sprite(*s.states[2]) : nullptr;
            MenuItem* item = MenuItem::create(normal, selected, disabled);
            if (item && s.enabled) item->setEnabled(*s.enabled);
            n = item;
        } else if (k == "controlbutton") {
            // One set of insets serves the backgrounds of all states.
            Insets in = insetsOf(s);
            NineSlice* bg = nineSlice(*s.states[0], in);
            Label* title = nullptr;
            if (s.title) {
                title = Label::create(*s.title, s.titleFont.value_or(""), s.titleSize.value_or(24));
                if (title && s.titleColor)
                    title->setColor(Color3B{s.titleColor->r, s.titleColor->g, s.titleColor->b});
            }
            ControlButton* b = ControlButton::create(bg, title);
            if (b) {
                if (s.states[1])
                    b->setBackgroundForState(nineSlice(*s.states[1], in),
                                             ControlState::Highlighted);
                if (s.states[2])
                    b->setBackgroundForState(nineSlice(*s.states[2], in), ControlState::Disabled);
                if (s.preferredSize)
                    b->setPreferredSize(Size(s.preferredSize->first, s.preferredSize->second));
                if (s.enabled) b->setEnabled(*s.enabled);
                if (s.zoomOnTouch) b->setZoomOnTouchDown(*s.zoomOnTouch);
            }
            n = b;
        } else if (k == "class") {
            // Without a library, any custom class ends in the error below.
            NodeLoader* loader = library ? library->find(s.className) : nullptr;
            if (!loader)
                buildFail(s.line, "unknown class \"" + s.className + "\" (no loader registered)");
            n = loader->createNode();
            if (!n) buildFail(s.line, "class \"" + s.className + "\" could not be created");
        } else {
            buildFail(s.line, "unknown node kind \"" + k + "\"");
        }
        if (!n) buildFail(s.line, "cannot create the " + k);
        return n;
    }

    // Properties every node has; `parent` is the size fractions and corners refer to.
    static void applyCommon(const NodeSpec& s, Node* n, Size parent) {
        // Properties the file does not mention are skipped, so the node keeps what its factory
        // gave it; a layer, for example, goes on ignoring its anchor.
        if (s.size)
            n->setContentSize(
                Size(s.size->first.resolve(parent.width), s.size->second.resolve(parent.height)));
        if (s.anchor) n->setAnchorPoint(*s.anchor);
        if (s.ignoreAnchor) n->setIgnoreAnchorPointForPosition(*s.ignoreAnchor);
        if (s.pos) n->setPosition(s.pos->resolve(parent));
        if (s.scaleX) n->setScaleX(*s.scaleX);
        if (s.scaleY) n->setScaleY(*s.scaleY);
        if (s.rotation) n->setRotation(*s.rotation);
        if (s.tag) n->setTag(*s.tag);
        if (s.visible) n->setVisible(*s.visible);
        if (s.color) n->setColor(Color3B{s.color->r, s.color->g, s.color->b});
        // The cast loses nothing, as the parser allows 0 to 255 only.
        if (s.opacity) n->setOpacity(uint8_t(*s.opacity));
        if (s.cascadeOpacity) n->setCascadeOpacityEnabled(*s.cascadeOpacity);
        if (!s.member.empty()) n->setName(s.member);  // play scripts find members by name
    }

    // Builds a node and then its subtree, depth first. The recursion is bounded by the nesting
    // limit of the parser.
    Node* build(const NodeSpec& s, Size parentSize) {
        Node* n = create(s);
        applyCommon(s, n, parentSize);
        if (!s.id.empty()) byId[s.id] = n;
        // Recorded before the children, so a parent is offered to the owner ahead of its
        // descendants.
        built.push_back({&s, n});
        for (const NodeSpec& c : s.children) {
            // The children measure themselves against this node's content size, which is why
            // applyCommon has to come before them.
            Node* child = build(c, n->getContentSize());
            n->addChild(child, c.z.value_or(0));
        }
        return n;
    }
};

std::string ownerName(Ref* owner) {
    if (auto* n = dynamic_cast<Node*>(owner)) return n->className();
    return "the owner";
}

// The atlases a file names, into the sprite-frame cache (before any node wants a frame).
void loadAtlases(const layout::Document& doc) {
    // Atlases loaded here stay in the cache even if a later step of the build fails.
    for (const layout::AtlasSpec& a : doc.atlases) {
        if (!Resources::instance().exists(a.plist))
            buildFail(a.line, "missing atlas \"" + a.plist + "\"");
        bool ok = a.texture.empty()
                      ? SpriteFrameCache::instance().addSpriteFramesWithFile(a.plist)
                      : SpriteFrameCache::instance().addSpriteFramesWithFile(a.plist, a.texture);
        if (!ok) buildFail(a.line, "cannot load atlas \"" + a.plist + "\"");
    }
}

// One key of a track, its value resolved against the animated node's parent.
AnimationManager::Keyframe keyframeOf(layout::TrackProperty property, const layout::KeySpec& ks,
                                      Size parent, Builder& b) {
    AnimationManager::Keyframe k;
    k.time = float(ks.time);
    k.ease = int(ks.ease);
    switch (property) {
        case layout::TrackProperty::Position: {
            // Resolved once, at load time: a parent that changes size later does not move the
            // keys.
            Vec2 p = ks.position.resolve(parent);
            k.a = p.x;
            k.b = p.y;
            // The text form is filled in next to the numbers; for a sound key, value is what
            // playSounds hands to the audio engine.
            k.value = std::to_string(p.x) + " " + std::to_string(p.y);
            break;
        }
        case layout::TrackProperty::Scale:
            k.a = ks.a;
            k.b = ks.b;
            k.value = std::to_string(ks.a) + " " + std::to_string(ks.b);
            break;
        case layout::TrackProperty::Rotation:
        case layout::TrackProperty::Opacity:
            k.a = ks.a;
            k.value = std::to_string(ks.a);
            break;
        case layout::TrackProperty::Visible:
            k.flag = ks.flag;
            k.value = ks.flag ? "true" : "false";
            break;
        case layout::TrackProperty::Frame:
            // Looked up while loading, so a missing frame fails the whole layout instead of
            // showing up in the middle of an animation.
            k.frame = b.frame(ks.frame, ks.line);
            k.value = ks.frame;
            break;
        case layout::TrackProperty::Sound:
            if (!Resources::instance().exists(ks.sound))
                buildFail(ks.line, "missing sound \"" + ks.sound + "\"");
            k.value = ks.sound;
            break;
    }
    return k;
}

// The file's timelines, on the nodes that were built.
void addTimelines(const layout::Document& doc, Builder& b, Node* root, AnimationManager& manager) {
    for (const layout::TimelineSpec& ts : doc.timelines) {
        AnimationManager::Timeline tl;
        tl.name = ts.name;
        tl.length = float(ts.length);
        for (const layout::TrackSpec& trs : ts.tracks) {
            AnimationManager::Track tr;
            // Besides the ids in the file this finds "root", which LayoutReader::build must have
            // entered before.
            tr.node = b.byId.at(trs.target);  // the parser checked the id
            // Keeps an animated node alive even if it is taken out of the tree. The root is left
            // out because it owns the manager through its anchor: keeping it from here would close
            // a ring that never frees either.
            if (tr.node != root) tr.keep = tr.node;
            // Stored as text, and compared as text by apply and playSounds, so the names in
            // trackPropertyName must match the ones used there.
            tr.property = layout::trackPropertyName(trs.property);
            // The same measure as when the node was built: the parent's size, or the window for a
            // root without a parent.
            Size parent = tr.node->getParent() ? tr.node->getParent()->getContentSize()
                                               : Director::instance().getWinSize();
            for (const layout::KeySpec& ks : trs.keys)
                tr.keys.push_back(keyframeOf(trs.property, ks, parent, b));
            tl.tracks.push_back(std::move(tr));
        }
        // This just notes the name; the run starts in LayoutReader::build, after the owner has
        // been bound.
        if (ts.autoplay) manager.setAutoPlay(ts.name);
        manager.addTimeline(std::move(tl));
    }
}

// The tree is complete: offers members and selectors to the owner, in file order.
void bindToOwner(const Builder& b, Ref* target, const std::string& name) {
    // Both casts may give null. An owner that takes no members or selectors leads to warnings,
    // while the layout still loads.
    auto* assigner = dynamic_cast<MemberAssigner*>(target);
    auto* resolver = dynamic_cast<SelectorResolver*>(target);
    for (const Built& e : b.built) {
        const NodeSpec& s = *e.spec;
        if (!s.member.empty()) {
            if (!assigner)
                ENGINE_WARN("layout %s:%d: member \"%s\": %s takes no members", name.c_str(),
                            s.memberLine, s.member.c_str(), ownerName(target).c_str());
            else if (!assigner->onAssignMember(target, s.member.c_str(), e.node))
                ENGINE_WARN("layout %s:%d: member \"%s\" not taken by %s", name.c_str(),
                            s.memberLine, s.member.c_str(), ownerName(target).c_str());
        }
        if (s.selector.empty()) continue;
        if (auto* item = dynamic_cast<MenuItem*>(e.node)) {
            // The name is stored even when no callback is found for it.
            item->setSelectorName(s.selector);
            MenuCallback cb =
                resolver ? resolver->onResolveMenuSelector(target, s.selector.c_str()) : nullptr;
            if (cb)
                item->setCallback(std::move(cb));
            else
                ENGINE_WARN("layout %s:%d: menu selector \"%s\" not resolved by %s", name.c_str(),
                            s.selectorLine, s.selector.c_str(), ownerName(target).c_str());
        } else if (auto* button = dynamic_cast<ControlButton*>(e.node)) {
            button->setSelectorName(s.selector);
            ControlCallback cb =
                resolver ? resolver->onResolveControlSelector(target, s.selector.c_str()) : nullptr;
            if (cb)
                button->setTouchUpInside(std::move(cb));
            else
                ENGINE_WARN("layout %s:%d: control selector \"%s\" not resolved by %s",
                            name.c_str(), s.selectorLine, s.selector.c_str(),
                            ownerName(target).c_str());
        }
    }
}

}  // namespace

// The library may be null if the layouts use no custom classes.
LayoutReader* LayoutReader::create(LoaderLibrary* library) {
    auto* r = new LayoutReader(library);
    r->autorelease();
    return r;
}

// Returns null so that callers can pass it straight on. The line number is left out when it is 0,
// as for a missing file. Dropping animations_ keeps a caller from picking up the manager of an
// earlier layout.
Node* LayoutReader::fail(const std::string& name, int line, const std::string& what) {
    animations_ = nullptr;
    error_ =
        "layout " + name + (line > 0 ? ":" + std::to_string(line) : std::string()) + ": " + what;
    ENGINE_WARN("%s", error_.c_str());
    return nullptr;
}

// Reads and parses the file and then builds a fresh tree from the document. The owner may be null,
// in which case the root takes its part.
Node* LayoutReader::readNodeGraphFromFile(const std::string& path, Ref* owner) {
    // Shared by all readers, since it is static in the function.
    static ParsedFiles<layout::Document> parsed;
    auto refuse = [&](const char* what) { return fail(path, 0, what); };
    std::string full = Resources::instance().fullPath(path);
    if (full.empty()) return refuse("missing file");
    std::error_code ec;
    if (std::filesystem::is_directory(full, ec)) return refuse("is a folder, not a file");
    auto bytes = std::filesystem::file_size(full, ec);
    // Refuses a large file before its bytes are read. If the size cannot be found out, the check
    // is passed over and the limit given to read() applies.
    if (!ec && bytes > layout::kMaxFileBytes) return refuse("file larger than 1 MiB");
    std::optional<std::string> text = Resources::instance().read(path, layout::kMaxFileBytes);
    if (!text) return refuse("unreadable file");
    layout::ParseError perr;
    // A failed parse leaves its line and message in perr, which is where the error below comes
    // from.
    auto doc =
        parsed.get(full, *text, [&](const std::string& t) -> std::optional<layout::Document> {
            layout::Document d;
            if (!layout::parseLayout(t, d, perr)) return std::nullopt;
            return d;
        });
    if (!doc) return fail(path, perr.line, perr.what);
    return build(*doc, path, owner);
}

// The name serves for messages alone. The document is parsed anew on each call and may go away
// afterwards, because the nodes keep no pointers into it.
Node* LayoutReader::readNodeGraphFromString(const std::string& text, const std::string& name,
                                            Ref* owner) {
    layout::Document doc;
    layout::ParseError perr;
    if (!layout::parseLayout(text, doc, perr)) return fail(name, perr.line, perr.what);
    return build(doc, name, owner);
}

// The order matters: atlases, tree, timelines, binding, anchor, autoplay, listeners. Whatever can
// fail comes before the owner is first called, so a refused layout leaves the owner untouched.
Node* LayoutReader::build(const layout::Document& doc, const std::string& name, Ref* owner) {
    animations_ = nullptr;
    error_.clear();
    auto failWith = [&](int line, const std::string& what) { return fail(name, line, what); };

    RefPtr<Node> root;
    RefPtr<AnimationManager> manager;
    Builder b;
    b.library = library_;
    try {
        loadAtlases(doc);
        root = b.build(doc.root, Director::instance().getWinSize());
        // Entered after the tree is built. The parser lets no other node use this id, so no entry
        // is displaced.
        b.byId["root"] = root.get();
        manager = AnimationManager::create();
        manager->setRoot(root.get());
        addTimelines(doc, b, root.get(), *manager);
    } catch (const BuildFail& f) {
        // The manager is autoreleased and can outlive the half-built tree, so it must let go of
        // the root and the nodes now.
        if (manager) manager->detach();
        return failWith(f.line, f.what);
    }

    Ref* target = owner ? owner : root.get();
    // The anchor is not in place yet, so AnimationManager::of cannot find this manager while
    // members and selectors are being offered.
    bindToOwner(b, target, name);

    auto* anchor = new TimelineAnchor(manager.get());
    root->setUserObject(anchor);
    // The root holds the anchor now, and the reference from new is given back.
    anchor->release();
    animations_ = manager;
    // Started before the listeners are told, so onNodeLoaded sees the first frame already applied
    // and may change it.
    if (!manager->autoPlayName().empty())
        manager->runAnimationsForSequenceNamed(manager->autoPlayName());

    RefPtr<LayoutReader> self(this);  // a listener may drop the reader
    if (auto* l = dynamic_cast<LayoutLoadedListener*>(target)) l->onNodeLoaded(root.get(), this);
    // The root hears of it as well, after the owner; the comparison keeps a root that is its own
    // target from being told twice.
    if (target != root.get())
        if (auto* l = dynamic_cast<LayoutLoadedListener*>(root.get()))
            l->onNodeLoaded(root.get(), this);
    return root.get();  // still autoreleased from its factory
}

}  // namespace engine
