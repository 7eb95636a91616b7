// Suites that build the game's scenes without the application object hand the screens and the
// puzzles down to the libraries below them first, as the application object does when it is
// made.
#include "GameRegistration.h"

namespace {
const bool kGameRegistered = (registerGame(), true);
}  // namespace
