#pragma once
// How far two pictures of the same frame drawn by different backends are apart: the share of
// pixels with a channel more than 8/255 off, and the largest difference anywhere. Used by the
// backend tests and by the screen comparison (tests/parity).
#include <algorithm>
#include <cstdlib>

#include "engine/Backend.h"

namespace backendtest {

struct Parity {
    double share = 0;  // 0..1
    int worst = 0;
    int worstX = -1, worstY = -1;
};

/// The GL backend's pictures agree with the software backend's when at most this share of
/// pixels is more than 8/255 off. What remains is filtering at edges: the software backend
/// samples arbitrary triangles at the nearest texel and copies turned pictures with its own
/// smoothing, GL filters everything bilinearly; an outline that lands half a pixel apart
/// differs a lot in one pixel, so the largest difference is reported, not bounded.
constexpr double kParityShare = 0.01;

inline Parity parity(const engine::Image& a, const engine::Image& b) {
    Parity p;
    if (a.width != b.width || a.height != b.height || !a.width || !a.height) {
        p.share = 1;
        p.worst = 255;
        return p;
    }
    long off = 0;
    const size_t n = size_t(a.width) * a.height;
    for (size_t i = 0; i < n; ++i) {
        const uint8_t *pa = &a.rgba[i * 4], *pb = &b.rgba[i * 4];
        int dist = 0;
        for (int c = 0; c < 4; ++c) dist = std::max(dist, std::abs(pa[c] - pb[c]));
        if (dist > p.worst)
            p.worst = dist, p.worstX = int(i % a.width), p.worstY = int(i / a.width);
        off += dist > 8;
    }
    p.share = double(off) / double(n);
    return p;
}

}  // namespace backendtest
