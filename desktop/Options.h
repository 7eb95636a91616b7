#pragma once
// Command-line options of the purrel executable.
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;  // --version
    bool verbose = false;  // --verbose: the game's diagnostics on stderr too
    bool freshSave = false;
    std::string script;         // --script FILE
    std::string record;         // --record FILE
    std::string dump;           // --dump FILE: the node tree at exit (for comparing runs)
    std::string saveDir;        // --save-dir DIR, else PURREL_SAVE_DIR, else the default
    std::string resources;      // --resources DIR
    std::string demoDir;        // --demo-dir DIR: where the headless demo writes its screenshots
    int width = 0, height = 0;  // --size WxH (0 = default)
    std::string renderer;       // --renderer gles|software ("" = the default of the mode)
    std::optional<unsigned> seed;
    std::optional<int> clockHour, clockMinute;
    bool demo = false;  // --demo: the headless demo even with a display
    /// --status-line: the window shows its status line (tilt, screen, REC) from the start; it is
    /// hidden otherwise, and F3 shows and hides it.
    bool statusLine = false;
};

/// Parses argv. False with `error` on a bad option (the caller prints it and the usage).
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
/// The --help text; its first line is the usage line.
std::string usageText();
/// The --version text: name, version and the commit it was built from.
std::string versionText();
