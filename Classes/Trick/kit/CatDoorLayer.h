#pragma once
// Room A's cat-door layer: the base of the puzzle layers that end on the cat door.
#include <functional>

#include "Trick/kit/PuzzleLayer.h"
#include "engine/ControlButton.h"
#include "engine/Sprite.h"

/// Binds the door's parts under the names every room-A layout gives them: "catDoor",
/// "catDoorKeyhole", "catDoorItem" (sprites), "zoomControl" and "catKeyHoleControl" (control
/// buttons). A layout may leave any of them out; the getters then answer nullptr and the
/// helpers below skip what is missing. A stage with parts of its own binds them first and
/// calls this class's onAssignMember for the rest.
class CatDoorLayer : public PuzzleLayer {
  public:
    /// Seconds between the cat's reaction and the step that follows it (catReactsThen).
    static constexpr float kClearDelay = 0.8f;

    engine::Sprite* getCatDoor() const { return catDoor_.get(); }
    engine::Sprite* getCatDoorKeyhole() const { return catDoorKeyhole_.get(); }
    engine::Sprite* getCatDoorItem() const { return catDoorItem_.get(); }
    engine::ControlButton* getZoomControl() const { return zoomControl_.get(); }
    engine::ControlButton* getCatKeyHoleControl() const { return catKeyHoleControl_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;

  protected:
    /// The cat reacts (TrickCatActionSelector) and `then` runs kClearDelay seconds later, once,
    /// scheduled under `key`. Without a room container nothing happens at all.
    void catReactsThen(const char* key, std::function<void()> then);
    /// The keyhole is unlocked: its unlocked frame (with the sparkle), its button shown and the
    /// zoom button hidden. The close-up stays as it is.
    void showKeyholeReady();
    /// Hides the item on the door and opens the door (openCatDoor: sound, keyhole hidden, open
    /// frame, the way out shown).
    void openDoor();

    engine::RefPtr<engine::Sprite> catDoor_, catDoorKeyhole_, catDoorItem_;
    engine::RefPtr<engine::ControlButton> zoomControl_, catKeyHoleControl_;
};
