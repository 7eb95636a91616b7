#pragma once
// The stage selection: every stage of one tab as a numbered button on the chooser frame. Stages
// that may not be played yet are locked; on the special tab a locked group of five carries a lock
// cover that opens the unlock dialog. Stage 1 always starts with the opening story.
//
//   normal tab: stage i is open when i <= highest normal stage cleared + 1; button tag i
//   special tab: special stage i is open when i <= 5 x unlocked groups;    button tag -i
//
// A stage already cleared carries a paw stamp in its button's corner (normal stage i: i <= the
// highest cleared; special stage i: its clear flag), so the open, uncleared stage stands out.
#include "ChooserScreen.h"

class StageChoise : public ChooserScreen {
  public:
    /// Size of the lock cover over a row of five special stages.
    static constexpr float kCoverWidth = 569, kCoverHeight = 83, kCoverX = 35;
    static constexpr int kGroupSize = 5;
    /// Frame of the mark on a cleared stage's button, and how far its centre sits in from the
    /// button's top right corner.
    static constexpr const char* kClearStamp = "stage_clear.png";
    static constexpr float kStampInset = 16;

    /// A new scene holding the stage selection on `tab` (0 normal, 1 special); nullptr when the
    /// chooser frame cannot be read.
    static engine::Scene* scene(int tab, int mode);
    static StageChoise* create(int tab, int mode);
    std::string className() const override { return "StageChoise"; }

    virtual bool init(int tab, int mode);
    using engine::Layer::init;

    /// Puts the two digits of |number| (frames named by `format` with 0 to 9) on `background`.
    void createBtnNumber(engine::NineSlice* background, int number, const char* format);

    void onBtn(engine::Ref* sender) override;
    void onUnlockBtn(engine::Ref* sender);

  private:
    void placeEntry(int i, engine::Layer* page, float x, float y) override;
    engine::ControlButton* makeStageButton(int i, const char* format, int tag);
    /// Has the stage of entry i on the tab been cleared?
    bool isCleared(int i) const;
    void stampCleared(engine::ControlButton* button);

    /// Normal tab: the highest stage cleared; special tab: the last special stage released.
    int limit_ = 0;
};
