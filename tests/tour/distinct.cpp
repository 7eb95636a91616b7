// Tells how far apart pictures are: for every pair of the files given, the share of pixels that
// differ by more than a tolerance in some channel. Fails (exit 1) when any pair shares more than
// the allowed look, naming the closest pairs; a file that cannot be read fails too.
//
//   distinct_check [--min SHARE] [--tol LEVEL] [--backdrop R,G,B] FILE...
//
// SHARE defaults to 0.25, LEVEL to 16 (of 255). Transparent parts are laid on the backdrop
// (default a neutral grey) first, so two pictures on clear canvases compare as they are seen.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/Backend.h"
#include "sdl/SdlImage.h"

namespace {

struct Picture {
    std::string name;
    engine::Image image;
};

void flatten(engine::Image& img, const int backdrop[3]) {
    for (size_t i = 0; i + 3 < img.rgba.size(); i += 4) {
        int a = img.rgba[i + 3];
        for (int c = 0; c < 3; ++c)
            img.rgba[i + c] = uint8_t((img.rgba[i + c] * a + backdrop[c] * (255 - a) + 127) / 255);
        img.rgba[i + 3] = 255;
    }
}

double differingShare(const engine::Image& a, const engine::Image& b, int tol) {
    long differ = 0, total = long(a.width) * a.height;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int d = std::max({std::abs(a.rgba[i] - b.rgba[i]), std::abs(a.rgba[i + 1] - b.rgba[i + 1]),
                          std::abs(a.rgba[i + 2] - b.rgba[i + 2])});
        differ += d > tol;
    }
    return total ? double(differ) / total : 0.0;
}

}  // namespace

int main(int argc, char** argv) {
    double minShare = 0.25;
    int tol = 16;
    int backdrop[3] = {128, 128, 128};
    std::vector<Picture> pictures;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--min" && i + 1 < argc) {
            minShare = std::atof(argv[++i]);
        } else if (arg == "--tol" && i + 1 < argc) {
            tol = std::atoi(argv[++i]);
        } else if (arg == "--backdrop" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%d,%d,%d", &backdrop[0], &backdrop[1], &backdrop[2]) != 3) {
                std::fprintf(stderr, "distinct_check: --backdrop wants R,G,B\n");
                return 2;
            }
        } else {
            Picture p;
            p.name = std::filesystem::path(arg).filename().string();
            if (!backends::decodeImageFile(arg, p.image)) {
                std::fprintf(stderr, "distinct_check: cannot read %s\n", arg.c_str());
                return 1;
            }
            flatten(p.image, backdrop);
            pictures.push_back(std::move(p));
        }
    }
    if (pictures.size() < 2) {
        std::fprintf(stderr, "distinct_check: needs at least two pictures\n");
        return 2;
    }

    struct Pair {
        double share;
        size_t a, b;
    };
    std::vector<Pair> pairs;
    bool ok = true;
    for (size_t i = 0; i < pictures.size(); ++i)
        for (size_t j = i + 1; j < pictures.size(); ++j) {
            const auto &a = pictures[i].image, &b = pictures[j].image;
            if (a.width != b.width || a.height != b.height) {
                std::fprintf(stderr, "distinct_check: %s is %dx%d, %s is %dx%d\n",
                             pictures[i].name.c_str(), a.width, a.height, pictures[j].name.c_str(),
                             b.width, b.height);
                ok = false;
                continue;
            }
            pairs.push_back({differingShare(a, b, tol), i, j});
        }
    std::sort(pairs.begin(), pairs.end(),
              [](const Pair& x, const Pair& y) { return x.share < y.share; });
    int below = 0;
    for (const Pair& p : pairs) below += p.share < minShare;
    std::printf("%zu pictures, %zu pairs, %d below %.0f%% (pixels apart by more than %d)\n",
                pictures.size(), pairs.size(), below, minShare * 100, tol);
    std::printf("closest pairs:\n");
    for (size_t k = 0; k < pairs.size() && (k < 5 || pairs[k].share < minShare); ++k)
        std::printf("  %5.1f%%  %s  %s%s\n", pairs[k].share * 100,
                    pictures[pairs[k].a].name.c_str(), pictures[pairs[k].b].name.c_str(),
                    pairs[k].share < minShare ? "  (too alike)" : "");
    return ok && below == 0 ? 0 : 1;
}
