/*
 * Runs a puzzle in which one finger stroke must join marks in a fixed order to unlock the door in
 * room A. The zoom button opens the close-up, whose touch handlers collect marks in trace_ and
 * draw the segments between them. Lifting the finger compares the joined trace with kAnswer, and a
 * match goes through the delegate to Trick6A, which shows the unlocked keyhole and closes the
 * close-up after a delay. The mark's tag and trace_ must stay in step, because the tag is what
 * keeps a mark from being recorded twice.
 */
#include "Trick/Trick6.h"

#include <cmath>
#include <cstring>

#include "CloseUpTags.h"
#include "RoomA.h"
#include "Sounds.h"
#include "StageAssembly.h"
#include "StageComm.h"
#include "Trick/kit/CatDoor.h"
#include "Trick/kit/CloseUp.h"
#include "engine/Caches.h"
#include "engine/Log.h"
#include "engine/Touch.h"

using namespace engine;

namespace {
constexpr Color4B kBandColour{200, 230, 255, 140};
constexpr double kPi = 3.14159265358979323846;
}  // namespace

// ---------------------------------------------------------------- Trick6A

ControlCallback Trick6A::onResolveControlSelector(Ref* target, const char* name) {
    // Selectors aimed at another object are left unresolved, so only those targeting this layer
    // itself are bound.
    if (target != this) return nullptr;
    LAYOUT_SELECTOR("onZoomControl", onZoomControl);
    LAYOUT_SELECTOR("onCatKeyHole", onCatKeyHole);
    return nullptr;
}

void Trick6A::onZoomControl(Ref*) {
    openCloseUp(this, 1, closeup::kFirst, delegate_);
}

void Trick6A::onCatKeyHole(Ref*) {
    openDoor();
}

void Trick6A::Trick6ACatActionSelector() {
    catReactsThen("trickClearSelector", [this] { trickClearSelector(); });
}

void Trick6A::trickClearSelector() {
    showKeyholeReady();
    closeCloseUp();
}

// ---------------------------------------------------------------- Trick6AZoom

bool Trick6AZoom::init() {
    if (!Layer::init()) return false;
    TouchDispatcher::instance().addTargetedHandler(this, 0, false);
    return true;
}

bool Trick6AZoom::onAssignMember(Ref* target, const char* memberName, Node* node) {
    LAYOUT_MEMBER("catDoor", catDoor_);
    LAYOUT_MEMBER("catKeyHole", catKeyHole_);
    LAYOUT_MEMBER("mark1", marks_[0]);
    LAYOUT_MEMBER("mark2", marks_[1]);
    LAYOUT_MEMBER("mark3", marks_[2]);
    LAYOUT_MEMBER("mark4", marks_[3]);
    LAYOUT_MEMBER("mark5", marks_[4]);
    LAYOUT_MEMBER("mark6", marks_[5]);
    LAYOUT_MEMBER("mark7", marks_[6]);
    LAYOUT_MEMBER("mark8", marks_[7]);
    LAYOUT_MEMBER("mark9", marks_[8]);
    return false;
}

void Trick6AZoom::onEnter() {
    Layer::onEnter();
    // The band and the segments are made once; a second entry keeps them.
    if (!band_) {
        band_ = ColorLayer::create(kBandColour, 20, kBandHeight);
        if (band_) {
            band_->setVisible(false);
            // The band's left middle sits on the mark it starts from and it turns about it.
            band_->setIgnoreAnchorPointForPosition(false);
            band_->setAnchorPoint({0, 0.5f});
            addChild(band_.get());
        }
    }
    if (!segments_) {
        segments_ = Layer::create();
        if (segments_) addChild(segments_.get());
    }
    // The areas are computed once per entry, after the layout has bound the marks. A mark moved
    // later keeps its old hit area until the next onEnter.
    for (int i = 0; i < 9; ++i)
        if (marks_[i]) markRects_[i] = getMarkRect(marks_[i].get());
}

void Trick6AZoom::onExit() {
    TouchDispatcher::instance().removeHandler(this);
    Layer::onExit();
}

// The halves use integer division, so an odd size leans one point to the upper side: at x 100 a
// width of 51 covers 75 to 126.
Rect Trick6AZoom::getMarkRect(const Node* mark) {
    int w = int(mark->getContentSize().width);
    int h = int(mark->getContentSize().height);
    Vec2 p = mark->getPosition();
    return Rect(p.x - float(w / 2), p.y - float(h / 2), float(w), float(h));
}

void Trick6AZoom::loadMarkAtlas() {
    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/item/trick6.plist",
                                                         "ccbResources/item/trick6.png");
}

