// The built resource tree holds everything the game asks for by name: pictures at the sizes the
// layouts rely on, atlas frames in the atlases the code loads them from, and sounds that decode.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/Plist.h"

namespace fs = std::filesystem;

namespace {

// Both paths come from macros the build must define. Built resources are checked under the first;
// code, layouts and the hint file are read under the second.
const fs::path kTree = PURREL_RESOURCES;
const fs::path kSource = PURREL_SOURCE_DIR;

// Binary mode keeps the bytes as they are, which the file comparisons rely on. A file that cannot
// be opened reads as an empty string.
std::string readFile(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// Pixel size from a PNG header; {0,0} when the file is not a PNG.
std::pair<int, int> pngSize(const fs::path& p) {
    std::string b = readFile(p);
    // The size fields end at byte 24, so shorter files are turned away before they are indexed.
    // The signature's first byte is not text, so the comparison starts at index 1.
    if (b.size() < 24 || b.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](size_t i) {
        // PNG stores numbers with the high byte first: bytes 0, 0, 2, 128 give 2 * 256 + 128 =
        // 640. Without the unsigned casts a byte of 128 or more could turn negative and spoil the
        // higher bits.
        return int((unsigned char)b[i] << 24 | (unsigned char)b[i + 1] << 16 |
                   (unsigned char)b[i + 2] << 8 | (unsigned char)b[i + 3]);
    };
    // Eight signature bytes, a four-byte length and the four letters IHDR come before the width,
    // hence 16.
    return {be(16), be(20)};
}

// fmt needs exactly one int conversion: icon_cat%02d.png with 7 gives icon_cat07.png. Results
// longer than 255 characters are cut.
std::string format(const std::string& fmt, int n) {
    char buf[256];
    std::snprintf(buf, sizeof buf, fmt.c_str(), n);
    return buf;
}

struct Rect {
    float x, y, w, h;
};

// The texture path is only worked out when this is filled; whether the file exists is left to
// AtlasFramesFitTheirTextures.
struct Atlas {
    fs::path texture;
    std::map<std::string, Rect> frames;
};

// Every atlas plist in the tree, by its path relative to the tree.
const std::map<std::string, Atlas>& atlases() {
    // Built on the first call and shared by the tests, so the tree is walked and its plists parsed
    // once per run.
    static const std::map<std::string, Atlas> all = [] {
        std::map<std::string, Atlas> out;
        // A missing tree gives an empty map in place of an exception, and the tests that need
        // atlases then fail with their own messages.
        if (!fs::is_directory(kTree)) return out;
        for (auto& de : fs::recursive_directory_iterator(kTree)) {
            if (de.path().extension() != ".plist") continue;
            auto doc = engine::PlistValue::parse(readFile(de.path()));
            if (!doc || !(*doc)["frames"].isDict()) continue;
            Atlas a;
            // The texture lies next to its plist; without a name in the metadata, comm.plist is
            // paired with comm.png.
            std::string tex = (*doc)["metadata"]["textureFileName"].asString();
            a.texture =
                de.path().parent_path() / (tex.empty() ? de.path().stem().string() + ".png" : tex);
            for (auto& [name, v] : (*doc)["frames"].dict()) {
                // Zeroed first, so a rectangle the parser leaves unfilled has no area and fails
                // the fit test.
                Rect r{};
                engine::parsePlistRect(v["frame"].asString(), r.x, r.y, r.w, r.h);
                a.frames[name] = r;
            }
            // Keys use forward slashes on every platform, so the tests can look them up as
            // literals such as ccbResources/comm.plist.
            out[de.path().lexically_relative(kTree).generic_string()] = a;
        }
        return out;
    }();
    return all;
}

bool frameAnywhere(const std::string& name) {
    for (auto& [path, a] : atlases())
        if (a.frames.count(name)) return true;
    return false;
}

// Both ends count: range(1, 5) gives 1 to 5. If from is greater than to, the list is empty.
std::vector<int> range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

}  // namespace

TEST(ResourceTree, PicturesExistAtTheirSizes) {
    struct Family {
        std::string pattern;       // printf pattern, or a plain path
        std::vector<int> numbers;  // empty for a plain path
        int width, height;         // pixels
    };
    const std::vector<Family> families = {
        {"Default-568h@2x.png", {}, 640, 1136},
        {"ccbResources/item/thumb/noitem.png", {}, 240, 240},
        {"ccbResources/item/thumb/sam_catkey.png", {}, 240, 240},
        {"ccbResources/item/thumb/sam_driver.png", {}, 240, 240},
        {"ccbResources/item/thumb/sam_boxkey.png", {}, 240, 240},
        {"ccbResources/item/thumb/sam_kubiwa.png", {}, 240, 240},
        {"ccbResources/item/thumb/sam_fish.png", {}, 240, 240},
        {"ccbResources/item/thumb/sam_kirihuki.png", {}, 240, 240},
        {"ccbResources/item/thumb/sam_kinoko.png", {}, 240, 240},
        {"ccbResources/item/thumb/sam_star.png", {}, 240, 240},
        {"ccbResources/item/thumb/sam_bone.png", {}, 240, 240},
        {"ccbResources/item/thumb/sam_match.png", {}, 240, 240},
        {"ccbResources/item/text_uma.png", {}, 600, 220},
        {"ccbResources/cat/cat_%d.png", range(1, 20), 560, 560},
        {"ccbResources/cat/cat_sp%d.png", range(1, 5), 560, 560},
        {"ccbResources/cat/icon/icon_cat%02d.png", range(1, 20), 204, 202},
        {"ccbResources/cat/icon/icon_catsp%02d.png", range(1, 5), 204, 202},
        {"ccbResources/cat/diary/diary_cat%d.png", range(1, 20), 960, 1320},
        {"ccbResources/cat/diary/diary_catsp%d.png", range(1, 5), 960, 1320},
        // each stage's rooms: the backgrounds as tall as the shared ones, the window its frame's
        // size
        {"ccbResources/room/stage/a_%02d.png", range(1, 20), 1280, 2800},
        {"ccbResources/room/stage/b_%02d.png", range(1, 20), 1280, 2800},
        {"ccbResources/room/stage/window_%02d.png", range(1, 20), 440, 480},
        {"ccbResources/room/stage/a_sp%d.png", range(1, 5), 1280, 2800},
        {"ccbResources/room/stage/b_sp%d.png", range(1, 5), 1280, 2800},
        {"ccbResources/room/stage/window_sp%d.png", range(1, 5), 440, 480},
        // their close-ups' wall and floor, drawn at half size (shown at twice that)
        {"ccbResources/room/stage/zoom_wall_%02d.png", range(1, 20), 640, 1200},
        {"ccbResources/room/stage/zoom_floor_%02d.png", range(1, 20), 640, 380},
        {"ccbResources/room/stage/zoom_wall_sp%d.png", range(1, 5), 640, 1200},
        {"ccbResources/room/stage/zoom_floor_sp%d.png", range(1, 5), 640, 380},
        // close-ups' own backdrops, also at half size
        {"ccbResources/closeup/closeup_door_02.png", {}, 640, 1400},
        {"ccbResources/closeup/closeup_arch_09.png", {}, 440, 460},
        {"ccbResources/closeup/closeup_pipebox_sp4.png", {}, 640, 560},
        {"ccbResources/closeup/closeup_corner_11.png", {}, 640, 1400},
        {"ccbResources/closeup/closeup_panel_13.png", {}, 640, 1400},
        {"ccbResources/closeup/closeup_clock_15.png", {}, 640, 1400},
        {"ccbResources/closeup/closeup_niche_16.png", {}, 640, 1400},
        {"ccbResources/closeup/closeup_doorframe_06.png", {}, 640, 1400},
        {"ccbResources/closeup/closeup_poster_board.png", {}, 640, 1400},
        {"ccbResources/closeup/closeup_photo_sp1.png", {}, 640, 1400},
        {"ccbResources/closeup/closeup_chart_sp1.png", {}, 640, 1400},
        {"ccbResources/closeup/closeup_board_sp2.png", {}, 640, 1400},
        {"ccbResources/closeup/closeup_window_sp3_day.png", {}, 640, 1400},
        {"ccbResources/closeup/closeup_window_sp3_night.png", {}, 640, 1400},
        // the cat door of the symbol locks in each stage's doorway
        {"ccbResources/closeup/closeup_doorway_%02d.png", {7, 8, 15, 18, 20}, 640, 1400},
        {"ccbResources/closeup/closeup_doorway_sp%d.png", {1, 2, 3, 5}, 640, 1400},
    };
    for (const auto& f : families) {
        std::vector<std::string> paths;
        if (f.numbers.empty()) paths.push_back(f.pattern);
        for (int n : f.numbers) paths.push_back(format(f.pattern, n));
        for (const auto& p : paths) {
            // A missing file gives 0 by 0 and the loop goes on, so one run names each picture that
            // is wrong.
            auto [w, h] = pngSize(kTree / p);
            EXPECT_EQ(w, f.width) << p << " (missing or not a PNG when 0)";
            EXPECT_EQ(h, f.height) << p;
        }
    }
}

// Each stage has its own cat: no two stage pictures, icons or diary pages are the same file.
TEST(ResourceTree, EveryStageHasItsOwnCat) {
    for (const char* dir :
         {"ccbResources/cat", "ccbResources/cat/icon", "ccbResources/cat/diary"}) {
        // Keyed by whole contents, so emplace refuses a second identical picture and still points
        // to the first file for the message.
        std::map<std::string, std::string> seen;  // contents -> file
        // The walk does not enter subfolders, so each folder is compared only with itself and
        // icons are not counted among the cats.
        for (auto& de : fs::directory_iterator(kTree / dir)) {
            if (!de.is_regular_file() || de.path().extension() != ".png") continue;
            auto [it, fresh] = seen.emplace(readFile(de.path()), de.path().filename().string());
            EXPECT_TRUE(fresh) << dir << ": " << de.path().filename() << " is the same picture as "
                               << it->second;
        }
        // Twenty numbered stages plus five special ones make 25. seen counts distinct pictures, so
        // a duplicate cannot fill a gap; extra ones are allowed.
        EXPECT_GE(seen.size(), 25u) << dir;
    }
}

TEST(ResourceTree, SharedScreensFindTheirFrames) {
    // Each frame is looked up in its own atlas, so one that moved to another atlas fails here
    // although frameAnywhere would still find it.
    std::map<std::string, std::vector<std::string>> wanted = {
        {"ccbResources/default.plist",
         {"room_a_key1.png", "room_a_key2.png", "room_a_catdoor2.png", "room_c_key2.png",
          "ui/hand.png", "cat.png", "action.png", "light_off.png", "a_boom.png", "ui/item_on.png"}},
        {"ccbResources/comm.plist", {"title.png", "point.png", "select.png"}},
        {"ccbResources/other/result.plist", {"result_text2.png"}},
        {"ccbResources/other/choiseComm.plist",
         {"tab_normal_on.png", "tab_normal_off.png", "tab_special_on.png", "tab_special_off.png",
          "arrow_1.png", "arrow_2.png"}},
        {"ccbResources/other/stageChoise.plist",
         {"stage_icon.png", "stage_lock.png", "lockcover.png", "select_text.png",
          "select_title.png", "select_dialog.png", "select_dialogtext.png", "select_ok_off.png",
          "select_ok_on.png", "select_no_off.png", "select_no_on.png"}},
        {"ccbResources/other/catDiary.plist",
         {"diary_icon.png", "icon_cat00.png", "diary_text.png", "diary_title.png",
          "diary_dialog.png", "diary_close.png"}},
    };
    for (int d = 0; d <= 9; ++d) {
        wanted["ccbResources/comm.plist"].push_back(format("num/%d.png", d));
        for (const char* atlas :
             {"ccbResources/other/stageChoise.plist", "ccbResources/other/catDiary.plist"}) {
            wanted[atlas].push_back(format("no%d.png", d));
            wanted[atlas].push_back(format("sp%d.png", d));
        }
    }
    for (int h = 1; h <= 4; ++h)
        wanted["ccbResources/other/result.plist"].push_back(format("result_help%d.png", h));

    for (const auto& [atlas, frames] : wanted) {
        auto it = atlases().find(atlas);
        // Fatal, because the iterator is dereferenced right after; the other misses below are only
        // recorded.
        ASSERT_NE(it, atlases().end()) << "no atlas " << atlas;
        EXPECT_EQ(it->second.texture.filename(), fs::path(atlas).stem().string() + ".png")
            << "texture of " << atlas;
        for (const auto& f : frames)
            EXPECT_TRUE(it->second.frames.count(f)) << atlas << " lacks " << f;
    }
}

// Every atlas in the tree, also those other parts of the game add: frames lie inside their
// texture and do not overlap, so no frame shows a piece of its neighbour.
TEST(ResourceTree, AtlasFramesFitTheirTextures) {
    // With no atlases the loops below would check nothing and pass.
    ASSERT_FALSE(atlases().empty()) << "no atlases in " << kTree;
    for (const auto& [path, a] : atlases()) {
        auto [tw, th] = pngSize(a.texture);
        ASSERT_GT(tw, 0) << "texture of " << path << " missing: " << a.texture;
        std::vector<std::pair<std::string, Rect>> list(a.frames.begin(), a.frames.end());
        for (size_t i = 0; i < list.size(); ++i) {
            const Rect& r = list[i].second;
            EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= tw &&
                        r.y + r.h <= th)
                << path << " : " << list[i].first << " lies outside its " << tw << "x" << th
                << " texture";
            // Each pair is compared once, as j starts after i: four frames make six comparisons.
            for (size_t j = i + 1; j < list.size(); ++j) {
                const Rect& o = list[j].second;
                // Two frames are apart if one ends before the other begins on either axis. Shared
                // edges count as apart: a frame over x 0 to 32 and another starting at 32 do not
                // overlap.
                bool apart =
                    r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
                EXPECT_TRUE(apart)
                    << path << ": " << list[i].first << " overlaps " << list[j].first;
            }
        }
    }
}

