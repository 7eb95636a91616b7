#pragma once
// The bases of puzzle layers.
//
// LayoutLayer: a layer read from a layout file that binds its own members and resolves its own
// selectors, and that knows the room container and its place through the RoomLink the assembly
// sets. The defaults bind nothing and resolve nothing, so a layer that only shows pictures needs
// no code of its own. Close-ups that report to their room-A layer through an interface of their
// own stand on it directly.
//
// PuzzleLayer: a LayoutLayer that reports to the room container through a TrickDelegate (held as
// a plain pointer, never owned; absent means the calls are skipped).
#include "RoomLink.h"
#include "StageDelegates.h"
#include "engine/Layer.h"
#include "engine/Layout.h"

class LayoutLayer : public engine::Layer,
                    public engine::MemberAssigner,
                    public engine::SelectorResolver,
                    public RoomLink {
  public:
    bool onAssignMember(engine::Ref*, const char*, engine::Node*) override { return false; }
    engine::MenuCallback onResolveMenuSelector(engine::Ref*, const char*) override {
        return nullptr;
    }
    engine::ControlCallback onResolveControlSelector(engine::Ref*, const char*) override {
        return nullptr;
    }
};

class PuzzleLayer : public LayoutLayer {
  public:
    void setDelegate(TrickDelegate* d) { delegate_ = d; }
    TrickDelegate* getDelegate() const { return delegate_; }

  protected:
    TrickDelegate* delegate_ = nullptr;
};
