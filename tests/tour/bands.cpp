// Looks for black bands at the edges of screenshots: rows at the top or bottom, or columns at the
// left or right, that are black from end to end show a part of the screen nothing was drawn on.
// Fails (exit 1) naming each picture and edge; a picture that is black all over fails too, and
// so does one that cannot be read. A folder given stands for every PNG below it.
//
//   band_check [--max PIXELS] FILE|FOLDER...
//
// PIXELS (default 1) is the widest band let pass: a one-pixel seam of rounding is no band.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "sdl/SdlImage.h"

namespace fs = std::filesystem;

namespace {

// Near black: every channel at most this (an undrawn screen is 0,0,0; dark art is not this dark
// along a whole edge).
constexpr int kBlack = 10;

bool black(const engine::Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
    return p[0] <= kBlack && p[1] <= kBlack && p[2] <= kBlack;
}

bool blackRow(const engine::Image& img, int y) {
    for (int x = 0; x < img.width; ++x)
        if (!black(img, x, y)) return false;
    return true;
}

bool blackColumn(const engine::Image& img, int x) {
    for (int y = 0; y < img.height; ++y)
        if (!black(img, x, y)) return false;
    return true;
}

// Lines of the band at one edge: `line(i)` tells whether the i-th line from that edge is black.
template <class Line>
int band(int lines, Line line) {
    int n = 0;
    while (n < lines && line(n)) ++n;
    return n;
}

}  // namespace

int main(int argc, char** argv) {
    int maxBand = 1;
    std::vector<fs::path> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--max" && i + 1 < argc) {
            maxBand = std::atoi(argv[++i]);
        } else if (fs::is_directory(arg)) {
            for (const auto& e : fs::recursive_directory_iterator(arg))
                if (e.path().extension() == ".png") files.push_back(e.path());
        } else {
            files.push_back(arg);
        }
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "band_check: no pictures given\n");
        return 2;
    }
    int bad = 0;
    for (const fs::path& f : files) {
        engine::Image img;
        if (!backends::decodeImageFile(f.string(), img) || img.width <= 0 || img.height <= 0) {
            std::fprintf(stderr, "band_check: cannot read %s\n", f.c_str());
            ++bad;
            continue;
        }
        const int w = img.width, h = img.height;
        const int top = band(h, [&](int i) { return blackRow(img, i); });
        if (top == h) {
            std::printf("%s: black all over\n", f.c_str());
            ++bad;
            continue;
        }
        const struct {
            const char* edge;
            int lines;
        } bands[] = {
            {"top", top},
            {"bottom", band(h, [&](int i) { return blackRow(img, h - 1 - i); })},
            {"left", band(w, [&](int i) { return blackColumn(img, i); })},
            {"right", band(w, [&](int i) { return blackColumn(img, w - 1 - i); })},
        };
        for (const auto& b : bands)
            if (b.lines > maxBand) {
                std::printf("%s: %d black pixels at the %s (of %dx%d)\n", f.c_str(), b.lines,
                            b.edge, w, h);
                ++bad;
            }
    }
    std::printf("%zu pictures, %d black bands\n", files.size(), bad);
    return bad ? 1 : 0;
}
