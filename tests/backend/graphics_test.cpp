// The drawing backend on its own: blending, tinting, clipping, render targets, texture
// lifetimes, the half-size copies used for strongly reduced textures and the bytes they hold.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "backend/Pixels.h"
#include "common/TexturePrep.h"
#include "headless/HeadlessGraphics.h"

using backendtest::near;
using backendtest::pixel;
using engine::Color4B;
using engine::Image;
using engine::Vertex;

namespace {

Image solidImage(int w, int h, Color4B c) {
    Image img;
    img.width = w;
    img.height = h;
    img.rgba.resize(size_t(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); i += 4) {
        img.rgba[i] = c.r;
        img.rgba[i + 1] = c.g;
        img.rgba[i + 2] = c.b;
        img.rgba[i + 3] = c.a;
    }
    return img;
}

// Two triangles covering the pixel rectangle [x0,x1) x [y0,y1), whole texture.
void quad(engine::GraphicsBackend& g, engine::TextureHandle* tex, float x0, float y0, float x1,
          float y1, Color4B c) {
    Vertex v[6] = {{x0, y0, 0, 0, c}, {x1, y0, 1, 0, c}, {x1, y1, 1, 1, c},
                   {x0, y0, 0, 0, c}, {x1, y1, 1, 1, c}, {x0, y1, 0, 1, c}};
    g.drawTriangles(tex, v, 6);
}

Image frame(backends::SdlGraphics& g) {
    Image img;
    EXPECT_TRUE(g.readFrame(img));
    return img;
}

}  // namespace

