// purrel: the game on the desktop. In a window by default; --headless draws offscreen for play
// scripts and screenshots; without a display the headless demo runs instead.
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "Options.h"
#include "Runs.h"
#include "Session.h"
#include "engine/Log.h"

namespace {

bool displayAvailable(std::string& why) {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && *driver) {
        // Drivers that show nothing would leave a window loop running unseen.
        std::string d = driver;
        why = "SDL_VIDEODRIVER=" + d + " shows nothing";
        return d != "dummy" && d != "offscreen" && d != "evdev";
    }
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

}  // namespace

int main(int argc, char** argv) {
    Options opt;
    std::string error;
    if (!parseOptions(argc, argv, opt, error)) {
        std::string usage = usageText();
        std::cerr << "purrel: " << error << "\n"
                  << usage.substr(0, usage.find('\n')) << "  (purrel --help lists them)\n";
        return 2;
    }
    if (opt.help) {
        std::cout << usageText();
        return 0;
    }
    if (opt.version) {
        std::cout << versionText();
        return 0;
    }
    // Quiet by default: warnings and errors reach stderr, the game's own diagnostics only with
    // --verbose. Every line is kept in memory for the play scripts' `expect log` either way.
    engine::Log::instance().setEchoLevel(opt.verbose ? engine::Log::Level::Diagnostic
                                                     : engine::Log::Level::Warning);

    // Without a script or a window there is nothing to watch: show the demo.
    if (opt.headless && opt.script.empty()) opt.demo = true;
    if (opt.demo) opt.headless = true;

    std::unique_ptr<Session> session;
    if (!opt.headless) {
        session = std::make_unique<Session>(opt);
        std::string why = "no DISPLAY or WAYLAND_DISPLAY";
        if (displayAvailable(why) && session->openWindow(why)) {
            // the window is up
        } else {
            std::cerr << "purrel: no display (" << why << "); "
                      << (opt.script.empty() ? "running the headless demo instead"
                                             : "running the script headless instead")
                      << "\n";
            session.reset();
            opt.headless = true;
            if (opt.script.empty()) opt.demo = true;
        }
    }
    std::string demoDir = opt.demoDir.empty() ? "purrel-demo" : opt.demoDir;
    if (opt.demo && opt.saveDir.empty()) {
        // The demo plays a fresh game in its own save folder: a player's progress stays untouched.
        opt.saveDir = (std::filesystem::path(demoDir) / "save").string();
        opt.freshSave = true;
    }
    if (!session) session = std::make_unique<Session>(opt);

    if (!session->prepare(error) || (opt.headless && !session->openHeadless(error))) {
        std::cerr << "purrel: " << error << "\n";
        return 1;
    }
    session->startGame();
    if (session->recorder()) {
        // Found out now, not when a long session ends and its recording cannot be kept.
        std::string e;
        if (!session->recorder()->save(&e)) {
            std::cerr << "purrel: " << e << "\n";
            return 1;
        }
    }

    int code = 0;
    if (!opt.script.empty()) {
        if (session->window()) attachWindowToScripts(*session);
        code = runScriptFile(*session, opt.script);
    } else if (opt.demo) {
        code = runDemo(*session, demoDir);
    } else {
        code = runWindow(*session);
        if (!session->writeDump(error)) {
            std::cerr << "purrel: " << error << "\n";
            code = 1;
        }
    }
    if (session->recorder()) {
        std::string e;
        if (session->recorder()->save(&e)) {
            std::cout << "purrel: session recorded in " << session->recorder()->path() << "\n";
        } else {
            std::cerr << "purrel: " << e << "\n";
            code = 1;
        }
    }
    session.reset();
    SDL_Quit();  // SDL keeps a few things until told to go
    return code;
}
