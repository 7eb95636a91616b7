#pragma once
// Where the assembly puts a puzzle layer inside the room container.
enum class StagePlace {
    AMain,      // room A's "mainView"
    BMain,      // room B's "mainView"
    AZoom,      // room A's zoom container
    BZoom,      // room B's zoom container
    H,          // the poster close-up inside room B's zoom container
    Container,  // the room container itself, above the rooms
    BDark,      // room B's main light-off overlay
    BZoomDark,  // room B's zoom light-off overlay
};