TEST(Graphics, SolidAndTexturedTrianglesBlendWithVertexColours) {
    struct Case {
        const char* what;
        Color4B texel;  // a = 0: solid colour, no texture
        Color4B vertex;
        Color4B background;
        Color4B expected;
    };
    const Case cases[] = {
        {"opaque solid", {0, 0, 0, 0}, {0, 200, 0, 255}, {0, 0, 255, 255}, {0, 200, 0, 255}},
        {"half solid", {0, 0, 0, 0}, {255, 0, 0, 128}, {0, 0, 255, 255}, {128, 0, 127, 255}},
        {"white texture tinted",
         {255, 255, 255, 255},
         {255, 128, 0, 255},
         {0, 0, 0, 255},
         {255, 128, 0, 255}},
        {"texture times colour",
         {200, 100, 50, 255},
         {128, 255, 255, 255},
         {0, 0, 0, 255},
         {100, 100, 50, 255}},
        {"faded texture",
         {255, 255, 255, 255},
         {255, 255, 255, 128},
         {0, 0, 0, 255},
         {128, 128, 128, 255}},
        {"texture alpha",
         {255, 255, 255, 64},
         {255, 255, 255, 255},
         {0, 0, 0, 255},
         {64, 64, 64, 255}},
        {"transparent draws nothing",
         {0, 0, 0, 0},
         {255, 255, 255, 0},
         {10, 20, 30, 255},
         {10, 20, 30, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backends::HeadlessGraphics g(40, 30);
        ASSERT_TRUE(g.valid());
        g.clear(c.background);
        std::unique_ptr<engine::TextureHandle> tex;
        if (c.texel.a) tex = g.createTexture(solidImage(8, 8, c.texel));
        quad(g, tex.get(), 10, 5, 30, 25, c.vertex);
        Image img = frame(g);
        EXPECT_TRUE(near(pixel(img, 20, 15), c.expected));
        EXPECT_TRUE(near(pixel(img, 5, 15), c.background, 0)) << "outside the quad";
    }
}

TEST(Graphics, UprightQuadsLandExactlyWhateverTheirCornerOrderMirroringOrQuarterTurn) {
    // Four coloured quadrants: top-left red, top-right green, bottom-left blue, bottom-right
    // white, in the top-left quarter of a 64 x 64 texture. Drawn 1:1 at 16..48 with the corners
    // in either of two orders (the Renderer's, and another), plain, mirrored or turned.
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255},
        white{255, 255, 255, 255}, black{0, 0, 0, 255};
    Image img = solidImage(64, 64, {90, 90, 90, 255});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &img.rgba[(size_t(y) * 64 + x) * 4];
            Color4B c = y < 16 ? (x < 16 ? red : green) : (x < 16 ? blue : white);
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    struct UV {
        float u, v;
    };
    const UV TL{0, 0}, TR{0.5f, 0}, BL{0, 0.5f}, BR{0.5f, 0.5f};  // picture corners
    struct Case {
        const char* what;
        UV tl, tr, br, bl;  // picture corner shown at each screen corner
        Color4B shown[4];   // screen quadrants: top-left, top-right, bottom-left, bottom-right
    };
    const Case cases[] = {
        {"plain", TL, TR, BR, BL, {red, green, blue, white}},
        {"mirrored left-right", TR, TL, BL, BR, {green, red, white, blue}},
        {"mirrored upside down", BL, BR, TR, TL, {blue, white, red, green}},
        {"half turn", BR, BL, TL, TR, {white, blue, green, red}},
        {"quarter turn clockwise", BL, TL, TR, BR, {blue, red, white, green}},
        {"quarter turn anticlockwise", TR, BR, BL, TL, {green, white, red, blue}},
    };
    for (const Case& k : cases)
        for (bool rendererOrder : {false, true}) {
            SCOPED_TRACE(testing::Message() << k.what << (rendererOrder ? ", renderer order" : ""));
            backends::HeadlessGraphics g(64, 64);
            g.clear(black);
            auto tex = g.createTexture(img);
            ASSERT_TRUE(tex);
            const Color4B c{255, 255, 255, 255};
            Vertex tl{16, 16, k.tl.u, k.tl.v, c}, tr{48, 16, k.tr.u, k.tr.v, c},
                br{48, 48, k.br.u, k.br.v, c}, bl{16, 48, k.bl.u, k.bl.v, c};
            Vertex plain[6] = {tl, tr, br, tl, br, bl};
            Vertex renderer[6] = {bl, br, tr, bl, tr, tl};
            g.drawTriangles(tex.get(), rendererOrder ? renderer : plain, 6);
            Image out = frame(g);
            EXPECT_TRUE(near(pixel(out, 20, 20), k.shown[0], 0));
            EXPECT_TRUE(near(pixel(out, 44, 20), k.shown[1], 0));
            EXPECT_TRUE(near(pixel(out, 20, 44), k.shown[2], 0));
            EXPECT_TRUE(near(pixel(out, 44, 44), k.shown[3], 0));
            // Exactly 32 pixels wide and high.
            EXPECT_TRUE(near(pixel(out, 15, 30), black, 0));
            EXPECT_TRUE(near(pixel(out, 16, 30), k.shown[0], 40));
            EXPECT_TRUE(near(pixel(out, 47, 30), k.shown[1], 40));
            EXPECT_TRUE(near(pixel(out, 48, 30), black, 0));
            EXPECT_TRUE(near(pixel(out, 30, 15), black, 0));
            EXPECT_TRUE(near(pixel(out, 30, 48), black, 0));
        }
}

TEST(Graphics, NeighbouringRectanglesMeetWithoutGapOrOverlap) {
    // Half-transparent strips sharing fractional edges, as the parts of a stretched nine-slice
    // do: a gap would show the black, an overlap would show brighter.
    for (float shift : {0.0f, 0.25f, 0.5f, 0.7f}) {
        SCOPED_TRACE(shift);
        backends::HeadlessGraphics g(60, 60);
        g.clear({0, 0, 0, 255});
        auto tex = g.createTexture(solidImage(4, 4, {255, 255, 255, 255}));
        const float edges[] = {5.3f + shift, 12.7f + shift, 20.5f + shift, 33.1f + shift,
                               50.9f + shift};
        for (int i = 0; i + 1 < 5; ++i)
            for (int j = 0; j + 1 < 5; ++j)
                quad(g, (i + j) % 2 ? tex.get() : nullptr, edges[i], edges[j], edges[i + 1],
                     edges[j + 1], {255, 255, 255, 128});
        Image f = frame(g);
        for (int y = 10; y < 48; ++y)
            for (int x = 10; x < 48; ++x)
                ASSERT_TRUE(near(pixel(f, x, y), {128, 128, 128, 255}, 1)) << x << "," << y;
    }
}

TEST(Graphics, TurnedPiecesOfOnePictureShowNoSeam) {
    // An opaque picture drawn as two halves turned together (as a turned nine-slice is): no
    // pixel along their shared side may let the black through.
    backends::HeadlessGraphics g(100, 100);
    g.clear({0, 0, 0, 255});
    auto tex = g.createTexture(solidImage(64, 32, {255, 255, 255, 255}));
    const float c = std::cos(0.4f), s = std::sin(0.4f);
    auto at = [&](float x, float y, float u, float v) {  // x, y relative to the centre
        return Vertex{50 + x * c - y * s, 50 + x * s + y * c, u, v, {255, 255, 255, 255}};
    };
    for (int half = 0; half < 2; ++half) {
        float x0 = half ? 0 : -30, x1 = half ? 30 : 0, u0 = half ? 0.5f : 0, u1 = half ? 1 : 0.5f;
        Vertex v[6] = {at(x0, -15, u0, 0), at(x1, -15, u1, 0), at(x1, 15, u1, 1),
                       at(x0, -15, u0, 0), at(x1, 15, u1, 1),  at(x0, 15, u0, 1)};
        g.drawTriangles(tex.get(), v, 6);
    }
    Image f = frame(g);
    int darkest = 255;
    for (int py = 0; py < 100; ++py)
        for (int px = 0; px < 100; ++px) {
            // The pixel centre in the picture's own coordinates.
            float dx = px + 0.5f - 50, dy = py + 0.5f - 50;
            float x = dx * c + dy * s, y = -dx * s + dy * c;
            if (std::fabs(x) < 1.5f && std::fabs(y) < 12)
                darkest = std::min<int>(darkest, pixel(f, px, py).r);
        }
    EXPECT_GE(darkest, 250) << "a seam along the shared side";
}

TEST(Graphics, ClipBelongsToItsTargetAndWidthZeroLiftsIt) {
    backends::HeadlessGraphics g(40, 40);
    g.clear({0, 0, 0, 255});
    g.setClip(0, 0, 20, 40);  // left half of the frame

    // Drawing into a render target meanwhile is not limited by the frame's clip...
    auto target = g.createRenderTarget(40, 40);
    ASSERT_TRUE(target);
    g.setTarget(target.get());
    quad(g, nullptr, 0, 0, 40, 40, {255, 0, 0, 255});
    Image t;
    ASSERT_TRUE(g.readPixels(t));
    EXPECT_TRUE(near(pixel(t, 35, 20), {255, 0, 0, 255}, 0));

    // ...and back on the frame the clip holds again.
    g.setTarget(nullptr);
    quad(g, nullptr, 0, 0, 40, 40, {0, 255, 0, 255});
    Image f = frame(g);
    EXPECT_TRUE(near(pixel(f, 10, 20), {0, 255, 0, 255}, 0));
    EXPECT_TRUE(near(pixel(f, 30, 20), {0, 0, 0, 255}, 0));

    g.setClip(0, 0, 0, 0);
    quad(g, nullptr, 0, 0, 40, 40, {0, 0, 255, 255});
    f = frame(g);
    EXPECT_TRUE(near(pixel(f, 30, 20), {0, 0, 255, 255}, 0));
}

TEST(Graphics, RenderTargetStartsTransparentAndDrawsLikeATexture) {
    backends::HeadlessGraphics g(50, 50);
    g.clear({0, 0, 80, 255});
    auto target = g.createRenderTarget(20, 10);
    ASSERT_TRUE(target);

    // Making a target does not move drawing away from the frame.
    quad(g, nullptr, 0, 0, 5, 5, {255, 255, 0, 255});
    EXPECT_TRUE(near(pixel(frame(g), 2, 2), {255, 255, 0, 255}, 0));

    g.setTarget(target.get());
    Image t;
    ASSERT_TRUE(g.readPixels(t));
    ASSERT_EQ(t.width, 20);
    ASSERT_EQ(t.height, 10);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) ASSERT_EQ(pixel(t, x, y).a, 0) << x << "," << y;
    quad(g, nullptr, 0, 0, 10, 10, {255, 255, 255, 255});

    // The frame can be read while the target is being drawn.
    Image f = frame(g);
    EXPECT_EQ(f.width, 50);
    EXPECT_TRUE(near(pixel(f, 2, 2), {255, 255, 0, 255}, 0));

    // A target cannot be drawn into itself (ignored, not undefined pixels).
    quad(g, target.get(), 0, 0, 20, 10, {255, 0, 0, 255});
    ASSERT_TRUE(g.readPixels(t));
    EXPECT_TRUE(near(pixel(t, 5, 5), {255, 255, 255, 255}, 0));
    EXPECT_EQ(pixel(t, 15, 5).a, 0);

    g.setTarget(nullptr);
    quad(g, target.get(), 10, 30, 50, 50, {255, 255, 255, 255});
    f = frame(g);
    EXPECT_TRUE(near(pixel(f, 15, 40), {255, 255, 255, 255}, 0)) << "the drawn half";
    EXPECT_TRUE(near(pixel(f, 45, 40), {0, 0, 80, 255}, 0)) << "the transparent half";
}

