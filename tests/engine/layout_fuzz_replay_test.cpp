// The fuzz target's seed corpus and a few hundred mutated copies of it, replayed through the
// parser and the reader in the normal test run: nothing may crash, hang, leak or fail silently.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "LayoutFixture.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/LayoutParser.h"

using namespace engine;

namespace {

// Seed files are read from the source tree, damaged at random and fed to the layout parser and
// then to the reader that builds nodes from them. One test parses the seeds unchanged against a
// list of those meant to fail. The other builds 600 mutants, each from one to three stacked
// mutations, runs the timelines of the accepted ones and checks that each refused one leaves a
// message and a log line. One generator with a fixed seed feeds all mutations in sequence, so a
// change to a single mutation alters all the mutants after it.
struct Seed {
    std::string name, text;
};

std::vector<Seed> corpus() {
    std::vector<Seed> seeds;
    std::filesystem::path dir =
        std::filesystem::path(PURREL_SOURCE_DIR) / "tools/layoutcheck/fuzz/corpus";
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        // Binary mode keeps line endings and odd bytes exactly as they are in the file.
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        seeds.push_back({e.path().filename().string(), ss.str()});
    }
    // A directory is iterated in no particular order. Sorting ties each mutant number to the same
    // seed on every machine.
    std::sort(seeds.begin(), seeds.end(),
              [](const Seed& a, const Seed& b) { return a.name < b.name; });
    return seeds;
}

std::vector<std::string> splitLines(const std::string& s) {
    std::vector<std::string> out;
    std::stringstream ss(s);
    // A final newline yields no empty last entry, and a last line without a newline is still
    // returned.
    for (std::string l; std::getline(ss, l);) out.push_back(l);
    return out;
}

std::string joinLines(const std::vector<std::string>& v) {
    std::string s;
    // Every line gets a newline, so splitting and joining "a\nb" gives "a\nb\n": the line
    // mutations also complete an unfinished last line.
    for (const std::string& l : v) s += l + "\n";
    return s;
}

// One random change of the kinds that break parsers: bytes, lines, indentation, numbers, cuts.
std::string mutate(const std::string& in, std::mt19937& rng) {
    // Gives an index from 0 to n - 1, and 0 for n = 0, where the modulo would divide by zero.
    // Callers that index with it check for empty input themselves.
    auto pick = [&](size_t n) { return n ? size_t(rng() % n) : 0; };
    std::string s = in;
    switch (rng() % 9) {
        case 0:  // flip a byte
            if (!s.empty()) s[pick(s.size())] ^= char(1 << (rng() % 8));
            break;
        case 1:  // insert a random byte
            // The + 1 makes the end of the text a possible place too, which also keeps this valid
            // for an empty text.
            s.insert(s.begin() + long(pick(s.size() + 1)), char(rng() % 256));
            break;
        case 2:  // cut the file short
            s.resize(pick(s.size() + 1));
            break;
        case 3: {  // delete a range
            size_t at = pick(s.size() + 1);
            // Removes 0 to 31 bytes. erase() stops at the end of the string and accepts a start
            // equal to its size.
            s.erase(at, pick(32));
            break;
        }
        case 4: {  // duplicate a line
            auto lines = splitLines(s);
            if (!lines.empty()) {
                size_t i = pick(lines.size());
                lines.insert(lines.begin() + long(i), lines[i]);
            }
            s = joinLines(lines);
            break;
        }
        case 5: {  // swap two lines
            auto lines = splitLines(s);
            // Both picks may name the same line, in which case the text stays as it was.
            if (lines.size() > 1) std::swap(lines[pick(lines.size())], lines[pick(lines.size())]);
            s = joinLines(lines);
            break;
        }
        case 6: {  // re-indent a line
            auto lines = splitLines(s);
            // Adds 0 to 8 characters in front: spaces three times out of four, otherwise tabs.
            if (!lines.empty())
                lines[pick(lines.size())].insert(0, std::string(pick(9), rng() % 4 ? ' ' : '\t'));
            s = joinLines(lines);
            break;
        }
        case 7: {  // replace a number by an extreme one
            static const char* extremes[] = {"1e308",      "-99999999999999999999",
                                             "nan",        "inf",
                                             "4294967296", "100001",
                                             "-0",         "0x10",
                                             "1.",         ".5",
                                             "%",          "50%%",
                                             "999999f"};
            // Searches from a random place to the end, so a text with no digit after that place is
            // left alone.
            size_t at = s.find_first_of("0123456789", pick(s.size()));
            if (at != std::string::npos) {
                // Only digits and dots are replaced, so signs and suffixes survive and make
                // further odd forms: "15f" can become "50%%f" and "-8" can become "-1e308".
                size_t end = s.find_first_not_of("0123456789.", at);
                s.replace(at, (end == std::string::npos ? s.size() : end) - at,
                          extremes[pick(std::size(extremes))]);
            }
            break;
        }
        case 8: {  // nest a line deeply
            auto lines = splitLines(s);
            std::string deep;
            for (int i = 0; i < int(pick(80)); ++i) deep += std::string(size_t(i), ' ') + "node\n";
            // The whole staircase of nodes goes in as one entry, each node indented one space more
            // than the one before, at any place including the end.
            lines.insert(lines.begin() + long(pick(lines.size() + 1)), deep);
            s = joinLines(lines);
            break;
        }
    }
    return s;
}

