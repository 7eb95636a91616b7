#pragma once
// Room A (layout "ccbi/stage_comm_a.ccbi", custom class "RoomA"): the light switch, the two rack
// drawers, the hint button, the cat door's keyhole and clear control, and the cat picture behind
// the door. Puzzle layers of room A go into "mainView"; its close-ups into the zoom container,
// which the room container adds to the room when it enters the scene.
//
// Layout contract: the light switch button has tag 1 (light on), the rack buttons tag -1
// (closed); the handlers only flip what they find.
#include "Room.h"
#include "engine/RenderTexture.h"

class RoomA : public Room {
  public:
    static RoomA* create() { return engine::make<RoomA>(); }
    std::string className() const override { return "RoomA"; }

    void onLightBtn(engine::Ref* sender);
    void onHintBtn(engine::Ref* sender);
    void onRackBottomBtn(engine::Ref* sender);
    void onRackTopBtn(engine::Ref* sender);

    engine::Sprite* getRackOpenBottom() const { return rackOpenBottom_.get(); }
    engine::Sprite* getRackOpenTop() const { return rackOpenTop_.get(); }
    engine::Sprite* getCatDoorKeyhole() const { return catDoorKeyhole_.get(); }
    engine::Sprite* getKingyo() const { return kingyo_.get(); }
    engine::Sprite* getClearCat() const { return clearCat_.get(); }

    // Set by the room container.
    void setHintContainer(engine::Layer* n) { hint_ = n; }
    engine::Layer* getHintContainer() const { return hint_.get(); }
    /// The screen snapshot behind the hint view; nullptr until the hint button is first used.
    engine::RenderTexture* getHintBackdrop() const { return backdrop_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> rackOpenBottom_, rackOpenTop_, catDoorKeyhole_;
    engine::RefPtr<engine::Sprite> kingyo_, clearCat_;
    engine::RefPtr<engine::Layer> hint_;
    engine::RefPtr<engine::RenderTexture> backdrop_;
};

class RoomALoader : public engine::LayerLoader<RoomA> {};
