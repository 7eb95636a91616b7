// Where the picture and the strips go in windows of every shape (no display needed).
#include <gtest/gtest.h>

#include <cmath>

#include "sdl/SdlWindow.h"

// Checks the pure calculation that turns a window size and options into three rectangles: status
// line, picture and banner. The picture takes the height the strips leave, held within the aspect
// limits; past the upper limit the spare height becomes bars, and below the lower one the picture
// narrows. Because the banner's height depends on the picture's width, the two have to be solved
// together in a wide window.
TEST(WindowLayout, FullWidthAlwaysShownHeightFollowsTheWindow) {
    backends::WindowOptions opt;  // 24-pixel status line, 320:50 banner strip, 4:3 .. 2.4
    struct Case {
        int w, h;
        SDL_Rect picture;
        const char* what;
    };
    // At 1600 by 900, 876 pixels remain under the status line for picture and banner: 876 / (4/3 +
    // 50/320) gives a width of 588, a picture height of 784 and a banner of 92. At 400 by 2000 the
    // limit of 2.4 gives 960, and the 953 pixels left over put 476 above.
    const Case cases[] = {
        {640, 24 + 1136 + 100, {0, 24, 640, 1136}, "the design size"},
        {320, 24 + 568 + 50, {0, 24, 320, 568}, "half size"},
        {640, 1500, {0, 24, 640, 1376}, "taller: more height shown"},
        {640, 1024, {0, 24, 640, 900}, "shorter: less height shown"},
        {400, 2000, {0, 476 + 24, 400, 960}, "very tall: bars above and below"},
        {1600, 900, {(1600 - 588) / 2, 24, 588, 784}, "wide: bars at the sides"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backends::WindowLayout l = backends::layoutWindow(c.w, c.h, opt);
        EXPECT_EQ(l.picture.w, c.picture.w);
        EXPECT_EQ(l.picture.h, c.picture.h);
        EXPECT_EQ(l.picture.x, c.picture.x);
        EXPECT_EQ(l.picture.y, c.picture.y);
        // Strips hug the picture: status right above, banner right below, same width.
        EXPECT_EQ(l.status.y + l.status.h, l.picture.y);
        EXPECT_EQ(l.ad.y, l.picture.y + l.picture.h);
        EXPECT_EQ(l.status.x, l.picture.x);
        EXPECT_EQ(l.ad.w, l.picture.w);
        // Rounds halves up, so a width of 400 gives 62.5 and a banner of 63.
        EXPECT_EQ(l.ad.h, int(std::lround(l.picture.w * 50.0 / 320.0)));
        EXPECT_LE(l.ad.y + l.ad.h, c.h);
        EXPECT_LE(l.picture.x + l.picture.w, c.w);
    }
}

TEST(WindowLayout, DegenerateWindowsAndOptionsStillGiveAPicture) {
    backends::WindowOptions none;
    none.statusHeight = 0;
    none.adStripFraction = 0;
    // The ratio 600 / 300 = 2 lies within the default limits, so without strips the picture fills
    // the window.
    backends::WindowLayout l = backends::layoutWindow(300, 600, none);
    EXPECT_EQ(l.picture.x, 0);
    EXPECT_EQ(l.picture.y, 0);
    EXPECT_EQ(l.picture.w, 300);
    EXPECT_EQ(l.picture.h, 600);
    EXPECT_EQ(l.ad.h, 0);

    backends::WindowOptions odd;
    odd.statusHeight = 5000;
    odd.adStripFraction = -3;
    odd.minAspect = 9;
    odd.maxAspect = 1;  // nonsense range: treated as exactly 9
    // The status height exceeds most of these windows, yet the picture must keep at least one
    // pixel each way and no strip may go negative.
    for (auto [w, h] :
         {std::pair{0, 0}, std::pair{1, 1}, std::pair{-50, 10}, std::pair{10, 7000}}) {
        l = backends::layoutWindow(w, h, odd);
        EXPECT_GE(l.picture.w, 1);
        EXPECT_GE(l.picture.h, 1);
        EXPECT_GE(l.status.h, 0);
        EXPECT_EQ(l.ad.h, 0);
    }
}

TEST(WindowLayout, AHiddenStatusLineLeavesItsHeightToThePicture) {
    backends::WindowOptions opt;
    opt.showStatus = false;
    for (auto [w, h] : {std::pair{640, 1136 + 100}, std::pair{320, 568 + 50}}) {
        backends::WindowLayout l = backends::layoutWindow(w, h, opt);
        EXPECT_EQ(l.status.h, 0);
        EXPECT_EQ(l.picture.y, 0);
        EXPECT_EQ(l.picture.w, w);
        // Both windows keep the design proportions, so the division is exact: 1236 gives 1136 and
        // 618 gives 568.
        EXPECT_EQ(l.picture.h, h * 1136 / (1136 + 100));
        EXPECT_EQ(l.ad.y + l.ad.h, h);
    }
}
