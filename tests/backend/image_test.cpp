// Image files: PNG and JPEG decoding, PNG writing, and the failures around them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "backend/Pixels.h"
#include "common/JpegFile.h"
#include "engine/Log.h"
#include "headless/HeadlessGraphics.h"

namespace fs = std::filesystem;
using backendtest::near;
using backendtest::pixel;

namespace {
// Gives each test an empty folder of its own. The process id keeps test programs running at the
// same time apart, and whatever an earlier run left under the same name is deleted first. Two
// calls with one name in one process share a folder, and the second wipes it, so each test passes
// a different name and removes the folder at its end.
fs::path scratchDir(const char* name) {
    fs::path d = fs::temp_directory_path() /
                 (std::string("purrel-backend-") + name + "-" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    return d;
}

// Red grows with x, green with y, and the right half is translucent, so swapped axes, channels or
// lost alpha all show. Both sides must be at least 2, because the steps divide by w - 1 and h - 1.
// For w = 33, x = 16 gives red 16 * 255 / 32 = 127 and alpha 100.
engine::Image gradient(int w, int h) {
    engine::Image img;
    img.width = w;
    img.height = h;
    // Pixels are appended, so rows have to be the outer loop to give the row-by-row layout.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.rgba.insert(img.rgba.end(), {uint8_t(x * 255 / (w - 1)), uint8_t(y * 255 / (h - 1)),
                                             uint8_t(90), uint8_t(x < w / 2 ? 255 : 100)});
    return img;
}
}  // namespace

TEST(Images, PngRoundTripKeepsEveryPixelAndAlpha) {
    fs::path dir = scratchDir("png");
    engine::Image img = gradient(33, 17);
    std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(backends::savePng(img, path));
    EXPECT_FALSE(fs::exists(path + ".part"));
    engine::Image back;
    backends::HeadlessGraphics g(4, 4);
    ASSERT_TRUE(g.decodeImage(path, back));
    EXPECT_EQ(back.width, 33);
    EXPECT_EQ(back.height, 17);
    // Exact equality also rules out colours multiplied by alpha on the way: blue 90 under alpha
    // 100 would come back as about 35.
    EXPECT_EQ(back.rgba, img.rgba);
    fs::remove_all(dir);
}

TEST(Images, JpegDecodesToOpaqueRgba) {
    fs::path dir = scratchDir("jpg");
    engine::Image img = gradient(40, 40);
    // JPEG stores no alpha. Without this the expected pixel at 20,20, which lies in the
    // translucent half, would have alpha 100 against the decoded 255.
    for (size_t i = 3; i < img.rgba.size(); i += 4) img.rgba[i] = 255;
    // The surface borrows the pixels instead of copying them, so img must outlive it. The pitch is
    // 40 pixels * 4 bytes = 160.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.rgba.data(), 40, 40, 32, 160,
                                                        SDL_PIXELFORMAT_RGBA32);
    std::string path = (dir / "photo.jpg").string();
    ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    engine::Image back;
    ASSERT_TRUE(backends::decodeImageFile(path, back));
    ASSERT_EQ(back.width, 40);
    // JPEG is lossy even at quality 95, hence a tolerance of 8 where the PNG test demands
    // equality.
    EXPECT_TRUE(near(pixel(back, 20, 20), pixel(img, 20, 20), 8));
    EXPECT_EQ(pixel(back, 3, 30).a, 255);
    fs::remove_all(dir);
}

// The phone decodes JPEGs without SDL: every photograph the game ships must come out as the
// desktop shows it (the two decoders round differently by a step or two).
TEST(Images, ThePhonesJpegDecoderAgreesWithTheDesktopsOnEveryShippedPhoto) {
    int photos = 0;
    for (const auto& entry : fs::recursive_directory_iterator(PURREL_RESOURCES)) {
        // The match is exact and case-sensitive: a file ending in .jpeg or .JPG is not compared.
        if (entry.path().extension() != ".jpg") continue;
        const std::string path = entry.path().string();
        ++photos;
        engine::Image phone, desktop;
        ASSERT_TRUE(backends::isJpegFile(path)) << path;
        ASSERT_TRUE(backends::decodeJpegFile(path, phone)) << path;
        ASSERT_TRUE(backends::decodeImageFile(path, desktop)) << path;
        ASSERT_EQ(phone.width, desktop.width) << path;
        ASSERT_EQ(phone.height, desktop.height) << path;
        int w = 0, h = 0;
        // The size reader is held to the dimensions the full decode produced.
        EXPECT_TRUE(backends::readJpegSize(path, w, h)) << path;
        EXPECT_EQ(w, phone.width) << path;
        EXPECT_EQ(h, phone.height) << path;
        backendtest::Difference d = backendtest::compareImages(phone, desktop, 6);
        EXPECT_EQ(d.pixels, 0) << path << ": worst " << d.worst << " at " << d.firstX << ","
                               << d.firstY;
        EXPECT_EQ(pixel(phone, phone.width / 2, phone.height / 2).a, 255) << path;
    }
    // With no photo found the loop would check nothing and still pass.
    EXPECT_GT(photos, 0) << "no JPEG in " << PURREL_RESOURCES;
}

