// The pictures of the built tree are ready to upload, as the game takes them without looking:
// their clear rim already bled, and beside each one (under half/) its half-size picture, the
// game's own halving of it, bled too. A missing, stale or unbled file here would show as dark
// fringes or a wrong picture on narrow screens only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/TexturePrep.h"
#include "engine/ImageHalving.h"
#include "sdl/SdlImage.h"

namespace fs = std::filesystem;

namespace {

const fs::path kTree = PURREL_RESOURCES;

// Every picture of the tree that the game loads as a texture (the window's icon is not one).
std::vector<fs::path> pictures() {
    std::vector<fs::path> out;
    for (auto& de : fs::recursive_directory_iterator(kTree)) {
        if (!de.is_regular_file()) continue;
        fs::path rel = de.path().lexically_relative(kTree);
        std::string ext = rel.extension().string();
        if (ext != ".png" && ext != ".jpg") continue;
        if (*rel.begin() == "half" || rel == "icon.png") continue;
        out.push_back(rel);
    }
    std::sort(out.begin(), out.end());
    return out;
}

engine::Image decode(const fs::path& p) {
    engine::Image img;
    EXPECT_TRUE(backends::decodeImageFile(p.string(), img)) << p;
    return img;
}

// Mean difference of a channel between two pictures of the same size.
double meanDifference(const engine::Image& a, const engine::Image& b) {
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i) sum += std::abs(a.rgba[i] - b.rgba[i]);
    return a.rgba.empty() ? 0 : sum / double(a.rgba.size());
}

TEST(PreparedPictures, EveryPictureIsBledAndHasItsOwnHalfSize) {
    const auto all = pictures();
    ASSERT_GT(all.size(), 100u) << "no resource tree at " << kTree;
    for (const fs::path& rel : all) {
        SCOPED_TRACE(rel.string());
        const engine::Image full = decode(kTree / rel);
        const fs::path halfPath = kTree / "half" / rel;
        ASSERT_TRUE(fs::exists(halfPath)) << "no half-size picture";
        const engine::Image half = decode(halfPath);
        ASSERT_EQ(half.width, (full.width + 1) / 2);
        ASSERT_EQ(half.height, (full.height + 1) / 2);
        engine::Image expected = engine::halveImage(full);
        backends::bleedEdges(expected);
        if (rel.extension() == ".jpg") {
            // Encoded again, with the losses of JPEG: close, not the same bytes.
            EXPECT_LE(meanDifference(half, expected), 2.0) << "stale half-size picture";
            continue;
        }
        EXPECT_TRUE(half.rgba == expected.rgba) << "stale or unbled half-size picture";
        engine::Image bled = full;
        backends::bleedEdges(bled);
        EXPECT_TRUE(bled.rgba == full.rgba) << "edges not bled";
    }
}

}  // namespace
