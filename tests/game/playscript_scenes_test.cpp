// The words a play script's `open` takes: wrong ones are refused with a message that says what
// is wanted, before any scene is built.
#include <gtest/gtest.h>

#include "ScriptScenes.h"

TEST(ScriptScenes, WrongWordsAreRefusedWithTheUsage) {
    struct Case {
        std::vector<std::string> words;
        const char* says;
    } cases[] = {
        {{}, "open what?"},
        {{"garden"}, "unknown scene \"garden\""},
        {{"title", "now"}, "usage: open title"},
        {{"select"}, "usage: open select TAB"},
        {{"select", "2"}, "TAB is 0 for normal stages, 1 for special ones"},
        {{"diary", "x"}, "is not a whole number"},
        {{"stage", "0"}, "N is 1..20, or -1..-5"},
        {{"stage", "21"}, "N is 1..20, or -1..-5"},
        {{"stage", "-6"}, "N is 1..20, or -1..-5"},
        {{"result", "3"}, "usage: open result N first|repeat"},
        {{"result", "3", "again"}, "usage: open result N first|repeat"},
        {{"result", "25", "first"}, "N is 1..20"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(openSceneForScript(c.words, error), nullptr);
        EXPECT_NE(error.find(c.says), std::string::npos)
            << "\"" << error << "\" lacks \"" << c.says << "\"";
    }
    EXPECT_NE(scriptSceneForms().find("result N first|repeat"), std::string::npos);
}
