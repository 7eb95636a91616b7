#pragma once
// Small pictures drawn in code for the scene tests, so that the references do not change when
// the game's art does. Each is lopsided on purpose: a turned, mirrored or squashed copy looks
// different from the original.
#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/Backend.h"
#include "engine/Texture.h"

namespace backendtest {

/// Paints `c` where `inside` holds, anti-aliased by 4x4 supersampling, laid over what is there.
inline void paint(engine::Image& img, engine::Color4B c,
                  const std::function<bool(float, float)>& inside) {
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            if (!hits) continue;
            float a = c.a / 255.0f * hits / 16.0f;
            uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
            float da = p[3] / 255.0f, oa = a + da * (1 - a);
            for (int k = 0; k < 3; ++k) {
                float src = (&c.r)[k], dst = p[k];
                p[k] = uint8_t(std::lround(oa > 0 ? (src * a + dst * da * (1 - a)) / oa : 0));
            }
            p[3] = uint8_t(std::lround(oa * 255));
        }
}

inline engine::Image blank(int w, int h) {
    engine::Image img;
    img.width = w;
    img.height = h;
    img.rgba.assign(size_t(w) * h * 4, 0);
    return img;
}

inline bool inTriangle(float px, float py, float ax, float ay, float bx, float by, float cx,
                       float cy) {
    auto side = [](float x0, float y0, float x1, float y1, float x, float y) {
        return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
    };
    float d1 = side(ax, ay, bx, by, px, py), d2 = side(bx, by, cx, cy, px, py),
          d3 = side(cx, cy, ax, ay, px, py);
    return !((d1 < 0 || d2 < 0 || d3 < 0) && (d1 > 0 || d2 > 0 || d3 > 0));
}

/// A ginger cat's head, 120 x 112 pixels: a white patch on its left ear (as seen) and a green
/// left eye, blue right eye.
inline engine::Image catFace() {
    engine::Image img = blank(120, 112);
    const engine::Color4B ginger{236, 146, 60, 255}, dark{120, 66, 30, 255},
        white{255, 250, 240, 255}, pink{240, 140, 160, 255};
    auto ellipse = [](float cx, float cy, float rx, float ry) {
        return [=](float x, float y) {
            float dx = (x - cx) / rx, dy = (y - cy) / ry;
            return dx * dx + dy * dy <= 1;
        };
    };
    paint(img, dark, [](float x, float y) { return inTriangle(x, y, 8, 58, 22, 2, 52, 30); });
    paint(img, dark, [](float x, float y) { return inTriangle(x, y, 112, 58, 98, 2, 68, 30); });
    paint(img, white, [](float x, float y) { return inTriangle(x, y, 16, 46, 24, 14, 42, 32); });
    paint(img, dark, ellipse(60, 66, 56, 44));
    paint(img, ginger, ellipse(60, 66, 52, 40));
    paint(img, white, ellipse(60, 84, 26, 18));
    paint(img, {80, 170, 90, 255}, ellipse(40, 58, 9, 11));
    paint(img, {70, 120, 210, 255}, ellipse(80, 58, 9, 11));
    paint(img, {20, 20, 30, 255}, ellipse(40, 59, 3.5f, 8));
    paint(img, {20, 20, 30, 255}, ellipse(80, 59, 3.5f, 8));
    paint(img, pink, [](float x, float y) { return inTriangle(x, y, 54, 74, 66, 74, 60, 81); });
    return img;
}

/// A rounded button face, 64 x 64 pixels, meant for 16-pixel insets: a dark rim, a light top
/// and a warmer lower half, so stretched corners and edges can be told apart.
inline engine::Image buttonFace() {
    engine::Image img = blank(64, 64);
    auto rounded = [](float inset, float r) {
        return [=](float x, float y) {
            float lo = inset + r, hi = 64 - inset - r;
            float cx = std::clamp(x, lo, hi), cy = std::clamp(y, lo, hi);
            float dx = x - cx, dy = y - cy;
            return dx * dx + dy * dy <= r * r;
        };
    };
    paint(img, {90, 60, 40, 255}, rounded(0, 14));
    paint(img, {250, 200, 120, 255}, rounded(4, 10));
    paint(img, {236, 150, 80, 255},
          [&](float x, float y) { return y > 34 && rounded(4, 10)(x, y); });
    paint(img, {255, 240, 210, 200},
          [](float x, float y) { return y > 8 && y < 13 && x > 16 && x < 48; });
    return img;
}

}  // namespace backendtest
