#pragma once
// TEMPORARY declaration of the splash screen, so that start-up builds before the screen exists.
// The splash screen's own header replaces this file.
namespace engine {
class Scene;
}

class SplashScene {
public:
    static engine::Scene* createScene();
};