TEST(Graphics, StrayInputIsIgnoredAndHandlesOutliveTheBackend) {
    class Foreign : public engine::TextureHandle {};
    auto g = std::make_unique<backends::HeadlessGraphics>(20, 20);
    g->clear({0, 0, 0, 255});
    Foreign foreign;
    quad(*g, &foreign, 0, 0, 20, 20, {255, 255, 255, 255});
    g->setTarget(&foreign);  // not a target: the frame stays current
    Vertex five[5] = {{0, 0, 0, 0, {255, 0, 0, 255}},
                      {20, 0, 0, 0, {255, 0, 0, 255}},
                      {0, 20, 0, 0, {255, 0, 0, 255}},
                      {20, 20, 0, 0, {0, 255, 0, 255}},
                      {20, 0, 0, 0, {0, 255, 0, 255}}};
    g->drawTriangles(nullptr, five, 5);  // the incomplete triangle is dropped
    g->drawTriangles(nullptr, nullptr, 3);
    Image f = frame(*g);
    EXPECT_TRUE(near(pixel(f, 3, 3), {255, 0, 0, 255}, 0));
    EXPECT_TRUE(near(pixel(f, 17, 17), {0, 0, 0, 255}, 0));

    EXPECT_FALSE(g->createTexture(Image{}));
    Image shortImage = solidImage(4, 4, {1, 2, 3, 4});
    shortImage.rgba.resize(10);
    EXPECT_FALSE(g->createTexture(shortImage));
    EXPECT_FALSE(g->createRenderTarget(0, 5));

    // A texture cache may be emptied after the backend is gone.
    auto tex = g->createTexture(solidImage(64, 64, {9, 9, 9, 255}));
    auto target = g->createRenderTarget(8, 8);
    g->setTarget(target.get());
    g.reset();
    tex.reset();
    target.reset();
}

