#include "common/TexturePrep.h"

#include <algorithm>
#include <cmath>

namespace backends {

engine::Image halveImage(const engine::Image& src) {
    engine::Image dst;
    dst.width = std::max(1, (src.width + 1) / 2);
    dst.height = std::max(1, (src.height + 1) / 2);
    dst.rgba.resize(size_t(dst.width) * dst.height * 4);
    for (int y = 0; y < dst.height; ++y) {
        for (int x = 0; x < dst.width; ++x) {
            unsigned sum[4] = {0, 0, 0, 0}, n = 0;
            for (int dy = 0; dy < 2; ++dy) {
                for (int dx = 0; dx < 2; ++dx) {
                    int sx = std::min(src.width - 1, 2 * x + dx);
                    int sy = std::min(src.height - 1, 2 * y + dy);
                    const uint8_t* p = &src.rgba[(size_t(sy) * src.width + sx) * 4];
                    for (int c = 0; c < 3; ++c) sum[c] += p[c] * p[3];
                    sum[3] += p[3];
                    ++n;
                }
            }
            uint8_t* q = &dst.rgba[(size_t(y) * dst.width + x) * 4];
            for (int c = 0; c < 3; ++c) q[c] = sum[3] ? uint8_t((sum[c] + sum[3] / 2) / sum[3]) : 0;
            q[3] = uint8_t((sum[3] + n / 2) / n);
        }
    }
    return dst;
}

void bleedEdges(engine::Image& img) {
    const int w = img.width, h = img.height;
    // 2: colour settled; 1: filled in this pass; 0: transparent, colour free.
    std::vector<uint8_t> state(size_t(w) * h);
    bool anyClear = false;
    for (size_t i = 0; i < state.size(); ++i) {
        state[i] = img.rgba[i * 4 + 3] ? 2 : 0;
        anyClear |= !state[i];
    }
    for (int pass = 0; pass < 2 && anyClear; ++pass) {
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (state[size_t(y) * w + x]) continue;
                unsigned sum[3] = {0, 0, 0}, n = 0;
                for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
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
    engine::Image level = halveImage(img);
    while (int(out.size()) < kMaxMipLevels) {
        const bool last = std::min(level.width, level.height) < 2 * kMinMipSide;
        out.push_back(level);
        if (last) break;
        level = halveImage(out.back());
    }
    return out;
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
