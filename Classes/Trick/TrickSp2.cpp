/*
 * Builds special stage 2 in two separate steps. assemble places the two rooms, the lock and the
 * picture board; addDarkLayers hangs two hidden pictures on room B's light-off overlays and
 * registers a listener that shows them once the light switch has been used often enough. The
 * listener captures no pointers and finds the pictures again by tag.
 */
#include "Trick/TrickSp2.h"

#include "CloseUpTags.h"
#include "RoomB.h"
#include "StageAssembly.h"
#include "StageComm.h"

using namespace engine;

bool TrickSp2::init() {
    if (!Layer::init()) return false;
    a = StageAssembly::readLayer<TrickSp2A, TrickSp2ALoader>("ccbi/trick_sp_2_a.ccbi", "TrickSp2A");
    b = StageAssembly::readLayer<TrickSp2B, TrickSp2BLoader>("ccbi/trick_sp_2_b.ccbi", "TrickSp2B");
    zoom = StageAssembly::readLayer<TrickSp2AZoom, TrickSp2AZoomLoader>(
        "ccbi/trick_sp_2_a_zoom.ccbi", "TrickSp2AZoom");
    bZoom = StageAssembly::readLayer<TrickSp2BZoom, TrickSp2BZoomLoader>(
        "ccbi/trick_sp_2_b_zoom.ccbi", "TrickSp2BZoom");
    return true;
}

void TrickSp2::assemble(StageComm& comm) {
    TrickSp2* t = TrickSp2::create();
    if (!t) return;
    StageAssembly::placeWired(comm, t->a, StagePlace::AMain, &comm);
    StageAssembly::placeWired(comm, t->b, StagePlace::BMain, &comm);
    // closeup::kFirst is what the inherited closeUpTagFor returns for button tag 1, so room A's
    // zoom button finds the lock here.
    StageAssembly::placeWired(comm, t->zoom, StagePlace::AZoom, 0, closeup::kFirst, t->a);
    if (t->bZoom) StageAssembly::place(comm, t->bZoom, StagePlace::BZoom, 0, closeup::kFirst);
}

namespace {
// The dark pictures of room B stay hidden until the light switch has been used this often.
constexpr int kSwitchUsesToReveal = 3;
}  // namespace

void TrickSp2::addDarkLayers(StageComm& comm) {
    // Both views are shown once the light switch has been used three times; until then the dark
    // rooms look as in every stage.
    auto* dark = StageAssembly::readLayer<TrickSp2BOff, TrickSp2BOffLoader>(
        "ccbi/trick_sp_2_b_off.ccbi", "TrickSp2BOff");
    if (dark) {
        // Hidden before it is placed, so the picture cannot show ahead of the third use.
        dark->setVisible(false);
        StageAssembly::place(comm, dark, StagePlace::BDark, 0, closeup::kFirst);
    }
    auto* darkZoom = StageAssembly::readLayer<TrickSp2BZoomOff, TrickSp2BZoomOffLoader>(
        "ccbi/trick_sp_2_b_zoom_off.ccbi", "TrickSp2BZoomOff");
    if (darkZoom) {
        darkZoom->setVisible(false);
        StageAssembly::place(comm, darkZoom, StagePlace::BZoomDark, 0, closeup::kFirst);
    }
    // Counts 1 and 2 return early; from 3 on the pictures are set visible, and repeating that
    // changes nothing. The tag looked up must stay the one used in the place calls above, or the
    // pictures stay hidden. An absent room, overlay or picture is skipped.
    comm.setLightSwitchListener([](StageComm& c, int toggles) {
        if (toggles < kSwitchUsesToReveal) return;
        RoomB* b = c.getRoomB();
        if (!b) return;
        for (Node* overlay :
             {static_cast<Node*>(b->getMainLightOff()), static_cast<Node*>(b->getZoomLightOff())})
            if (Node* hidden = overlay ? overlay->getChildByTag(closeup::kFirst) : nullptr)
                hidden->setVisible(true);
    });
}
