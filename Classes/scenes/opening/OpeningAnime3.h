#pragma once
// Scene 3, the last of the opening story ("ccbi/Anime3.ccbi"): when it is over, stage 1 opens.
#include "OpeningAnimeLayer.h"

class OpeningAnime3 : public OpeningAnimeLayer {
  public:
    static OpeningAnime3* create() { return engine::make<OpeningAnime3>(); }
    std::string className() const override { return "OpeningAnime3"; }
    const char* timelineName() const override { return "openAnime3"; }
    /// Replaces the running scene with stage 1.
    static void openFirstStage();

  protected:
    void advanceByTouch() override;
    void advanceByTimeline() override;
};

class OpeningAnime3Loader : public engine::LayerLoader<OpeningAnime3> {};
