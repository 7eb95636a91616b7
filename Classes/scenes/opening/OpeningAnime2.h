/*
 * Declares the middle scene: the base class decides when to move on, and this class supplies the
 * timeline's name and the two steps.
 */
#pragma once
// Scene 2 of the opening story ("ccbi/Anime2.ccbi"), started by scene 1.
#include "OpeningAnimeLayer.h"

class OpeningAnime2 : public OpeningAnimeLayer {
  public:
    static OpeningAnime2* create() { return engine::make<OpeningAnime2>(); }
    std::string className() const override { return "OpeningAnime2"; }
    // Used both to start the timeline and to recognise its end, so it must match the name in the
    // story file exactly.
    const char* timelineName() const override { return "openAnime2"; }

  protected:
    void advanceByTouch() override;
    void advanceByTimeline() override;
};

class OpeningAnime2Loader : public engine::LayerLoader<OpeningAnime2> {};