// Picture names written in the game's code and layout files are frames of some atlas or files
// of the tree. Names with a printf pattern are covered by the tables above.
TEST(ResourceTree, NamesInCodeAndLayoutsResolve) {
    struct Source {
        fs::path dir;
        std::regex pattern;
    };
    // The whole literal must be a picture name. % is not in the character set, so "cat_%d.png"
    // does not match. The re delimiter is needed since the pattern contains a bracket followed by
    // a quote, which would end a plain raw string.
    const std::regex quoted(R"re("([A-Za-z0-9_@/.\-]+\.(?:png|jpg))")re");
    // Layouts may name pictures without quotes. The closing separator is only looked at, not
    // consumed, so that in a.png b.png the space can still open the second match.
    const std::regex bare(R"re((?:^|[\s"])([A-Za-z0-9_@/.\-]+\.(?:png|jpg))(?=$|[\s"#]))re");
    std::vector<Source> sources = {{kSource / "Classes", quoted},
                                   {kSource / "assets" / "layouts", bare}};
    std::set<std::string> missing;
    // Counts the names found, so a wrong folder or a broken pattern does not pass as nothing
    // missing.
    int seen = 0;
    for (const auto& src : sources) {
        if (!fs::is_directory(src.dir)) continue;
        for (auto& de : fs::recursive_directory_iterator(src.dir)) {
            auto ext = de.path().extension();
            if (ext != ".cpp" && ext != ".h" && ext != ".layout") continue;
            std::istringstream in(readFile(de.path()));
            std::string line;
            int lineNo = 0;
            while (std::getline(in, line)) {
                ++lineNo;
                // Text after # in a layout is dropped. Without one, find gives npos and substr
                // keeps the full line.
                if (ext == ".layout") line = line.substr(0, line.find('#'));
                for (std::sregex_iterator m(line.begin(), line.end(), src.pattern), e; m != e;
                     ++m) {
                    std::string name = (*m)[1];
                    ++seen;
                    // Atlas textures are loaded by the plist next to them.
                    if (frameAnywhere(name) || fs::is_regular_file(kTree / name)) continue;
                    // The file and line are part of the entry, so a name missing in two places is
                    // listed twice, while repeats on one line merge.
                    missing.insert(name + " (" +
                                   de.path().lexically_relative(kSource).generic_string() + ":" +
                                   std::to_string(lineNo) + ")");
                }
            }
        }
    }
    for (const auto& m : missing) ADD_FAILURE() << "no frame or picture named " << m;
    if (seen == 0) FAIL() << "no picture names found in Classes/ or assets/layouts/";
}

