// The purrel executable's command line: the window's status line is off unless asked for, and
// the help names the keys that work the window.
#include "Options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Puts the program name first, as in a real argv. The pointers are taken after the insert, which
// may move the strings, and they point into this function's own copy of args, so they end with the
// call.
bool parse(std::vector<std::string> args, Options& o, std::string& error) {
    args.insert(args.begin(), "purrel");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    return parseOptions(int(argv.size()), argv.data(), o, error);
}

}  // namespace

TEST(Options, StatusLineIsHiddenUnlessAskedFor) {
    struct Case {
        std::vector<std::string> args;
        bool statusLine;
    };
    const Case cases[] = {
        {{}, false},
        {{"--size", "320x568", "--seed", "4"}, false},
        {{"--status-line"}, true},
        {{"--size", "768x1024", "--status-line", "--verbose"}, true},
    };
    for (const Case& c : cases) {
        // Fresh options for each case, so a false result comes from the default and not from an
        // earlier parse.
        Options o;
        std::string error;
        ASSERT_TRUE(parse(c.args, o, error)) << error;
        EXPECT_EQ(o.statusLine, c.statusLine) << ::testing::PrintToString(c.args);
    }
    Options o;
    std::string error;
    // The switch takes no value: the form with "=on" is refused, and the message must quote the
    // argument as typed.
    EXPECT_FALSE(parse({"--status-line=on"}, o, error));
    EXPECT_NE(error.find("--status-line=on"), std::string::npos) << error;
}

TEST(Options, HelpExplainsTheWindowKeysAndTheStatusLine) {
    const std::string help = usageText();
    // Plain substring search, so a word counts wherever it stands in the help.
    for (const char* needle : {"--status-line", "F3", "status line", "arrow", "tilt", "Left/Right",
                               "Down", "Up arrow", "F11", "F12", "Escape"})
        EXPECT_NE(help.find(needle), std::string::npos) << "the help does not name " << needle;
}