TEST(Graphics, ResizedFrameKeepsTexturesAndDroppedTargetReturnsToFrame) {
    backends::HeadlessGraphics g(20, 20);
    auto tex = g.createTexture(solidImage(4, 4, {0, 255, 0, 255}));
    ASSERT_TRUE(g.resizeFrame(30, 12));
    EXPECT_EQ(g.frameWidth(), 30);
    EXPECT_EQ(g.frameHeight(), 12);
    EXPECT_FALSE(g.resizeFrame(0, 12));
    quad(g, tex.get(), 0, 0, 30, 12, {255, 255, 255, 255});
    Image f = frame(g);
    ASSERT_EQ(f.width, 30);
    EXPECT_TRUE(near(pixel(f, 29, 11), {0, 255, 0, 255}, 0));

    auto target = g.createRenderTarget(8, 8);
    g.setTarget(target.get());
    target.reset();  // freed while current: drawing goes to the frame again
    quad(g, nullptr, 0, 0, 30, 12, {255, 0, 0, 255});
    EXPECT_TRUE(near(pixel(frame(g), 15, 6), {255, 0, 0, 255}, 0));
}

TEST(Graphics, StronglyReducedTextureIsAveragedNotSparkling) {
    // One-pixel black and white stripes shrunk to a quarter: every pixel should come out grey,
    // whatever the phase, rather than a random mix of black and white.
    Image stripes = solidImage(256, 256, {0, 0, 0, 255});
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; x += 2)
            for (int c = 0; c < 3; ++c) stripes.rgba[(size_t(y) * 256 + x) * 4 + c] = 255;
    // Turned a little, so that no shortcut for upright rectangles is taken.
    backends::HeadlessGraphics g(96, 96);
    auto tex = g.createTexture(stripes);
    const float c = std::cos(0.2f) * 32, s = std::sin(0.2f) * 32;
    auto at = [&](float u, float v) {  // u, v in -1..1
        return Vertex{
            48 + u * c - v * s, 48 + u * s + v * c, (u + 1) / 2, (v + 1) / 2, {255, 255, 255, 255}};
    };
    Vertex v[6] = {at(-1, -1), at(1, -1), at(1, 1), at(-1, -1), at(1, 1), at(-1, 1)};
    g.drawTriangles(tex.get(), v, 6);
    Image f = frame(g);
    for (int y = 30; y < 66; y += 5)
        for (int x = 30; x < 66; x += 3)
            EXPECT_TRUE(near(pixel(f, x, y), {128, 128, 128, 255}, 12));

    // Drawn at full size it keeps its stripes.
    backends::HeadlessGraphics big(256, 256);
    auto tex2 = big.createTexture(stripes);
    quad(big, tex2.get(), 0, 0, 256, 256, {255, 255, 255, 255});
    Image b = frame(big);
    EXPECT_TRUE(near(pixel(b, 10, 10), {255, 255, 255, 255}, 0));
    EXPECT_TRUE(near(pixel(b, 11, 10), {0, 0, 0, 255}, 0));
}

