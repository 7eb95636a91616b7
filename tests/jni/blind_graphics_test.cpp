// The phone's drawing stand-in without a GL context: pictures are measured from their files'
// headers, PNG and JPEG alike, so layouts keep their sizes; a surface size change is taken.
#include <gtest/gtest.h>

#include <string>

#include "jni/BlindGraphics.h"

TEST(BlindGraphics, MeasuresPngAndJpegPicturesFromTheirHeaders) {
    struct Case {
        const char* file;
        bool readable;
        int width, height;
    } cases[] = {
        {"ccbResources/item/abc_banner1.jpg", true, 1280, 200},
        {"ccbResources/item/text_uma.png", true, 600, 220},
        {"ccbResources/item/no_such_picture.jpg", false, 0, 0},
        {"hint.plist", false, 0, 0},
    };
    engine::BlindGraphics blind(720, 1280);
    for (const Case& c : cases) {
        engine::Image img;
        const std::string path = std::string(PURREL_RESOURCES) + "/" + c.file;
        EXPECT_EQ(blind.decodeImage(path, img), c.readable) << c.file;
        if (!c.readable) continue;
        EXPECT_EQ(img.width, c.width) << c.file;
        EXPECT_EQ(img.height, c.height) << c.file;
        EXPECT_TRUE(img.rgba.empty()) << c.file << ": sizes only, no pixels";
    }

    blind.resizeFrame(1280, 720);
    EXPECT_EQ(blind.frameWidth(), 1280);
    EXPECT_EQ(blind.frameHeight(), 720);
    blind.resizeFrame(0, 720);  // nothing to follow
    EXPECT_EQ(blind.frameWidth(), 1280);
}
