// The headless demo: the first minutes of a fresh game, played by a built-in script, with a
// screenshot at every sight worth seeing. Each step names the scene it plays in; when the game
// has not got there by itself the step opens it, and when that scene does not exist (yet) the
// step is skipped with a note, so the demo works with whatever the game has.
#include <filesystem>
#include <iostream>

#include "Runs.h"
#include "Session.h"
#include "script/Command.h"
#include "script/NodeQuery.h"
#include "script/Runner.h"

namespace {

struct Step {
    const char* title;
    const char* before;  // run first whatever the scene (may fail quietly)
    const char* scene;   // the scene class the step needs ("" = any)
    const char* open;    // words after "open" that make that scene, "" = none
    const char* lines;   // the step itself; screenshot names are relative to the folder
};

const Step kSteps[] = {
    {"splash", "", "", "", "frames 6\nscreenshot 01-splash.png\n"},
    {"title", "wait 1.6\nframes 30", "TopScene", "title",
     "screenshot 02-title.png\n"
     "tap Top@onMenu#1\n"},
    {"opening, first scene", "frames 2", "OpeningAnimeScene", "opening",
     "wait 2\nexpect scene OpeningAnimeScene\nscreenshot 03-opening-1.png\n"
     "tap 320,568\nwait 2\nexpect scene OpeningAnimeScene\nscreenshot 04-opening-2.png\n"
     "tap 320,568\nwait 2\nexpect scene OpeningAnimeScene\nscreenshot 05-opening-3.png\n"
     "tap 320,568\nframes 2\n"},
    {"stage 1, room A", "frames 2", "Stage", "stage 1",
     "frames 30\nscreenshot 06-stage1-room-a.png\n"},
    {"stage 1, room B and the key", "", "Stage", "",
     "tap StageUi@onChangeRoom\nframes 20\nscreenshot 07-stage1-room-b.png\n"
     "tap Trick1B@onKey\nframes 20\nscreenshot 08-stage1-key-taken.png\n"},
    {"stage 1, the cat door", "", "Stage", "",
     "tap StageUi@onChangeRoom\nframes 20\n"
     "tap StageUi@onItem1\nframes 10\nscreenshot 09-stage1-key-selected.png\n"
     "tap Trick1A@onCatKeyHole\nframes 30\nscreenshot 10-stage1-unlocked.png\n"
     "tap Trick1A@onCatKeyHole\nframes 30\nscreenshot 11-stage1-door-open.png\n"
     "tap RoomA@onClearStage\nframes 10\n"},
    {"result of stage 1", "", "ResultScene", "", "frames 60\nscreenshot 12-stage1-result.png\n"},
};

// Runs script text; the first failing line ends it, and its message is returned.
bool runText(playscript::Runner& runner, const std::string& text, const std::string& folder,
             std::string& failure) {
    playscript::Script script = playscript::parseScript(text, "demo");
    for (auto& c : script.commands)
        if (c.op == playscript::Op::Screenshot) {
            std::string& file = c.get<playscript::TextArgs>().text;
            file = folder + "/" + file;
        }
    for (const auto& c : script.commands) {
        std::string error;
        if (!runner.execute(c, error)) {
            failure = c.source + ": " + error;
            return false;
        }
    }
    return true;
}

}  // namespace

int runDemo(Session& s, const std::string& folderIn) {
    std::error_code ec;
    std::filesystem::create_directories(folderIn, ec);
    const std::string folder = std::filesystem::absolute(folderIn, ec).lexically_normal().string();
    playscript::Runner runner(s.host());
    for (const Step& step : kSteps) {
        std::string failure;
        runText(runner, step.before, folder, failure);
        std::string scene = playscript::sceneClass(playscript::scriptRoot());
        if (*step.scene && scene != step.scene) {
            if (!*step.open) {
                std::cerr << "demo: skipped " << step.title << " (needs " << step.scene
                          << ", the game shows " << scene << ")\n";
                continue;
            }
            if (!runText(runner, std::string("open ") + step.open, folder, failure)) {
                std::cerr << "demo: skipped " << step.title << " (" << failure << ")\n";
                continue;
            }
        }
        if (!runText(runner, step.lines, folder, failure))
            std::cerr << "demo: " << step.title << " stopped early (" << failure << ")\n";
    }
    std::string error;
    s.writeDump(error);
    std::cout << "purrel: demo screenshots in " << folder << "\n";
    return 0;
}