TEST(Graphics, TransparentSurroundingsDoNotDarkenScaledEdges) {
    // White stripes on fully transparent black, drawn over white at several scales (upright
    // and turned): filtering must never mix the invisible black in.
    Image img = solidImage(128, 128, {0, 0, 0, 0});
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; x += 2)
            for (int c = 0; c < 4; ++c) img.rgba[(size_t(y) * 128 + x) * 4 + c] = 255;
    for (float size : {32.0f, 93.0f, 175.0f}) {
        for (float angle : {0.0f, 0.3f}) {
            SCOPED_TRACE(testing::Message() << "size " << size << " angle " << angle);
            backends::HeadlessGraphics g(200, 200);
            g.clear({255, 255, 255, 255});
            auto tex = g.createTexture(img);
            const float c = std::cos(angle) * size / 2, s = std::sin(angle) * size / 2;
            auto at = [&](float u, float v) {
                return Vertex{100 + u * c - v * s,
                              100 + u * s + v * c,
                              (u + 1) / 2,
                              (v + 1) / 2,
                              {255, 255, 255, 255}};
            };
            Vertex v[6] = {at(-1, -1), at(1, -1), at(1, 1), at(-1, -1), at(1, 1), at(-1, 1)};
            g.drawTriangles(tex.get(), v, 6);
            Image f = frame(g);
            int darkest = 255;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x) darkest = std::min<int>(darkest, pixel(f, x, y).r);
            EXPECT_GE(darkest, 250);
        }
    }
}

TEST(Graphics, TextureBytesCountEveryLevelAndTargetWhileHeld) {
    // What the memory figures read: four bytes a texel of every level and render target held,
    // nothing of the frame, and back to nothing once they are let go.
    backends::HeadlessGraphics g(96, 96);
    EXPECT_EQ(g.textureBytes(), 0u);
    auto tex = g.createTexture(solidImage(64, 32, {200, 100, 50, 255}));
    auto target = g.createRenderTarget(10, 6);
    EXPECT_EQ(g.textureBytes(), 64u * 32 * 4 + 10 * 6 * 4);

    // Drawn at an eighth of its size: its smaller levels are made and counted.
    quad(g, tex.get(), 0, 0, 8, 4, {255, 255, 255, 255});
    size_t levels = 0;
    for (const Image& l : backends::smallerLevels(solidImage(64, 32, {200, 100, 50, 255})))
        levels += size_t(l.width) * l.height * 4;
    ASSERT_GT(levels, 0u);
    EXPECT_EQ(g.textureBytes(), 64u * 32 * 4 + 10 * 6 * 4 + levels);

    tex.reset();
    EXPECT_EQ(g.textureBytes(), 10u * 6 * 4);
    target.reset();
    EXPECT_EQ(g.textureBytes(), 0u);
}