// Stands in for the room classes that layouts name. It says yes to each member and answers each
// selector with a callback that does nothing, so a renamed member or selector is no reason for it
// to object.
class AnyRoom : public Layer, public MemberAssigner, public SelectorResolver {
  public:
    static AnyRoom* create() { return make<AnyRoom>(); }
    bool onAssignMember(Ref*, const char*, Node*) override { return true; }
    MenuCallback onResolveMenuSelector(Ref*, const char*) override {
        return [](Ref*) {};
    }
    ControlCallback onResolveControlSelector(Ref*, const char*) override {
        return [](Ref*) {};
    }
};

}  // namespace

TEST(LayoutFuzzReplay, SeedCorpusParsesAsExpected) {
    // The seeds that show broken text on purpose; every other seed is a valid file.
    const std::set<std::string> broken = {"deep.layout", "indent.layout", "numbers.layout",
                                          "twoautoplay.layout", "unterminated.layout"};
    std::vector<Seed> seeds = corpus();
    // An empty or misplaced corpus directory would otherwise let the loop pass without checking
    // anything.
    ASSERT_GE(seeds.size(), 8u);
    for (const Seed& s : seeds) {
        layout::Document d;
        layout::ParseError e;
        bool ok = layout::parseLayout(s.text, d, e);
        // Works both ways: a listed seed that parses fails the test just like an unlisted one that
        // does not. A new seed with broken text has to be added to the list.
        EXPECT_EQ(ok, !broken.count(s.name)) << s.name << ": line " << e.line << ": " << e.what;
        if (!ok) {
            EXPECT_FALSE(e.what.empty()) << s.name;
        }
    }
}

class LayoutFuzzReplayReader : public enginetest::LayoutTest {};

TEST_F(LayoutFuzzReplayReader, MutatedCorpusIsReadOrRefusedCleanly) {
    writeAtlas("ccbResources/default.plist", "default.png",
               {"room_a_catdoor1.png", "room_a_key1.png", "ui/clear.png", "ui/clear_on.png",
                "cat1.png", "cat2.png"});
    writeFile("ccbResources/bg/room_a.png", "picture");
    // The reader is given a pointer to this library. Declared first, it is destroyed after the
    // reader.
    LoaderLibrary lib;
    lib.registerClass<AnyRoom>("Trick3A");
    lib.registerClass<AnyRoom>("Trick1A");
    RefPtr<LayoutReader> reader = LayoutReader::create(&lib);
    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/default.plist");
    TextureCache::instance().addImage("ccbResources/bg/room_a.png");

    std::vector<Seed> seeds = corpus();
    ASSERT_FALSE(seeds.empty());
    std::mt19937 rng(20261223);
    int accepted = 0, refused = 0;
    for (int i = 0; i < 600; ++i) {
        const Seed& seed = seeds[size_t(i) % seeds.size()];
        std::string text = seed.text;
        for (int m = 0, n = 1 + int(rng() % 3); m < n; ++m) text = mutate(text, rng);

        layout::Document d;
        layout::ParseError e;
        bool parsed = layout::parseLayout(text, d, e);
        if (!parsed) {
            ASSERT_FALSE(e.what.empty()) << "mutant " << i << " of " << seed.name;
            // A text with n newlines has at most n + 1 lines, so an error may not point past the
            // end of the file.
            ASSERT_LE(e.line, int(std::count(text.begin(), text.end(), '\n')) + 1);
        }

        std::string name = "mutant" + std::to_string(i);
        // With an empty log and a name of its own for each mutant, the last line and the message
        // prefix checked below can only belong to this one.
        Log::instance().clear();
        Node* root = reader->readNodeGraphFromString(text, name);
        if (root) {
            ++accepted;
            // The reader may not accept what the parser refuses. The reverse is allowed, since
            // text that parses can still be refused when the nodes are built.
            EXPECT_TRUE(parsed) << name;
            EXPECT_EQ(reader->lastError(), "");
            // Run whatever timelines it has for a moment.
            if (AnimationManager* a = reader->getAnimationManager())
                for (const std::string& t : a->timelineNames()) {
                    a->runAnimationsForSequenceNamed(t);
                    a->tick(0.5f);
                    // After an ordinary step, one enormous step checks that a timeline copes with
                    // a jump far ahead.
                    a->tick(5000.0f);
                }
        } else {
            ++refused;
            // rfind() with start position 0 can match only at the beginning, so this tests for the
            // prefix.
            ASSERT_EQ(reader->lastError().rfind("layout " + name, 0), 0u) << reader->lastError();
            ASSERT_FALSE(Log::instance().lines().empty());
            EXPECT_EQ(Log::instance().lines().back(), reader->lastError());
        }
        // Releases the autoreleased objects of this mutant before the next one, so 600 graphs do
        // not pile up. root must not be used after this.
        AutoreleasePool::instance().drain();
    }
    // The mutations must reach both sides, or the replay proves little.
    EXPECT_GT(accepted, 30);
    EXPECT_GT(refused, 30);
}
