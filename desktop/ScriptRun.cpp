// Running a play-script file.
#include <fstream>
#include <iostream>
#include <sstream>

#include "Runs.h"
#include "Session.h"
#include "script/Command.h"
#include "script/Runner.h"

int runScriptFile(Session& s, const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::cerr << path << ":0: cannot read the script\n";
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    playscript::Script script = playscript::parseScript(text.str(), path);
    playscript::Runner runner(s.host());
    bool ok = runner.run(script, std::cerr);
    std::string error;
    if (!s.writeDump(error)) {
        std::cerr << "purrel: " << error << "\n";
        ok = false;
    }
    if (ok) std::cout << path << ": all " << script.commands.size() << " commands held\n";
    return ok ? 0 : 1;
}
