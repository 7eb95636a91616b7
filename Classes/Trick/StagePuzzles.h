#pragma once
// The assembly table: which puzzle each stage puts into its rooms.

/// Hands the table of every stage's puzzle to the stage framework (StageAssembly::setPuzzles).
/// The app calls it once at start-up, through registerGame; calling it again changes nothing.
void registerStagePuzzles();
