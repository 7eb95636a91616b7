/*
 * Holds the table that links a stage number to the functions building its puzzle, and hands that
 * table to StageAssembly. Registration passes a pointer and a row count, and has to happen before
 * a stage is assembled from the table.
 */
#include "Trick/StagePuzzles.h"

#include <iterator>

#include "StageAssembly.h"
#include "Trick/Trick1.h"
#include "Trick/Trick10.h"
#include "Trick/Trick11.h"
#include "Trick/Trick12.h"
#include "Trick/Trick13.h"
#include "Trick/Trick14.h"
#include "Trick/Trick15.h"
#include "Trick/Trick16.h"
#include "Trick/Trick17.h"
#include "Trick/Trick18.h"
#include "Trick/Trick19.h"
#include "Trick/Trick2.h"
#include "Trick/Trick20.h"
#include "Trick/Trick3.h"
#include "Trick/Trick4.h"
#include "Trick/Trick5.h"
#include "Trick/Trick6.h"
#include "Trick/Trick7.h"
#include "Trick/Trick8.h"
#include "Trick/Trick9.h"
#include "Trick/TrickSp1.h"
#include "Trick/TrickSp2.h"
#include "Trick/TrickSp3.h"
#include "Trick/TrickSp4.h"
#include "Trick/TrickSp5.h"

namespace {
// A row gives the stage number, the function that places the puzzle, and a second function for
// layers of the dark room, null where the puzzle has none. Numbers -1 to -5 belong to the TrickSp
// puzzles. The array has static storage, so its address stays valid after registerStagePuzzles
// returns.
const StagePuzzle kPuzzles[] = {
    {1, &Trick1::assemble, nullptr},
    {2, &Trick2::assemble, nullptr},
    {3, &Trick3::assemble, nullptr},
    {4, &Trick4::assemble, nullptr},
    {5, &Trick5::assemble, nullptr},
    {6, &Trick6::assemble, &Trick6::addDarkLayers},
    {7, &Trick7::assemble, nullptr},
    {8, &Trick8::assemble, nullptr},
    {9, &Trick9::assemble, nullptr},
    {10, &Trick10::assemble, nullptr},
    {11, &Trick11::assemble, &Trick11::addDarkLayers},
    {12, &Trick12::assemble, nullptr},
    {13, &Trick13::assemble, nullptr},
    {14, &Trick14::assemble, nullptr},
    {15, &Trick15::assemble, nullptr},
    {16, &Trick16::assemble, nullptr},
    {17, &Trick17::assemble, nullptr},
    {18, &Trick18::assemble, &Trick18::addDarkLayers},
    {19, &Trick19::assemble, nullptr},
    {20, &Trick20::assemble, nullptr},
    {-1, &TrickSp1::assemble, nullptr},
    {-2, &TrickSp2::assemble, &TrickSp2::addDarkLayers},
    {-3, &TrickSp3::assemble, nullptr},
    {-4, &TrickSp4::assemble, nullptr},
    {-5, &TrickSp5::assemble, nullptr},
};
}  // namespace

void registerStagePuzzles() {
    // std::size counts the rows at compile time, so a new row needs no second edit here.
    StageAssembly::setPuzzles(kPuzzles, std::size(kPuzzles));
}
