#pragma once
// The opening story before stage 1: three animated scenes, one after another, each skipped by a
// touch; after the third, stage 1 opens. The story has its own music and no banner.
//
// The three scene layers are children, scene 1 drawn on top of scene 2 and scene 2 on top of
// scene 3; only the one being told is visible.
#include "AnimeDelegate.h"
#include "OpeningAnimeLayer.h"
#include "engine/Layer.h"

class OpeningAnimeScene : public engine::Layer, public AnimeDelegate {
  public:
    /// A new scene holding the opening layer (nullptr when the layer cannot be set up).
    static engine::Scene* scene();
    static OpeningAnimeScene* create() { return engine::make<OpeningAnimeScene>(); }
    std::string className() const override { return "OpeningAnimeScene"; }

    /// Scene 1..3 of the story (nullptr when its file could not be read).
    OpeningAnimeLayer* getAnime(int n) const;

    void Anime2StartSelector() override;
    void Anime3StartSelector() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;

  private:
    engine::RefPtr<OpeningAnimeLayer> anime1_, anime2_, anime3_;
};
