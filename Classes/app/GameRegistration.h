#pragma once
// The two seams between the game's libraries, filled in one place: the scene links (the stage
// framework and the screens reach the screens through them) and the assembly table (the stage
// framework reaches the puzzles through it). Both lower libraries stand below what they lead to,
// so the top hands it down.

/// Installs the screens' builders in SceneLinks and the puzzles' table in StageAssembly. The
/// application object calls it when it is made; anything that builds scenes without one (a test
/// suite, a tool) calls it first. Calling it again changes nothing.
void registerGame();
