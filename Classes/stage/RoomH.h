#pragma once
// The poster close-up of room B (layout "ccbi/stage_comm_h.ccbi", custom class "RoomH"), shown in
// room B's zoom container with tag 99. Leaving the scene drops its delegate and its children.
#include "StageDelegates.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class RoomH : public engine::Layer, public engine::MemberAssigner, public engine::SelectorResolver {
  public:
    static RoomH* create() { return engine::make<RoomH>(); }
    std::string className() const override { return "RoomH"; }
    void setDelegate(RoomDelegate* d) { delegate_ = d; }

    engine::Sprite* getBg() const { return bg_.get(); }
    engine::Sprite* getHarigami() const { return harigami_.get(); }
    engine::Sprite* getGabyou() const { return gabyou_.get(); }
    void setLightOff(engine::Node* n) { lightOff_ = n; }
    engine::Node* getLightOff() const { return lightOff_.get(); }

    void onExit() override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref*, const char*) override {
        return nullptr;
    }
    engine::ControlCallback onResolveControlSelector(engine::Ref*, const char*) override {
        return nullptr;
    }

  private:
    engine::RefPtr<engine::Sprite> bg_, harigami_, gabyou_;
    engine::RefPtr<engine::Node> lightOff_;
    RoomDelegate* delegate_ = nullptr;
};

class RoomHLoader : public engine::LayerLoader<RoomH> {};
