#pragma once
// A puzzle layer that only shows pictures: it binds no members and resolves no selectors. The
// room container may still hand it the stage's TrickDelegate; it keeps it and never calls it.
#include "Trick/kit/PuzzleLayer.h"

class PictureLayer : public PuzzleLayer {};
