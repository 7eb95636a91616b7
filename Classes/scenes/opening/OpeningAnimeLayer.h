#pragma once
// What the three scenes of the opening story have in common: each is the layout layer of one
// file with one timeline, and each moves the story on either when its timeline ends or when the
// player touches the screen, whichever comes first.
//
// Touches: the layer registers with the touch dispatcher when it is made (priority 0, not
// swallowing) and claims every touch; only a visible layer acts, and only on a touch that began
// while it was visible, so one touch moves the story on by exactly one scene. A step taken by a
// touch ("advanced") suppresses the step that the end of the timeline would take.
#include "AnimeDelegate.h"
#include "engine/Layer.h"
#include "engine/Layout.h"

class OpeningAnimeLayer : public engine::Layer,
                          public engine::MemberAssigner,
                          public engine::SelectorResolver,
                          public engine::AnimationDelegate {
  public:
    void setDelegate(AnimeDelegate* d) { delegate_ = d; }
    AnimeDelegate* getDelegate() const { return delegate_; }
    /// Keeps the manager (dropping the previous one) and listens for its timelines' ends.
    void setAnimationManager(engine::AnimationManager* manager);
    engine::AnimationManager* getAnimationManager() const { return animationManager_.get(); }

    bool isAdvanced() const { return advanced_; }
    bool isArmed() const { return armed_; }
    /// The one timeline of this scene's file.
    virtual const char* timelineName() const = 0;

    bool init() override;
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
    void completedAnimationSequenceNamed(const char* name) override;

    // The story files bind nothing.
    bool onAssignMember(engine::Ref*, const char*, engine::Node*) override { return false; }
    engine::MenuCallback onResolveMenuSelector(engine::Ref*, const char*) override {
        return nullptr;
    }
    engine::ControlCallback onResolveControlSelector(engine::Ref*, const char*) override {
        return nullptr;
    }

  protected:
    /// The step a touch takes (the flag is already set).
    virtual void advanceByTouch() = 0;
    /// The step the end of the timeline takes.
    virtual void advanceByTimeline() = 0;

    AnimeDelegate* delegate_ = nullptr;

  private:
    bool advanced_ = false;
    bool armed_ = false;
    engine::RefPtr<engine::AnimationManager> animationManager_;
};
