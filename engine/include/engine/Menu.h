#pragma once
// Menus and their sprite items.
//
// A Menu is a layer that, while running, registers as a swallowing touch handler at priority -128.
// It claims a touch that begins on an enabled item that is drawn (item and all ancestors visible),
// shows the item selected while the finger is over it, and fires the item's callback when the
// finger lifts over the same item. A touch that begins outside every item is not claimed, even
// if it later slides onto one.
#include <functional>
#include <string>

#include "engine/Layer.h"
#include "engine/Sprite.h"

namespace engine {

class MenuItem;
using MenuCallback = std::function<void(Ref* sender)>;

class MenuItem : public Node {
  public:
    /// Images for the three states (selected and disabled may be null: normal is shown).
    static MenuItem* create(Node* normal, Node* selected = nullptr, Node* disabled = nullptr,
                            MenuCallback cb = nullptr);
    MenuItem();
    const char* kindName() const override { return "MenuItem"; }

    void setCallback(MenuCallback cb) { cb_ = std::move(cb); }
    bool hasCallback() const { return bool(cb_); }
    /// Name of the selector bound by a layout ("onMenu"); informational, for dumps and scripts.
    void setSelectorName(std::string s) { selectorName_ = std::move(s); }
    const std::string& selectorName() const { return selectorName_; }
    void setEnabled(bool v);
    bool isEnabled() const { return enabled_; }
    void selected();
    void unselected();
    bool isSelected() const { return selected_; }
    /// Fires the callback with this item as sender.
    void activate();

    void setNormalImage(Node* n);
    void setSelectedImage(Node* n);
    void setDisabledImage(Node* n);
    Node* getNormalImage() const { return normal_.get(); }
    Node* getSelectedImage() const { return selectedImg_.get(); }
    Node* getDisabledImage() const { return disabledImg_.get(); }
    /// Frame name of the normal image (when it is a sprite), "" otherwise.
    std::string frameName() const;

  private:
    void updateImages();
    RefPtr<Node> normal_, selectedImg_, disabledImg_;
    MenuCallback cb_;
    std::string selectorName_;
    bool enabled_ = true, selected_ = false;
};

class Menu : public Layer {
  public:
    static Menu* create();
    Menu();
    const char* kindName() const override { return "Menu"; }
    void setEnabled(bool v) { enabled_ = v; }
    bool isEnabled() const { return enabled_; }
    /// Lays the items out in a row, centred on the menu's origin, `padding` points apart.
    void alignItemsHorizontallyWithPadding(float padding);
    void alignItemsVertically(float padding = 5);

    bool onTouchBegan(Touch* t) override;
    void onTouchMoved(Touch* t) override;
    void onTouchEnded(Touch* t) override;
    void onTouchCancelled(Touch* t) override;

  private:
    MenuItem* itemAt(Vec2 world) const;
    RefPtr<MenuItem> active_;
    bool enabled_ = true;
};

}  // namespace engine
