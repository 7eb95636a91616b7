#pragma once
// Each stage's own look of the two shared rooms: room A's and room B's background and room B's
// window are the stage's pictures in ccbResources/room/stage/ (a_KEY, b_KEY and window_KEY, with
// KEY 01..20 for the normal stages and sp1..sp5 for the special ones, drawn by tools/roomgen). The
// pictures keep the shared furniture's places; they only change what lies under it: wallpaper,
// floor, rug, the light of the hour and wall decorations.
//
// A stage without its pictures gets the shared room pictures; a picture that cannot be read is
// logged and the shared one is used. The pictures are plain textures held by the room sprites,
// so they go with the stage's scene.
#include <string>

class RoomA;
class RoomB;
namespace engine {
class Node;
}

namespace StageLook {

/// "01".."20", "sp1".."sp5"; "" for a number outside the game.
std::string key(int stageNo);

/// Room A's background: the stage's own, else "ccbResources/room/room_a_bg.png".
void dress(RoomA& room, int stageNo);
/// Room B's background and window: the stage's own, else the shared background and window frame.
void dress(RoomB& room, int stageNo);

/// The close-ups of a zoom container, once the stage is assembled. A close-up that shows a wall
/// (its first child a light plain colour layer) gets the stage's wallpaper (zoom_wall_KEY) over
/// that layer, at one scale covering it, and the stage's floor (zoom_floor_KEY) stretched over
/// the colour band that follows it at the bottom, if any. The pictures are children of those
/// layers, so everything the close-up draws after them stays in front. Other close-ups (doors,
/// boxes, panels) keep their own colours.
void dressCloseUps(engine::Node* zoomContainer, int stageNo);

}  // namespace StageLook