void Trick6AZoom::stretch(Node* bar, Vec2 from, Vec2 to) {
    bar->setPosition(from);
    bar->setContentSize({from.distance(to), kBandHeight});
    // The y difference is taken the opposite way round from x, so a target with a larger y gives a
    // negative angle. From (0, 0) to (30, 40) the bar is 50 long and turned by about -53.1
    // degrees.
    bar->setRotation(float(std::atan2(from.y - to.y, to.x - from.x) * 180 / kPi));
}

void Trick6AZoom::checkMarkTouch(Vec2 p) {
    loadMarkAtlas();
    // The touch point is the corner of the square, not its centre: it reaches 7 points from p
    // towards larger x and y.
    Rect square(p.x, p.y, 7, 7);
    int hit = -1;
    for (int i = 0; i < 9; ++i) {
        if (marks_[i] && markRects_[i].intersects(square)) {
            hit = i;
            break;
        }
    }
    if (hit < 0) return;
    Sprite* mark = marks_[hit].get();
    // Tag 1 means the mark is already in this stroke. Resting on it or crossing it again adds
    // nothing.
    if (mark->getTag() != 0) return;
    mark->setTag(1);
    mark->setSpriteFrame(std::string("c_zmark_on.png"));
    trace_.push_back(std::to_string(hit + 1) + "_");
    Vec2 m = mark->getPosition();
    // A hidden band means this is the first mark of the stroke. Starting at the mark itself gives
    // the first segment zero length instead of a line from the previous stroke's end.
    if (band_ && !band_->isVisible()) {
        band_->setVisible(true);
        start_ = m;
    }
    if (segments_) {
        if (ColorLayer* seg = ColorLayer::create(kBandColour)) {
            seg->setIgnoreAnchorPointForPosition(false);
            seg->setAnchorPoint({0, 0.5f});
            stretch(seg, start_, m);
            segments_->addChild(seg);
        }
    }
    start_ = m;
}

bool Trick6AZoom::onTouchBegan(Touch* touch) {
    // Hit testing is skipped while the close-up is hidden, yet the touch is still accepted, so the
    // later handlers check visibility again.
    if (isVisible()) checkMarkTouch(touch->getLocation());
    return true;
}

void Trick6AZoom::onTouchMoved(Touch* touch) {
    if (!isVisible()) return;
    checkMarkTouch(touch->getLocation());
    // Runs after checkMarkTouch, so the band already starts from a mark reached by this same
    // event.
    if (band_) stretch(band_.get(), start_, touch->getLocation());
}

void Trick6AZoom::onTouchEnded(Touch*) {
    if (!isVisible()) return;
    if (band_) band_->setVisible(false);
    if (segments_) segments_->removeAllChildren();
    std::string stroke;
    for (const std::string& s : trace_) {
        // Nine marks of two characters each make 18 at most, so this limit is not reached by a
        // normal stroke.
        if (stroke.size() + s.size() > 255) break;
        stroke += s;
    }
    trace_.clear();
    loadMarkAtlas();
    // Every mark is reset before the verdict, so right and wrong strokes both leave a clean panel.
    for (auto& mark : marks_) {
        if (!mark) continue;
        mark->setTag(0);
        mark->setSpriteFrame(std::string("c_zmark_off.png"));
    }
    // The match is exact: touching mark 6 on the way from 3 to 5 gives "1_2_3_6_5_..." and fails.
    if (stroke != kAnswer) return;
    common::Sounds::playSE("sounds/useKeySe.mp3");
    StageAssembly::loadDefaultAtlas();
    if (catKeyHole_) {
        catKeyHole_->setSpriteFrame(std::string("room_c_key2.png"));
        sparkleAround(catKeyHole_);
    }
    if (delegate_) delegate_->Trick6ACatActionSelector();
}

// ---------------------------------------------------------------- Trick6

bool Trick6::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<Trick6A, Trick6ALoader>("ccbi/trick_6_a.ccbi", "Trick6A");
    zoom = StageAssembly::readLayer<Trick6AZoom, Trick6AZoomLoader>("ccbi/trick_6_a_zoom.ccbi",
                                                                    "Trick6AZoom");
    return true;
}

void Trick6::assemble(StageComm& comm) {
    Trick6* t = Trick6::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    // The A layer is the close-up's delegate, which is how a solved stroke reaches the door.
    StageAssembly::placeWired(comm, t->zoom, StagePlace::AZoom, 0, closeup::kFirst, t->a);
}

void Trick6::addDarkLayers(StageComm& comm) {
    Trick6BOff* off = StageAssembly::readLayer<Trick6BOff, Trick6BOffLoader>(
        "ccbi/trick_6_b_off.ccbi", "Trick6BOff");
    if (off) StageAssembly::place(comm, off, StagePlace::BDark);
}
