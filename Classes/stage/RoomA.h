#pragma once
// Room A (layout "ccbi/stage_comm_a.ccbi", custom class "RoomA"): the light switch, the two rack
// drawers, the hint button, the cat door's keyhole and clear control, and the cat picture behind
// the door. Puzzle layers of room A go into "mainView"; its close-ups into the zoom container,
// which the room container adds to the room when it enters the scene.
//
// Layout contract: the light switch button has tag 1 (light on), the rack buttons tag -1
// (closed); the handlers only flip what they find.
#include "StageDelegates.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

class RoomA : public engine::Layer, public engine::MemberAssigner, public engine::SelectorResolver {
  public:
    static RoomA* create() { return engine::make<RoomA>(); }
    std::string className() const override { return "RoomA"; }
    void setDelegate(RoomDelegate* d) { delegate_ = d; }

    void onLightBtn(engine::Ref* sender);
    void onHintBtn(engine::Ref* sender);
    void onRackBottomBtn(engine::Ref* sender);
    void onRackTopBtn(engine::Ref* sender);

    engine::Layer* getMainView() const { return mainView_.get(); }
    engine::Sprite* getBg() const { return bg_.get(); }
    engine::Sprite* getRackOpenBottom() const { return rackOpenBottom_.get(); }
    engine::Sprite* getRackOpenTop() const { return rackOpenTop_.get(); }
    engine::Sprite* getCatDoorKeyhole() const { return catDoorKeyhole_.get(); }
    engine::ControlButton* getClearControl() const { return clearControl_.get(); }
    engine::Sprite* getKingyo() const { return kingyo_.get(); }
    engine::Sprite* getClearCat() const { return clearCat_.get(); }

    // Set by the room container.
    void setMainLightOff(engine::Node* n) { mainLightOff_ = n; }
    engine::Node* getMainLightOff() const { return mainLightOff_.get(); }
    void setZoomContainer(engine::Layer* n) { zoom_ = n; }
    engine::Layer* getZoomContainer() const { return zoom_.get(); }
    void setZoomLightOff(engine::Node* n) { zoomLightOff_ = n; }
    engine::Node* getZoomLightOff() const { return zoomLightOff_.get(); }
    void setHintContainer(engine::Layer* n) { hint_ = n; }
    engine::Layer* getHintContainer() const { return hint_.get(); }
    /// The screen snapshot behind the hint view; nullptr until the hint button is first used.
    engine::RenderTexture* getHintBackdrop() const { return backdrop_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Layer> mainView_;
    engine::RefPtr<engine::Sprite> bg_, rackOpenBottom_, rackOpenTop_, catDoorKeyhole_;
    engine::RefPtr<engine::ControlButton> clearControl_;
    engine::RefPtr<engine::Sprite> kingyo_, clearCat_;
    engine::RefPtr<engine::Node> mainLightOff_;
    engine::RefPtr<engine::Layer> zoom_;
    engine::RefPtr<engine::Node> zoomLightOff_;
    engine::RefPtr<engine::Layer> hint_;
    engine::RefPtr<engine::RenderTexture> backdrop_;
    RoomDelegate* delegate_ = nullptr;
};

class RoomALoader : public engine::LayerLoader<RoomA> {};
