/*
 * Turns picture checks into GoogleTest results that carry their own explanation. There are two
 * standards: matchesReference compares pixel by pixel and lets no pixel exceed its tolerance,
 * while agrees and agreesWithReference accept a small share of differing pixels, as parity
 * measures it. Both reference checks find their PNG through referencePath, but only
 * matchesReference can write it, so a picture must go through that one before the GL check can
 * read it. Failed comparisons with a reference save the drawn picture in the current directory.
 */
#pragma once
// Pixel helpers for the backend tests: reading one pixel, and comparing a picture with a
// reference PNG in tests/backend/reference/.
//
// Run with PURREL_UPDATE_REFERENCES=1 to (re)write the references; otherwise a missing or
// different reference fails, and the picture drawn is left in the build folder beside the
// test ("<name>.actual.png") for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "backend/Parity.h"
#include "engine/Backend.h"
#include "sdl/SdlImage.h"

namespace backendtest {

// Does no bounds check: x and y must lie inside the picture. Rows are packed without padding, so
// in a picture 10 wide, pixel (3, 2) starts at byte (2 * 10 + 3) * 4 = 92.
inline engine::Color4B pixel(const engine::Image& img, int x, int y) {
    const uint8_t* p = &img.rgba[(size_t(y) * img.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// The largest difference of the four channels, not their sum: (10, 20, 30, 255) against (12, 15,
// 30, 255) gives 5. Alpha counts like a colour, even where both pixels are fully clear.
inline int channelDistance(engine::Color4B a, engine::Color4B b) {
    return std::max(
        {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

/// Fails unless the two colours differ by at most `tol` in every channel.
inline ::testing::AssertionResult near(engine::Color4B actual, engine::Color4B expected,
                                       int tol = 2) {
    if (channelDistance(actual, expected) <= tol) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
           << int(actual.a) << ") expected (" << int(expected.r) << "," << int(expected.g) << ","
           << int(expected.b) << "," << int(expected.a) << ") within " << tol;
}

struct Difference {
    long pixels = 0;  // pixels beyond the tolerance
    int worst = 0;    // largest channel difference
    int firstX = -1, firstY = -1;
};

// Walks the size of `a` and reads `b` at the same places, so the caller must have checked that the
// sizes match.
inline Difference compareImages(const engine::Image& a, const engine::Image& b, int tol) {
    Difference d;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            int dist = channelDistance(pixel(a, x, y), pixel(b, x, y));
            // Kept for every pixel, so worst can be above 0 while pixels is 0.
            d.worst = std::max(d.worst, dist);
            if (dist > tol) {
                // Has to run before the count goes up, as a count of zero is what marks the first
                // bad pixel in row order.
                if (!d.pixels) d.firstX = x, d.firstY = y;
                ++d.pixels;
            }
        }
    return d;
}

inline ::testing::AssertionResult agrees(const engine::Image& gl, const engine::Image& sw,
                                         const std::string& what) {
    // Pictures of different or zero size come back with share 1 and worst 255, so they fail below
    // without a size check here; the place then stays -1,-1.
    Parity p = parity(gl, sw);
    // Printed on success too, so a share creeping towards the limit shows in the test output.
    std::printf("parity %-28s %6.3f%% of pixels > 8/255, worst %3d at %d,%d\n", what.c_str(),
                100 * p.share, p.worst, p.worstX, p.worstY);
    // The limit itself passes: in a 100 x 100 picture 100 differing pixels are accepted, 101 are
    // not.
    if (p.share <= kParityShare) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << what << ": " << 100 * p.share << "% of pixels differ by more than 8/255 (worst "
           << p.worst << " at " << p.worstX << "," << p.worstY << ")";
}

inline std::string referencePath(const std::string& name) {
    return std::string(PURREL_SOURCE_DIR) + "/tests/backend/reference/" + name + ".png";
}

/// Compares `img` with reference/<name>.png, pixel by pixel within `tol` per channel.
inline ::testing::AssertionResult matchesReference(const engine::Image& img,
                                                   const std::string& name, int tol = 3) {
    const std::string ref = referencePath(name);
    // Only the first character is looked at. In this mode nothing is compared, so a pass says only
    // that the file was written.
    if (const char* u = std::getenv("PURREL_UPDATE_REFERENCES"); u && *u == '1') {
        if (!backends::savePng(img, ref))
            return ::testing::AssertionFailure() << "cannot write " << ref;
        return ::testing::AssertionSuccess() << "wrote " << ref;
    }
    const std::string actual = (std::filesystem::current_path() / (name + ".actual.png")).string();
    engine::Image expected;
    if (!backends::decodeImageFile(ref, expected)) {
        backends::savePng(img, actual);
        return ::testing::AssertionFailure()
               << "no reference " << ref << " (picture drawn: " << actual << ")";
    }
    // Must come before compareImages, which would read outside a smaller reference.
    if (expected.width != img.width || expected.height != img.height) {
        backends::savePng(img, actual);
        return ::testing::AssertionFailure()
               << name << ": size " << img.width << "x" << img.height << ", reference "
               << expected.width << "x" << expected.height << " (picture drawn: " << actual << ")";
    }
    Difference d = compareImages(img, expected, tol);
    if (d.pixels == 0) return ::testing::AssertionSuccess();
    backends::savePng(img, actual);
    return ::testing::AssertionFailure()
           << name << ": " << d.pixels << " pixels differ by more than " << tol << " (worst "
           << d.worst << ", first at " << d.firstX << "," << d.firstY
           << "; picture drawn: " << actual << ")";
}

/// The GL picture against reference/<name>.png (a software picture), within kParityShare.
inline ::testing::AssertionResult agreesWithReference(const engine::Image& img,
                                                      const std::string& name) {
    engine::Image expected;
    if (!backends::decodeImageFile(referencePath(name), expected))
        return ::testing::AssertionFailure() << "no reference " << referencePath(name);
    auto r = agrees(img, expected, name);
    // Another suffix than matchesReference uses, so the two checks can share a reference name
    // without overwriting each other's picture.
    if (!r) backends::savePng(img, (std::filesystem::current_path() / (name + ".gl.png")).string());
    return r;
}

}  // namespace backendtest
