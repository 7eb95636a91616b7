/*
 * Asks the delegate for scene 3, after a touch or at the timeline's end.
 */
#include "OpeningAnime2.h"

void OpeningAnime2::advanceByTouch() {
    if (delegate_) delegate_->Anime3StartSelector();
}

void OpeningAnime2::advanceByTimeline() {
    if (delegate_) delegate_->Anime3StartSelector();
    setVisible(false);
}
