#pragma once
// Scene 1 of the opening story ("ccbi/Anime1.ccbi"): its timeline plays as soon as the file is
// read.
#include "OpeningAnimeLayer.h"

class OpeningAnime1 : public OpeningAnimeLayer {
  public:
    static OpeningAnime1* create() { return engine::make<OpeningAnime1>(); }
    std::string className() const override { return "OpeningAnime1"; }
    const char* timelineName() const override { return "openAnime1"; }

  protected:
    void advanceByTouch() override;
    void advanceByTimeline() override;
};

class OpeningAnime1Loader : public engine::LayerLoader<OpeningAnime1> {};
