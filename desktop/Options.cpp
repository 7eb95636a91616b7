/*
 * Turns the command line into an Options record and holds the help and version texts. parseOptions
 * walks the arguments once, left to right, and stops at the first one it cannot accept, with a
 * message in error and the fields set so far left as they are. Numbers pass through readUnsigned,
 * and each numeric option then applies its own range. Flags such as help and version are only
 * recorded here, so acting on them is up to the caller.
 */
#include "Options.h"

#include <charconv>
#include <cstdlib>

#include "PurrelVersion.h"

namespace {

// True only when the whole text is one decimal number that fits: "12" passes, while "", "12a",
// "+5" and "-1" fail. from_chars stops at the first non-digit without an error, so the end pointer
// has to be compared as well. Use out only after a true result, since "12a" still leaves 12 in it.
bool readUnsigned(const std::string& s, unsigned long& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

std::string usageText() {
    // This list is separate from the chain of names in parseOptions, so a new option has to be
    // added in both.
    return "usage: purrel [options]\n"
           "  --headless          no window: draw offscreen (scripts, screenshots)\n"
           "  --script FILE       run a play script (docs/play-scripts.md); exit 1 when it fails\n"
           "  --record FILE       write what happens in the session as a play script\n"
           "  --save-dir DIR      where progress is kept (else $PURREL_SAVE_DIR, else\n"
           "                      $XDG_DATA_HOME/purrel)\n"
           "  --fresh-save        empty the save folder before the run\n"
           "  --size WxH          frame size in pixels (640x1136 when headless)\n"
           "  --renderer NAME     gles (OpenGL ES 2) or software; the window draws with gles\n"
           "                      (software when no context can be had), headless with software\n"
           "  --seed N            seed of the random source\n"
           "  --clock HH:MM       fixes the local time of day\n"
           "  --resources DIR     the resource tree (else $PURREL_RESOURCES, else the build's\n"
           "                      or the installed one, found from the program's place)\n"
           "  --dump FILE         write the node tree as JSON when the run ends\n"
           "  --status-line       show the window's status line from the start (F3 toggles it)\n"
           "  --demo              play the built-in demo headless and save screenshots\n"
           "  --demo-dir DIR      folder for the demo's screenshots (default ./purrel-demo)\n"
           "  --verbose           show the game's diagnostics, not only warnings and errors\n"
           "  --version           the version and the commit it was built from\n"
           "  --help              this text\n"
           "Without a display (and without --headless) the headless demo runs instead.\n"
           "\n"
           "In the window:\n"
           "  mouse               the finger: press, drag and lift on the picture\n"
           "  Escape, Backspace   the back key (on the title it ends the game)\n"
           "  arrow keys          tilt the phone: Left/Right an edge down, Down screen to the "
           "floor\n"
           "  Up arrow            screen to the sky, as lying flat (cancels Down)\n"
           "  F3                  the status line above the picture (tilt, screen) on and off\n"
           "  F11, Alt+Enter      fullscreen on and off\n"
           "  F12                 screenshot into the screenshots folder beside the save\n";
}

std::string versionText() {
    return std::string("purrel ") + PURREL_VERSION + " (commit " + PURREL_COMMIT + ")\n";
}

bool parseOptions(int argc, char** argv, Options& o, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as the option's value and moves i past it, so that the loop does
        // not read it as an option. The value may itself look like one: "--dump --demo" sets the
        // dump file to "--demo" and starts no demo.
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--version") {
            o.version = true;
        } else if (a == "--verbose" || a == "-v") {
            o.verbose = true;
        } else if (a == "--fresh-save") {
            o.freshSave = true;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--status-line") {
            o.statusLine = true;
        } else if (a == "--script") {
            if (!value(o.script)) return false;
        } else if (a == "--record") {
            if (!value(o.record)) return false;
        } else if (a == "--dump") {
            if (!value(o.dump)) return false;
        } else if (a == "--save-dir") {
            if (!value(o.saveDir)) return false;
        } else if (a == "--resources") {
            if (!value(o.resources)) return false;
        } else if (a == "--demo-dir") {
            if (!value(o.demoDir)) return false;
        } else if (a == "--size") {
            if (!value(v)) return false;
            // Split at the first x: "640x1136" gives 640 and 1136, while "640x11x3" fails because
            // "11x3" is not a number.
            size_t x = v.find('x');
            unsigned long w = 0, h = 0;
            // The npos test must come first: npos + 1 wraps to 0, and the height would then be
            // read from the whole text.
            if (x == std::string::npos || !readUnsigned(v.substr(0, x), w) ||
                !readUnsigned(v.substr(x + 1), h) || w < 16 || h < 16 || w > 8192 || h > 8192) {
                error = "--size wants WxH in pixels (16..8192), found \"" + v + "\"";
                return false;
            }
            o.width = int(w);
            o.height = int(h);
        } else if (a == "--renderer") {
            if (!value(v)) return false;
            if (v != "gles" && v != "software") {
                error = "--renderer wants gles or software, found \"" + v + "\"";
                return false;
            }
            o.renderer = v;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            unsigned long s = 0;
            // Where unsigned long has 64 bits, the second test rejects 4294967296; where it has
            // 32, readUnsigned already fails on the overflow.
            if (!readUnsigned(v, s) || s > 0xffffffffUL) {
                error = "--seed wants a whole number 0..4294967295, found \"" + v + "\"";
                return false;
            }
            o.seed = unsigned(s);
        } else if (a == "--clock") {
            if (!value(v)) return false;
            // Leading zeros are optional: "7:5" and "07:05" both give hour 7 and minute 5. "24:00"
            // is refused.
            size_t c = v.find(':');
            unsigned long h = 0, m = 0;
            if (c == std::string::npos || !readUnsigned(v.substr(0, c), h) ||
                !readUnsigned(v.substr(c + 1), m) || h > 23 || m > 59) {
                error = "--clock wants HH:MM, found \"" + v + "\"";
                return false;
            }
            o.clockHour = int(h);
            o.clockMinute = int(m);
        } else {
            error = "unknown option \"" + a + "\"";
            return false;
        }
    }
    // Done after the loop so that --save-dir wins wherever it stands. An empty variable counts as
    // unset, and saveDir then stays empty for the caller to settle.
    if (o.saveDir.empty()) {
        if (const char* env = std::getenv("PURREL_SAVE_DIR"); env && *env) o.saveDir = env;
    }
    return true;
}
