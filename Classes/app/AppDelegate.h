#pragma once
// The game's application object: one per process, created on the first drawing surface.
// Start-up (applicationDidFinishLaunching) sets the 640 x 1136 fixed-width screen, 60 frames a
// second, preloads the sounds and runs the splash scene. Background stops the animation and
// pauses music and effects (after posting kEnterBackground); foreground restarts the animation
// only.
#include "GameSetting.h"
#include "engine/Director.h"

class AppDelegate : public engine::Application {
  public:
    /// Posted (no object) when the application goes to the background, before sound is paused.
    static constexpr const char* kEnterBackground = GameSetting::EVENT_ENTER_BACKGROUND;
    /// Hands the screens and the puzzles to the libraries below them (registerGame).
    AppDelegate();
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
