#pragma once
// The title's word to the player when the saved progress could not be read and the game
// started afresh: a cream plate with a cat peeking over it, two lines of text and "Tap to
// continue". It darkens the title and takes every touch until it is tapped away, so that the
// player reads it before starting. The title shows it once per unreadable save
// (common::DataManager::progressWasReset); the kept copy's name is in the log.
#include "engine/Layer.h"

class ResetNotice : public engine::Layer {
  public:
    /// Above the title's menus (which take touches at -128), so that none is pressed through it.
    static constexpr int kTouchPriority = -129;
    static constexpr uint8_t kDimAlpha = 150;
    /// The plate, a picture of its own (not in the title's atlas).
    static constexpr const char* kPlateImage = "ccbResources/other/notice_plate.png";
    static constexpr const char* kMessage =
        "Your saved progress could not be read, so the game starts afresh.";
    static constexpr const char* kTapText = "Tap to continue";

    static ResetNotice* create() { return engine::make<ResetNotice>(); }
    std::string className() const override { return "ResetNotice"; }

    bool init() override;
    void onExit() override;
    /// Any tap closes it.
    bool onTouchBegan(engine::Touch* touch) override;
    void onTouchEnded(engine::Touch* touch) override;
};
