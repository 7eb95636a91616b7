#include "common/TexturePrep.h"

#include <algorithm>
#include <cmath>

namespace backends {

void bleedEdges(engine::Image& img) {
    const int w = img.width, h = img.height;
    // 2: colour settled; 1: filled in this pass; 0: transparent, colour free.
    std::vector<uint8_t> state(size_t(w) * h);
    bool anyClear = false;
    for (size_t i = 0; i < state.size(); ++i) {
        state[i] = img.rgba[i * 4 + 3] ? 2 : 0;
        anyClear |= !state[i];
    }
    // near[x]: a settled pixel in column x of the three rows around the current one; only the
    // pixels with one in a neighbouring column are looked at closely. Most of a picture's clear
    // area is far from anything settled and costs a few byte tests a pass.
    std::vector<uint8_t> near(size_t(w) + 2);
    for (int pass = 0; pass < 2 && anyClear; ++pass) {
        for (int y = 0; y < h; ++y) {
            const int y0 = std::max(0, y - 1), y1 = std::min(h - 1, y + 1);
            for (int x = 0; x < w; ++x) {
                uint8_t any = 0;
                for (int ny = y0; ny <= y1; ++ny) any |= state[size_t(ny) * w + x] == 2;
                near[size_t(x) + 1] = any;
            }
            for (int x = 0; x < w; ++x) {
                if (state[size_t(y) * w + x] || !(near[x] | near[x + 1] | near[x + 2])) continue;
                unsigned sum[3] = {0, 0, 0}, n = 0;
                for (int ny = y0; ny <= y1; ++ny)
                    for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx) {
                        if (state[size_t(ny) * w + nx] != 2) continue;
                        const uint8_t* c = &img.rgba[(size_t(ny) * w + nx) * 4];
                        sum[0] += c[0], sum[1] += c[1], sum[2] += c[2];
                        ++n;
                    }
                if (!n) continue;
                uint8_t* p = &img.rgba[(size_t(y) * w + x) * 4];
                for (int k = 0; k < 3; ++k) p[k] = uint8_t(sum[k] / n);
                state[size_t(y) * w + x] = 1;
            }
        }
        for (auto& st : state)
            if (st == 1) st = 2;
    }
}

std::vector<engine::Image> smallerLevels(const engine::Image& img) {
    std::vector<engine::Image> out;
    if (std::min(img.width, img.height) < 2 * kMinMipSide) return out;
    engine::Image level = engine::halveImage(img);
    while (int(out.size()) < kMaxMipLevels) {
        const bool last = std::min(level.width, level.height) < 2 * kMinMipSide;
        out.push_back(level);
        if (last) break;
        level = engine::halveImage(out.back());
    }
    return out;
}

int smallerLevelCount(int width, int height) {
    int n = 0;
    for (int side = std::min(width, height); side >= 2 * kMinMipSide && n < kMaxMipLevels;
         side = (side + 1) / 2)
        ++n;
    return n;
}

int levelFor(double texels, double pixels, int levels) {
    if (!(pixels > 0) || !(texels > 0) || levels <= 1) return 0;
    double ratio = std::sqrt(texels / pixels);
    int level = ratio > 1 ? int(std::floor(std::log2(ratio) + 0.3)) : 0;
    return std::clamp(level, 0, levels - 1);
}

float triangleArea2(float x0, float y0, float x1, float y1, float x2, float y2) {
    return std::fabs((x1 - x0) * (y2 - y0) - (x2 - x0) * (y1 - y0));
}

}  // namespace backends