TEST(Images, APhotoThePhoneCannotDecodeIsNamedInTheLog) {
    fs::path dir = scratchDir("badjpg");
    { std::ofstream(dir / "junk.jpg") << "this is not a photo"; }
    {
        // A JPEG start marker and then nothing usable.
        std::ofstream cut(dir / "cut.jpg", std::ios::binary);
        const unsigned char head[] = {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'};
        cut.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    engine::Image out;
    // A marker value: a decoder that cleared or half filled its output before failing would change
    // it.
    out.width = 7;
    for (const char* name : {"missing.jpg", "junk.jpg", "cut.jpg"}) {
        const std::string path = (dir / name).string();
        // Log lines are numbered by a running total, so those from here up to the new total were
        // written by this decode. That keeps a warning about an earlier file from counting.
        const long before = engine::Log::instance().total();
        EXPECT_FALSE(backends::decodeJpegFile(path, out)) << name;
        EXPECT_EQ(out.width, 7) << name << ": left untouched";
        bool named = false;
        for (long i = before; i < engine::Log::instance().total(); ++i)
            named |= engine::Log::instance().line(i).find(path) != std::string::npos;
        EXPECT_TRUE(named) << name << ": the warning names the file";
        int w = 0, h = 0;
        // Called after the log was searched, so a warning from here cannot stand in for the
        // decoder's.
        EXPECT_FALSE(backends::readJpegSize(path, w, h)) << name;
    }
    fs::remove_all(dir);
}

TEST(Images, UnreadableFilesAndUnwritablePlacesFailCleanly) {
    fs::path dir = scratchDir("bad");
    { std::ofstream(dir / "junk.png") << "this is not a picture"; }
    { std::ofstream(dir / "empty.png"); }
    engine::Image out;
    out.width = 7;
    for (const char* name : {"missing.png", "junk.png", "empty.png"}) {
        EXPECT_FALSE(backends::decodeImageFile((dir / name).string(), out)) << name;
        EXPECT_EQ(out.width, 7) << "left untouched";
    }
    std::string nowhere = (dir / "no-such-folder" / "shot.png").string();
    EXPECT_FALSE(backends::savePng(gradient(4, 4), nowhere));
    // Neither the picture nor a partial file may appear when the folder does not exist.
    EXPECT_FALSE(fs::exists(nowhere + ".part"));
    EXPECT_FALSE(backends::savePng(engine::Image{}, (dir / "empty-out.png").string()));

    // A failed save leaves the previous screenshot as it was.
    std::string kept = (dir / "kept.png").string();
    ASSERT_TRUE(backends::savePng(gradient(4, 4), kept));
    auto before = fs::file_size(kept);
    engine::Image broken = gradient(4, 4);
    // A 4 x 4 picture needs 64 bytes; with 3 the size and the data disagree, and the save must be
    // refused.
    broken.rgba.resize(3);
    EXPECT_FALSE(backends::savePng(broken, kept));
    EXPECT_EQ(fs::file_size(kept), before);
    fs::remove_all(dir);
}

TEST(Images, HeadlessSavesTheExactFrame) {
    fs::path dir = scratchDir("frame");
    backends::HeadlessGraphics g(24, 12);
    g.clear({12, 34, 56, 255});
    engine::Vertex v[3] = {{0, 0, 0, 0, {200, 100, 0, 255}},
                           {24, 0, 0, 0, {200, 100, 0, 255}},
                           {0, 12, 0, 0, {200, 100, 0, 255}}};
    g.drawTriangles(nullptr, v, 3);
    auto target = g.createRenderTarget(4, 4);
    // Were the target saved instead, the decoded picture would be 4 x 4 rather than 24 x 12.
    g.setTarget(target.get());  // the shot is of the frame, not the current target
    std::string path = (dir / "frame.png").string();
    ASSERT_TRUE(g.savePng(path));
    // Has to come before readPixels, which reads whatever is the current target, so that both
    // pictures are of the frame.
    g.setTarget(nullptr);
    engine::Image saved, now;
    ASSERT_TRUE(backends::decodeImageFile(path, saved));
    ASSERT_TRUE(g.readPixels(now));
    EXPECT_EQ(saved.rgba, now.rgba);
    // The triangle covers the half of the frame towards the top-left corner: 1,1 lies inside it,
    // while 23,11 lies beyond the slanted side and keeps the clear colour.
    EXPECT_TRUE(near(pixel(saved, 1, 1), {200, 100, 0, 255}, 0));
    EXPECT_TRUE(near(pixel(saved, 23, 11), {12, 34, 56, 255}, 0));
    fs::remove_all(dir);
}
