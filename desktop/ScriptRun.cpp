// Running a play-script file.
#include <iostream>

#include "Runs.h"
#include "Session.h"
#include "script/Command.h"
#include "script/Runner.h"

int runScriptFile(Session& s, const std::string& path) {
    std::string text, why;
    if (!playscript::readScriptFile(path, text, why)) {
        std::cerr << path << ":0: " << why << "\n";
        return 1;
    }
    playscript::Script script = playscript::parseScript(text, path);
    playscript::Runner runner(s.host());
    bool ok = runner.run(script, std::cerr);
    std::string error;
    // The dump is written after a failed run too, so that its tree can be examined; a dump that
    // cannot be written makes the exit code 1.
    if (!s.writeDump(error)) {
        std::cerr << "purrel: " << error << "\n";
        ok = false;
    }
    if (ok) std::cout << path << ": all " << script.commands.size() << " commands held\n";
    return ok ? 0 : 1;
}
