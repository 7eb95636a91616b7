#pragma once
// What the two rooms have in common: the main view that puzzle layers go into, the background,
// the clear control that leaves the stage, the zoom container for close-ups and the dark
// overlays the room container lays over the main view and the zoom container.
#include "StageDelegates.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class Stage;

/// A room read from its layout. Binds "mainView", "bg" and "clearControl"; resolves the control
/// selector "onClearStage" to the stage scene layer's onClearStage (nothing happens when the room
/// is not inside one). A room binds and resolves its own names first and calls this class's
/// onAssignMember / onResolveControlSelector for these.
class Room : public engine::Layer, public engine::MemberAssigner, public engine::SelectorResolver {
  public:
    void setDelegate(RoomDelegate* d) { delegate_ = d; }

    engine::Layer* getMainView() const { return mainView_.get(); }
    engine::Sprite* getBg() const { return bg_.get(); }
    engine::ControlButton* getClearControl() const { return clearControl_.get(); }

    // Set by the room container.
    void setMainLightOff(engine::Node* n) { mainLightOff_ = n; }
    engine::Node* getMainLightOff() const { return mainLightOff_.get(); }
    void setZoomContainer(engine::Layer* n) { zoom_ = n; }
    engine::Layer* getZoomContainer() const { return zoom_.get(); }
    void setZoomLightOff(engine::Node* n) { zoomLightOff_ = n; }
    engine::Node* getZoomLightOff() const { return zoomLightOff_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref*, const char*) override {
        return nullptr;
    }
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  protected:
    engine::RefPtr<engine::Layer> mainView_;
    engine::RefPtr<engine::Sprite> bg_;
    engine::RefPtr<engine::ControlButton> clearControl_;
    engine::RefPtr<engine::Layer> zoom_;
    engine::RefPtr<engine::Node> zoomLightOff_, mainLightOff_;
    RoomDelegate* delegate_ = nullptr;
};
