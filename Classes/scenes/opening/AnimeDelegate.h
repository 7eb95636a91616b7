#pragma once
// How a scene of the opening story hands over to the next one. Both steps default to nothing.
class AnimeDelegate {
  public:
    virtual ~AnimeDelegate() = default;
    /// Scene 1 is over: show scene 2 and play its timeline.
    virtual void Anime2StartSelector() {}
    /// Scene 2 is over: show scene 3 and play its timeline.
    virtual void Anime3StartSelector() {}
};
