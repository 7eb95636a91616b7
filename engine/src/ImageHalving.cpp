/*
 * Shrinks an RGBA picture to half size by averaging blocks of 2 by 2 pixels, weighting colours by
 * alpha so that clear pixels do not tint visible edges.
 */
#include "engine/ImageHalving.h"

#include <algorithm>

namespace engine {

Image halveImage(const Image& src) {
    Image dst;
    if (src.width <= 0 || src.height <= 0 ||
        src.rgba.size() < size_t(src.width) * size_t(src.height) * 4)
        return dst;  // not a whole picture: nothing to halve
    // Rounds up, so an odd last column keeps a pixel: width 5 gives 3.
    dst.width = std::max(1, (src.width + 1) / 2);
    dst.height = std::max(1, (src.height + 1) / 2);
    dst.rgba.resize(size_t(dst.width) * dst.height * 4);
    for (int y = 0; y < dst.height; ++y) {
        // At an odd edge the last row is read twice: height 5 with y = 2 uses row 4 for both.
        const int sy0 = std::min(src.height - 1, 2 * y), sy1 = std::min(src.height - 1, 2 * y + 1);
        const uint8_t* row0 = &src.rgba[size_t(sy0) * src.width * 4];
        const uint8_t* row1 = &src.rgba[size_t(sy1) * src.width * 4];
        uint8_t* q = &dst.rgba[size_t(y) * dst.width * 4];
        for (int x = 0; x < dst.width; ++x, q += 4) {
            const int sx0 = std::min(src.width - 1, 2 * x),
                      sx1 = std::min(src.width - 1, 2 * x + 1);
            const uint8_t* p[4] = {row0 + sx0 * 4, row0 + sx1 * 4, row1 + sx0 * 4, row1 + sx1 * 4};
            const unsigned a = unsigned(p[0][3]) + p[1][3] + p[2][3] + p[3][3];
            // Also keeps zero out of the division by a below.
            if (a == 0) {  // all clear
                q[0] = q[1] = q[2] = q[3] = 0;
                continue;
            }
            if (a == 4 * 255) {  // all opaque: the weighted mean is the plain one, rounded alike
                for (int c = 0; c < 3; ++c)
                    q[c] = uint8_t((unsigned(p[0][c]) + p[1][c] + p[2][c] + p[3][c] + 2) / 4);
                q[3] = 255;
                continue;
            }
            unsigned sum[3] = {0, 0, 0};
            for (const uint8_t* t : p)
                for (int c = 0; c < 3; ++c) sum[c] += t[c] * t[3];
            // Half the divisor is added to round to nearest. One opaque pixel of red 200 among
            // three clear ones keeps red 200 and gets alpha 64.
            for (int c = 0; c < 3; ++c) q[c] = uint8_t((sum[c] + a / 2) / a);
            q[3] = uint8_t((a + 2) / 4);
        }
    }
    return dst;
}

}  // namespace engine
