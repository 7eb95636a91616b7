/*
 * Hands the story over to scene 2 through the delegate, after a touch or at the timeline's end.
 */
#include "OpeningAnime1.h"

void OpeningAnime1::advanceByTouch() {
    if (delegate_) delegate_->Anime2StartSelector();
}

void OpeningAnime1::advanceByTimeline() {
    if (delegate_) delegate_->Anime2StartSelector();
    setVisible(false);
}
