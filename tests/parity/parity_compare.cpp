// Compares two folders of screenshots of the same frames, one drawn by the software backend and
// one by the GL backend: prints a line per picture (share of pixels more than 8/255 off, the
// largest difference and where) and fails when a picture is missing or beyond kParityShare.
//   parity_compare SOFTWARE_DIR GL_DIR
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "backend/Parity.h"
#include "sdl/SdlImage.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: parity_compare SOFTWARE_DIR GL_DIR\n");
        return 2;
    }
    std::vector<fs::path> shots;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(argv[1], ec))
        if (e.path().extension() == ".png") shots.push_back(e.path().filename());
    std::sort(shots.begin(), shots.end());
    if (shots.empty()) {
        std::fprintf(stderr, "parity_compare: no pictures in %s\n", argv[1]);
        return 1;
    }
    int bad = 0;
    double worstShare = 0;
    std::string worstName;
    for (const fs::path& name : shots) {
        engine::Image sw, gl;
        if (!backends::decodeImageFile((fs::path(argv[1]) / name).string(), sw) ||
            !backends::decodeImageFile((fs::path(argv[2]) / name).string(), gl)) {
            std::printf("%-24s missing or unreadable\n", name.c_str());
            ++bad;
            continue;
        }
        backendtest::Parity p = backendtest::parity(gl, sw);
        const bool ok = p.share <= backendtest::kParityShare;
        std::printf("%-24s %6.3f%% > 8/255   worst %3d at %4d,%4d%s\n", name.c_str(), 100 * p.share,
                    p.worst, p.worstX, p.worstY, ok ? "" : "   TOO FAR APART");
        if (!ok) ++bad;
        if (p.share >= worstShare) worstShare = p.share, worstName = name.string();
    }
    std::printf("%zu pictures, %d beyond %.1f%%; furthest apart: %s (%.3f%%)\n", shots.size(), bad,
                100 * backendtest::kParityShare, worstName.c_str(), 100 * worstShare);
    return bad ? 1 : 0;
}
