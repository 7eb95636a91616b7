/*
 * Implements menu items that swap pictures by state, and a menu that turns touches into item
 * activations and lays its items out in a row or column. A touch that begins on an enabled item
 * makes it active_; moves toggle its highlight, and the end or cancellation releases it. The
 * callback runs only if the touch ends on that same item. State changes in an item go through
 * updateImages(), which picks the visible picture.
 */
#include "engine/Menu.h"

#include <algorithm>

namespace engine {

// ---------------------------------------------------------------- MenuItem

MenuItem::MenuItem() {
    anchor_ = Vec2(0.5f, 0.5f);
    cascadeOpacity_ = true;  // fading an item fades its pictures
}

MenuItem* MenuItem::create(Node* normal, Node* selected, Node* disabled, MenuCallback cb) {
    MenuItem* item = make<MenuItem>();
    if (!item) return nullptr;
    item->setNormalImage(normal);
    item->setSelectedImage(selected);
    item->setDisabledImage(disabled);
    item->setCallback(std::move(cb));
    return item;
}

namespace {
// Swaps one of the item's pictures: the old one leaves the item, the new one sits at its
// lower-left corner.
void replaceImage(Node* item, RefPtr<Node>& slot, Node* n) {
    if (slot.get() == n) return;
    if (slot && slot->getParent() == item) item->removeChild(slot.get(), true);
    // The slot takes its reference before n leaves its old parent, which might hold the last other
    // one.
    slot = n;
    if (n) {
        if (n->getParent()) n->removeFromParent();
        n->setAnchorPoint(Vec2(0, 0));
        n->setPosition(Vec2(0, 0));
        item->addChild(n);
    }
}
}  // namespace

void MenuItem::setNormalImage(Node* n) {
    replaceImage(this, normal_, n);
    // Only the normal picture sets the item's size; passing null keeps the previous size.
    if (n) setContentSize(n->getContentSize());
    updateImages();
}

void MenuItem::setSelectedImage(Node* n) {
    replaceImage(this, selectedImg_, n);
    updateImages();
}

void MenuItem::setDisabledImage(Node* n) {
    replaceImage(this, disabledImg_, n);
    updateImages();
}

// Shows one picture and hides the others. A missing selected or disabled picture falls back to the
// normal one, so a disabled item without its own picture looks unchanged.
void MenuItem::updateImages() {
    Node* shown = normal_.get();
    if (!enabled_ && disabledImg_)
        shown = disabledImg_.get();
    else if (enabled_ && selected_ && selectedImg_)
        shown = selectedImg_.get();
    for (Node* n : {normal_.get(), selectedImg_.get(), disabledImg_.get()})
        if (n) n->setVisible(n == shown);
}

void MenuItem::setEnabled(bool v) {
    enabled_ = v;
    // Dropping the highlight here means an item enabled again later starts with its normal
    // picture.
    if (!v) selected_ = false;
    updateImages();
}

void MenuItem::selected() {
    if (!enabled_) return;
    selected_ = true;
    updateImages();
}

void MenuItem::unselected() {
    selected_ = false;
    updateImages();
}

void MenuItem::activate() {
    if (!enabled_ || !cb_) return;
    RefPtr<MenuItem> keep(this);  // the callback may remove the item from its menu
    // The local copy stays valid even if the callback replaces cb_ while it runs.
    MenuCallback cb = cb_;
    cb(this);
}

std::string MenuItem::frameName() const {
    if (auto* s = dynamic_cast<Sprite*>(normal_.get())) return s->frameName();
    return {};
}

// ---------------------------------------------------------------- Menu

Menu::Menu() {
    touchEnabled_ = true;
    touchPriority_ = -128;
    swallows_ = true;
    cascadeOpacity_ = true;
}

Menu* Menu::create() {
    return make<Menu>();
}

MenuItem* Menu::itemAt(Vec2 world) const {
    const auto& kids = getChildren();
    // The topmost item (drawn last) answers first.
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        // Children that are not menu items are passed over, and a disabled item does not block an
        // enabled one beneath it.
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isEnabled() && item->isDrawn() && item->hitTest(world)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* t) {
    // A second touch is refused while active_ is set, so one item at a time is tracked.
    if (!enabled_ || !isRunning() || active_ || !isDrawn()) return false;
    MenuItem* item = itemAt(t->getLocation());
    if (!item) return false;
    active_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* t) {
    if (!active_) return;
    // Sliding onto another item only removes the highlight; sliding back restores it.
    if (itemAt(t->getLocation()) == active_.get())
        active_->selected();
    else
        active_->unselected();
}

void Menu::onTouchEnded(Touch* t) {
    if (!active_) return;
    RefPtr<Menu> keepMenu(this);  // the item's callback may tear the menu down
    RefPtr<MenuItem> item = std::move(active_);
    item->unselected();
    // The hit test is repeated and enabled_ checked again, so releasing elsewhere, or disabling
    // the menu during the touch, activates nothing.
    if (enabled_ && itemAt(t->getLocation()) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch* t) {
    (void)t;
    if (!active_) return;
    RefPtr<MenuItem> item = std::move(active_);
    item->unselected();
}

// Centres the row on x = 0 using scaled widths. Widths 100 and 60 with padding 20 total 180, so x
// starts at -90 and the centres land at -40 and 60.
void Menu::alignItemsHorizontallyWithPadding(float padding) {
    const auto& kids = getChildren();
    float total = 0;
    for (Node* n : kids) total += n->getContentSize().width * n->getScaleX();
    if (!kids.empty()) total += padding * float(kids.size() - 1);
    float x = -total / 2;
    for (Node* n : kids) {
        float w = n->getContentSize().width * n->getScaleX();
        // Placed by centre, whatever the item's own anchor.
        Vec2 a = n->getAnchorPoint();
        Size s = n->getContentSize();
        // The anchor term shifts from centre to anchor: with a.x = 0 and a scaled width of 100,
        // the position is 50 left of the centre.
        n->setPosition(Vec2(x + w / 2 + (a.x - 0.5f) * s.width * n->getScaleX(),
                            (a.y - 0.5f) * s.height * n->getScaleY()));
        x += w + padding;
    }
}

// Stacks downwards from the first child, centred on y = 0. Heights 40 and 20 with padding 10 total
// 70, so y starts at 35 and the centres land at 15 and -25.
void Menu::alignItemsVertically(float padding) {
    const auto& kids = getChildren();
    float total = 0;
    for (Node* n : kids) total += n->getContentSize().height * n->getScaleY();
    // The empty check matters because size() - 1 is unsigned and would wrap to a huge value.
    if (!kids.empty()) total += padding * float(kids.size() - 1);
    float y = total / 2;
    for (Node* n : kids) {
        float h = n->getContentSize().height * n->getScaleY();
        Vec2 a = n->getAnchorPoint();
        Size s = n->getContentSize();
        n->setPosition(Vec2((a.x - 0.5f) * s.width * n->getScaleX(),
                            y - h / 2 + (a.y - 0.5f) * s.height * n->getScaleY()));
        y -= h + padding;
    }
}

}  // namespace engine
