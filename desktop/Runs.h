#pragma once
// The ways purrel runs once its Session is up. Each returns the process exit code.
#include <string>

class Session;

/// Runs the --script file (in the window or offscreen): 0 when every line held, else 1.
int runScriptFile(Session& s, const std::string& path);
/// The built-in demo: the first minutes of a fresh game, with screenshots in `folder` (named
/// on stdout). Steps whose scene does not exist yet are skipped with a note.
int runDemo(Session& s, const std::string& folder);
/// Interactive play in the window until it is closed or the game ends.
int runWindow(Session& s);
/// Makes scripts run in the window: each frame is shown, closing the window stops the script.
void attachWindowToScripts(Session& s);
