/*
 * Turns the words after "open" in a play script into a scene. A table pairs each scene name with a
 * description of its arguments and a factory, and that description drives the word count, the
 * range checks and the usage text. Words are checked completely before a factory runs, so a bad
 * command builds nothing.
 */
#include "ScriptScenes.h"

#include <charconv>
#include <functional>

#include "CatDiary.h"
#include "OpeningAnimeScene.h"
#include "ResultScene.h"
#include "Stage.h"
#include "StageChoise.h"
#include "TopScene.h"

namespace {

struct Args {
    int number = 0;      // TAB or N
    bool first = false;  // result: first clear
};

using Factory = std::function<engine::Scene*(const Args&, std::string& error)>;

// For an entry whose scene is still to be written.
[[maybe_unused]] engine::Scene* notBuiltYet(const char* name, std::string& error) {
    error = std::string("scene not built yet: ") + name;
    return nullptr;
}

// One line a scene: the name after "open", what follows it, and the factory call.
struct Entry {
    const char* name;
    // Compared literally in openSceneForScript(), so a new form of arguments needs its own
    // handling there as well as a table row.
    const char* args;  // "", "TAB", "N", "N first|repeat"
    Factory make;
};

const Entry kScenes[] = {
    {"title", "", [](const Args&, std::string&) { return TopScene::scene(); }},
    {"select", "TAB", [](const Args& a, std::string&) { return StageChoise::scene(a.number, 0); }},
    {"diary", "TAB", [](const Args& a, std::string&) { return CatDiary::scene(a.number, 1); }},
    {"stage", "N", [](const Args& a, std::string&) { return Stage::scene(a.number); }},
    {"opening", "", [](const Args&, std::string&) { return OpeningAnimeScene::scene(); }},
    {"result", "N first|repeat",
     [](const Args& a, std::string&) { return ResultScene::scene(a.number, a.first); }},
};

// The end pointer must reach the end of the word: "12a" parses as 12 but stops at the "a" and is
// refused. A leading "+", a space or a value too large for int also fails. On failure `out` may
// already have been changed.
bool readInt(const std::string& s, int& out) {
    auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    return !s.empty() && r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Zero falls between the two ranges and is refused.
bool validStage(int n) {
    return (n >= 1 && n <= 20) || (n >= -5 && n <= -1);
}

}  // namespace

std::string scriptSceneForms() {
    std::string s;
    for (const Entry& e : kScenes) {
        if (!s.empty()) s += " | ";
        s += e.name;
        if (*e.args) s += std::string(" ") + e.args;
    }
    return s;
}

engine::Scene* openSceneForScript(const std::vector<std::string>& words, std::string& error) {
    error.clear();
    if (words.empty()) {
        error = "open what? " + scriptSceneForms();
        return nullptr;
    }
    for (const Entry& e : kScenes) {
        if (words[0] != e.name) continue;
        const std::string args = e.args;
        const std::string usage =
            std::string("usage: open ") + e.name + (args.empty() ? "" : " " + args);
        Args a;
        // Counts the scene name too: "title" wants 1 word, "stage 3" wants 2 and "result 3 first"
        // wants 3. Extra words are refused as well as missing ones.
        size_t want = args.empty() ? 1 : args == "N first|repeat" ? 3 : 2;
        if (words.size() != want) {
            error = usage;
            return nullptr;
        }
        if (want >= 2) {
            if (!readInt(words[1], a.number)) {
                error = usage + " (\"" + words[1] + "\" is not a whole number)";
                return nullptr;
            }
            if (args == "TAB" && a.number != 0 && a.number != 1) {
                error = usage + " (TAB is 0 for normal stages, 1 for special ones)";
                return nullptr;
            }
            // The first letter covers both "N" and "N first|repeat", so stage and result share
            // this range check. Indexing is fine because `args` is not empty once `want` is 2 or
            // more.
            if (args[0] == 'N' && !validStage(a.number)) {
                error = usage + " (N is 1..20, or -1..-5 for the special stages)";
                return nullptr;
            }
        }
        if (want == 3) {
            if (words[2] != "first" && words[2] != "repeat") {
                error = usage;
                return nullptr;
            }
            a.first = words[2] == "first";
        }
        engine::Scene* scene = e.make(a, error);
        // A factory's own message is kept; the general one only fills in when it returned null
        // without a reason, so a null result always carries an error.
        if (!scene && error.empty())
            error = std::string("the ") + e.name + " scene could not be built";
        return scene;
    }
    error = "unknown scene \"" + words[0] + "\"; known: " + scriptSceneForms();
    return nullptr;
}