TEST(ResourceTree, LayoutsHintsAndFontAreCopied) {
    // file_size throws if the font is absent, which also fails the test; a stub of up to a million
    // bytes fails the comparison.
    EXPECT_GT(fs::file_size(kTree / "fonts" / "NotoSansCJK.ttc"), 1000000u);
    fs::path layouts = kSource / "assets" / "layouts";
    if (fs::is_directory(layouts)) {
        for (auto& de : fs::directory_iterator(layouts)) {
            if (de.path().extension() != ".layout") continue;
            // The .ccbi copy must match its .layout byte for byte: a menu.layout would be compared
            // with ccbi/menu.ccbi. A missing copy reads as empty and so differs from a layout with
            // content.
            EXPECT_EQ(readFile(kTree / "ccbi" / (de.path().stem().string() + ".ccbi")),
                      readFile(de.path()))
                << de.path().filename() << " (stale or missing copy)";
        }
    }
    if (fs::exists(kSource / "assets" / "hint.plist")) {
        EXPECT_EQ(readFile(kTree / "hint.plist"), readFile(kSource / "assets" / "hint.plist"));
    }
}

TEST(ResourceTree, SoundsDecodeWithSaneLengthsAndLevels) {
    struct Sound {
        const char* file;
        double minSeconds, maxSeconds;
    };
    const Sound sounds[] = {
        {"game_lanternhum_5_town22.mp3", 16, 30},
        {"animeBgm.mp3", 12, 30},
        {"clearDoor.mp3", 0.5, 3},
        {"hintSe.mp3", 0.3, 2.5},
        {"ItemGetSe.mp3", 0.2, 1.5},
        {"lightSe.mp3", 0.05, 0.6},
        {"resultSe.mp3", 0.8, 3.5},
        {"roomChange.mp3", 0.1, 1},
        {"rackOpenSe.mp3", 0.2, 1.5},
        {"startSe.mp3", 0.3, 2},
        {"commBtnSe.mp3", 0.05, 0.6},
        {"useKeySe.mp3", 0.2, 1.2},
        {"openDoorSe.mp3", 0.3, 2},
        {"lockSe.mp3", 0.1, 1},
        {"deviceBtnSe.mp3", 0.05, 0.6},
        {"doorSlideSe.mp3", 0.4, 3},
        {"rockSe.mp3", 0.5, 4},
        {"doorMonsterAttack.mp3", 0.3, 2.5},
        {"catVoiceSe.mp3", 0.4, 1.5},
        {"screwSe.mp3", 0.2, 1.5},
        {"explosionSe.mp3", 0.6, 3},
        {"fishSe.mp3", 0.3, 1.5},
        {"kinokoSe.mp3", 0.2, 1.2},
    };
    for (const auto& s : sounds) {
        fs::path p = kTree / "sounds" / s.file;
        ASSERT_TRUE(fs::is_regular_file(p)) << p;
        // Quotes keep paths with spaces together. SoX writes the stat report to stderr, which
        // popen does not capture, hence the redirection; -n discards the audio.
        std::string cmd = std::string("'") + SOX_EXECUTABLE + "' '" + p.string() + "' -n stat 2>&1";
        FILE* pipe = popen(cmd.c_str(), "r");
        ASSERT_NE(pipe, nullptr);
        std::string out;
        char buf[512];
        while (fgets(buf, sizeof buf, pipe)) out += buf;
        int status = pclose(pipe);
        ASSERT_EQ(status, 0) << s.file << " does not decode:\n" << out;
        // Returns the number after the colon that follows key. The key must match SoX's spacing
        // exactly; a report without it gives -1, so a missing length falls below its minimum.
        auto value = [&](const std::string& key) {
            auto at = out.find(key);
            if (at == std::string::npos) return -1.0;
            return std::atof(out.c_str() + out.find(':', at) + 1);
        };
        double length = value("Length (seconds)");
        double peak = value("Maximum amplitude");
        double rms = value("RMS     amplitude");
        EXPECT_GE(length, s.minSeconds) << s.file;
        EXPECT_LE(length, s.maxSeconds) << s.file;
        // Amplitude 1.0 is full scale, so a peak of 0.99 or more counts as clipping.
        EXPECT_LT(peak, 0.99) << s.file << " clips";
        // Effects and music stay within a few dB of each other (about -20 dBFS RMS).
        double db = 20 * std::log10(std::max(rms, 1e-9));
        // An RMS of 0.1 is -20 dB; the limits correspond to about 0.056 and 0.158. Silence is
        // raised to 1e-9, or -180 dB, which avoids log10 of zero and fails here.
        EXPECT_GT(db, -25) << s.file << " is much quieter than the rest";
        EXPECT_LT(db, -16) << s.file << " is much louder than the rest";
    }
}
