#pragma once
// The game's application object: one per process, created on the first drawing surface.
// Start-up (applicationDidFinishLaunching) sets the 640 x 1136 fixed-width screen, 60 frames a
// second, preloads the sounds and runs the splash scene. Background stops the animation and
// pauses music and effects; foreground restarts the animation only.
#include "engine/Director.h"

class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
