#pragma once
// The first screen of the process: the launch picture for a moment, then the title. While it
// shows, the shared art and the title's pictures are readied, one a frame (SharedArt).
//
// The layer ignores touches and keys. When it leaves the scene it puts the banner advertisement
// up; from then on the banner stays except while the opening and stage 9 run.
#include "SharedArt.h"
#include "engine/Layer.h"

class SplashScene : public engine::Layer {
  public:
    /// A new scene holding a splash layer (nullptr when the layer cannot be set up).
    static engine::Scene* createScene();
    /// Same as createScene(), under the name the other scene factories use.
    static engine::Scene* scene() { return createScene(); }
    static SplashScene* create() { return engine::make<SplashScene>(); }
    std::string className() const override { return "SplashScene"; }

    /// Seconds the launch picture stays before the title opens.
    static constexpr float kShowSeconds = 1.5f;

    /// Opens the title (run once by the timer).
    void sceneChange();

    bool init() override;
    void onExit() override;

  private:
    SharedArt art_;
};
