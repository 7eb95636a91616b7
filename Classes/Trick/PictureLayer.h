#pragma once
// A puzzle layer that only shows pictures: it binds no members and resolves no selectors. The
// room container may still hand it the stage's TrickDelegate; it keeps it and never calls it.
#include "StageDelegates.h"
#include "engine/Layer.h"
#include "engine/Layout.h"

class PictureLayer : public engine::Layer,
                     public engine::MemberAssigner,
                     public engine::SelectorResolver {
public:
    void setDelegate(TrickDelegate* d) { delegate_ = d; }

    bool onAssignMember(engine::Ref*, const char*, engine::Node*) override { return false; }
    engine::MenuCallback onResolveMenuSelector(engine::Ref*, const char*) override { return nullptr; }
    engine::ControlCallback onResolveControlSelector(engine::Ref*, const char*) override { return nullptr; }

private:
    TrickDelegate* delegate_ = nullptr;
};
