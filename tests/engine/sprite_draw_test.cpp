// Sprites, nine-slices and the renderer: where the pixels of a node end up.
#include <cmath>
#include <functional>

#include "DrawingFixture.h"
#include "engine/NineSlice.h"
#include "engine/Sprite.h"

using namespace engine;
using enginetest::DrawingTest;

namespace {

// Serves pixels and texture coordinates alike: one texel of the widest texture here, 128 pixels,
// spans about 0.0078, so being a single texel off still fails.
constexpr float kTol = 1e-3f;

void expectAt(const Vertex& v, float x, float y, const char* what) {
    EXPECT_NEAR(v.x, x, kTol) << what;
    EXPECT_NEAR(v.y, y, kTol) << what;
}
// The expected v is passed as w because v already names the vertex.
void expectUV(const Vertex& v, float u, float w, const char* what) {
    EXPECT_NEAR(v.u, u, kTol) << what;
    EXPECT_NEAR(v.v, w, kTol) << what;
}

// The renderer emits a quad as the triangles (BL, BR, TR) and (BL, TR, TL).
struct Quad {
    Vertex bl, br, tr, tl;
};
// Vertices 3 and 4 repeat the bottom-left and top-right corners, so the top-left one first appears
// at index 5. The fixed indices rely on a call holding exactly one quad.
Quad quadOf(const enginetest::DrawCall& d) {
    EXPECT_EQ(d.vertices.size(), 6u);
    return {d.vertices[0], d.vertices[1], d.vertices[2], d.vertices[5]};
}

using SpriteDraw = DrawingTest;

// Each case puts the sprite at (100, 200) in points, y up, and expects frame pixels, y down: y
// becomes the frame height minus the scaled y. In "centred" the centre lands at (100, 936), and
// half of 32x16 to each side gives 84 to 116 across and 944 up to 928.
TEST_F(SpriteDraw, TransformedSpriteLandsOnTheRightPixels) {
    // 64x32 pixels at 2 pixels per point: a 32x16 point sprite.
    struct Case {
        const char* name;
        int frameW, frameH;  // the frame: 640 wide gives 1 pixel per point, 1280 gives 2
        Vec2 anchor;
        float scale, rotation;
        Vec2 bl, br, tr, tl;  // expected corners in frame pixels (y down)
    };
    // Rotation is in degrees, clockwise when positive. In the quarter turn the bottom-left corner
    // starts 16 left of and 8 below the centre (100, 936); turned, it lies 8 left and 16 above, at
    // (92, 920). At 2 pixels per point the centre moves to (200, 1872) and the half sizes double
    // to 32 and 16.
    const Case cases[] = {
        {"centred", 640, 1136, {0.5f, 0.5f}, 1, 0, {84, 944}, {116, 944}, {116, 928}, {84, 928}},
        {"corner anchor, doubled",
         640,
         1136,
         {0, 0},
         2,
         0,
         {100, 936},
         {164, 936},
         {164, 904},
         {100, 904}},
        // A quarter turn clockwise about the centre: the bottom edge now runs down the left.
        {"quarter turn",
         640,
         1136,
         {0.5f, 0.5f},
         1,
         90,
         {92, 920},
         {92, 952},
         {108, 952},
         {108, 920}},
        {"anchored at its top right",
         640,
         1136,
         {1, 1},
         1,
         0,
         {68, 952},
         {100, 952},
         {100, 936},
         {68, 936}},
        {"2 pixels per point",
         1280,
         2272,
         {0.5f, 0.5f},
         1,
         0,
         {168, 1888},
         {232, 1888},
         {232, 1856},
         {168, 1856}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        useFrame(c.frameW, c.frameH);
        Scene* scene = runScene();
        Texture* tex = makeTexture(64, 32);
        Sprite* s = Sprite::createWithTexture(tex);
        ASSERT_NE(s, nullptr);
        // The size is in points and follows from the texture's 2 pixels per point, not from the
        // frame, so it is 32x16 in the 1280 wide case too.
        EXPECT_EQ(s->getContentSize(), Size(32, 16));
        s->setAnchorPoint(c.anchor);
        s->setScale(c.scale);
        s->setRotation(c.rotation);
        s->setPosition(100, 200);
        scene->addChild(s);
        drawFrame();
        // Stops the test on a mismatch, since the lines below index draws[0].
        ASSERT_EQ(fake.draws.size(), 1u);
        EXPECT_EQ(fake.draws[0].texture, tex->handle());
        Quad q = quadOf(fake.draws[0]);
        expectAt(q.bl, c.bl.x, c.bl.y, "bottom left");
        expectAt(q.br, c.br.x, c.br.y, "bottom right");
        expectAt(q.tr, c.tr.x, c.tr.y, "top right");
        expectAt(q.tl, c.tl.x, c.tl.y, "top left");
        // The whole texture, upright: v runs down the picture.
        expectUV(q.bl, 0, 1, "bottom left");
        expectUV(q.tr, 1, 0, "top right");
        Director::instance().reset();
    }
}

TEST_F(SpriteDraw, ColourOpacityAndHiddenAncestors) {
    Scene* scene = runScene();
    Node* holder = Node::create();
    scene->addChild(holder);
    Sprite* s = Sprite::createWithTexture(makeTexture(8, 8));
    holder->addChild(s);
    s->setColor({255, 0, 128});
    s->setOpacity(128);
    drawFrame();
    ASSERT_EQ(fake.draws.size(), 1u);
    // Opacity arrives as the vertex alpha and the colour is not multiplied by it: red stays 255 at
    // opacity 128.
    EXPECT_EQ(fake.draws[0].vertices[0].color, (Color4B{255, 0, 128, 128}));

    // The sprite's own visibility is left alone, so its absence has to come from the parent.
    holder->setVisible(false);
    drawFrame();
    EXPECT_TRUE(fake.draws.empty()) << "a sprite under a hidden node is not drawn";
}

TEST_F(SpriteDraw, RotatedAtlasFrameSamplesTheTurnedRectangle) {
    // The picture is 16x8 pixels, stored turned clockwise: it occupies 8x16 at (10,20).
    Texture* atlas = makeTexture(64, 64);
    // The rectangle carries the picture's own 16x8, not the stored shape; the rotated flag makes
    // the sampled area 8 wide and 16 high.
    SpriteFrame* f =
        SpriteFrame::create(atlas, Rect(10, 20, 16, 8), true, Vec2(), Size(16, 8), "turned.png");
    Sprite* s = Sprite::createWithSpriteFrame(f);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(8, 4)) << "the picture's own size, not the stored one";
    s->setAnchorPoint({0, 0});
    runScene()->addChild(s);
    drawFrame();
    ASSERT_EQ(fake.draws.size(), 1u);
    Quad q = quadOf(fake.draws[0]);
    // Width and height change places in the texture: 10 + 8 = 18 across, 20 + 16 = 36 down.
    const float u0 = 10 / 64.f, u1 = 18 / 64.f, v0 = 20 / 64.f, v1 = 36 / 64.f;
    // The picture's bottom-left corner is stored at the top-left of the rectangle, its
    // bottom-right at the bottom-left, and so on round.
    expectUV(q.bl, u0, v0, "bottom left");
    expectUV(q.br, u0, v1, "bottom right");
    expectUV(q.tr, u1, v1, "top right");
    expectUV(q.tl, u1, v0, "top left");
    // 16x8 pixels are 8x4 points. Had the stored turn leaked into the geometry, this corner would
    // be at (4, 1136 - 8).
    expectAt(q.tr, 8, 1136 - 4, "the quad keeps the picture's width and height");
}

TEST_F(SpriteDraw, TrimmedFrameKeepsItsPlaceInTheOriginal) {
    // Original 40x40 px, trimmed to 20x10 px whose centre sits 4 px right, 2 px below the centre.
    Texture* atlas = makeTexture(64, 64);
    // The offset is in pixels with y up, so -2 means below the centre; in points it becomes (2,
    // -1).
    SpriteFrame* f =
        SpriteFrame::create(atlas, Rect(0, 0, 20, 10), false, Vec2(4, -2), Size(40, 40));
    Sprite* s = Sprite::createWithSpriteFrame(f);
    // The size comes from the untrimmed 40x40, so the anchor refers to the original picture and
    // not to the part that was kept.
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    s->setAnchorPoint({0, 0});
    runScene()->addChild(s);
    drawFrame();
    ASSERT_EQ(fake.draws.size(), 1u);
    Quad q = quadOf(fake.draws[0]);
    // In points: (20 - 10) / 2 + 2 = 7 across, (20 - 5) / 2 - 1 = 6.5 up.
    expectAt(q.bl, 7, 1136 - 6.5f, "bottom left");
    expectAt(q.tr, 17, 1136 - 11.5f, "top right");
}

TEST_F(SpriteDraw, SetTextureKeepsTheRectangleSetSpriteFrameTakesTheFrames) {
    Texture* atlas = makeTexture(64, 64);
    Texture* other = makeTexture(128, 128);
    SpriteFrame* small =
        SpriteFrame::create(atlas, Rect(8, 4, 20, 10), false, Vec2(), Size(20, 10), "a.png");
    SpriteFrame* big =
        SpriteFrame::create(atlas, Rect(0, 16, 40, 40), false, Vec2(), Size(40, 40), "b.png");
    Sprite* s = Sprite::createWithSpriteFrame(small);
    s->setAnchorPoint({0, 0});
    runScene()->addChild(s);

    // The rectangle stays at (8, 4) with 20x10 pixels, so the size remains 10x5 points while the
    // coordinates are now divided by 128 instead of 64.
    s->setTexture(other);
    EXPECT_EQ(s->getTexture(), other);
    EXPECT_EQ(s->getContentSize(), Size(10, 5));
    drawFrame();
    ASSERT_EQ(fake.draws.size(), 1u);
    EXPECT_EQ(fake.draws[0].texture, other->handle());
    Quad q = quadOf(fake.draws[0]);
    expectUV(q.tl, 8 / 128.f, 4 / 128.f, "same rectangle, read from the other texture");
    expectUV(q.br, 28 / 128.f, 14 / 128.f, "same rectangle, read from the other texture");

    // A frame brings its texture, rectangle, size and name together, which takes the sprite back
    // to the atlas. Its 40 rows start at 16 and end at 56, hence 56 / 64 below.
    s->setSpriteFrame(big);
    EXPECT_EQ(s->getTexture(), atlas);
    EXPECT_EQ(s->getContentSize(), Size(20, 20));
    EXPECT_EQ(s->frameName(), "b.png");
    drawFrame();
    q = quadOf(fake.draws.at(0));
    expectUV(q.tl, 0, 16 / 64.f, "the frame's own rectangle");
    expectUV(q.br, 40 / 64.f, 56 / 64.f, "the frame's own rectangle");

    // A bare sprite has no rectangle to keep, so its first texture supplies one: 128 pixels at 2
    // per point make 64.
    Sprite* empty = Sprite::create();
    EXPECT_EQ(empty->getContentSize(), Size());
    empty->setTexture(other);
    EXPECT_EQ(empty->getContentSize(), Size(64, 64))
        << "without a rectangle it takes the whole texture";
}

TEST_F(SpriteDraw, FlippedSpriteMirrorsItsTextureCoordinates) {
    Sprite* s = Sprite::createWithTexture(makeTexture(8, 8));
    // The flip swaps u between left and right; v and the corner positions stay as they were.
    s->setFlippedX(true);
    runScene()->addChild(s);
    drawFrame();
    Quad q = quadOf(fake.draws.at(0));
    EXPECT_LT(q.bl.x, q.br.x) << "same place on screen";
    expectUV(q.bl, 1, 1, "the left corner shows the right of the picture");
    expectUV(q.br, 0, 1, "the right corner shows the left of the picture");
}

TEST_F(SpriteDraw, MissingFramesAndImagesGiveNothing) {
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope.png"), nullptr);
    EXPECT_EQ(Sprite::create("nope.png"), nullptr);
    Sprite* s = Sprite::create();
    // Lookups by name report failure through the return value: null from the factories above,
    // false from these setters. The sprite is left without a texture and must add no draw call.
    EXPECT_FALSE(s->setSpriteFrame(std::string("nope.png")));
    EXPECT_FALSE(s->setTexture(std::string("../outside.png")));
    runScene()->addChild(s);
    drawFrame();
    EXPECT_TRUE(fake.draws.empty());
}

using NineSliceDraw = DrawingTest;

TEST_F(NineSliceDraw, CornersKeepTheirSizeWhileTheMiddleStretches) {
    // 30x30 px at 2 px per point: 15 points square, 5 point insets.
    Texture* tex = makeTexture(30, 30);
    // Insets are in points, so 5 stands for 10 of the 30 pixels and the cuts fall at one third and
    // two thirds of the texture.
    NineSlice* n = NineSlice::create(SpriteFrame::createWithTexture(tex), Insets{5, 5, 5, 5});
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->getPreferredSize(), Size(15, 15));
    n->setPreferredSize({100, 40});
    n->setAnchorPoint({0, 0});
    runScene()->addChild(n);
    drawFrame();
    // One draw call per patch, so an index is row * 3 + column: 0 is bottom-left, 4 the middle, 8
    // top-right.
    ASSERT_EQ(fake.draws.size(), 9u);
    // Quads go row by row from the bottom, left to right.
    Quad bottomLeft = quadOf(fake.draws[0]);
    expectAt(bottomLeft.bl, 0, 1136, "bottom-left corner");
    expectAt(bottomLeft.tr, 5, 1131, "bottom-left corner keeps 5 points");
    // v runs down the picture, so the bottom row of patches covers 20/30 to 1.
    expectUV(bottomLeft.tl, 0, 20 / 30.f, "from the picture's bottom-left corner");
    expectUV(bottomLeft.br, 10 / 30.f, 1, "from the picture's bottom-left corner");
    Quad middle = quadOf(fake.draws[4]);
    expectAt(middle.bl, 5, 1131, "middle");
    // 100 - 5 = 95 across and 40 - 5 = 35 up, which is 1136 - 35 = 1101 in frame pixels.
    expectAt(middle.tr, 95, 1101, "middle stretches to fill");
    Quad topRight = quadOf(fake.draws[8]);
    expectAt(topRight.tr, 100, 1096, "top-right corner");
    expectUV(topRight.tr, 1, 0, "from the picture's top-right corner");

    // Smaller than its corners: they shrink alike instead of overlapping.
    n->setPreferredSize({6, 6});
    drawFrame();
    for (auto& d : fake.draws)
        for (auto& v : d.vertices) {
            EXPECT_GE(v.x, -kTol);
            EXPECT_LE(v.x, 6 + kTol);
        }
}

}  // namespace

namespace {

// With skipping on, a frame is drawn only when something it shows changed.
TEST_F(SpriteDraw, UnchangedFramesAreSkippedWhenAsked) {
    Scene* scene = runScene();
    Sprite* s = Sprite::createWithTexture(makeTexture(8, 8));
    scene->addChild(s);
    Director& d = Director::instance();
    d.setSkipUnchangedFrames(true);
    struct Case {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    // The order matters: each case starts from the state the one before it left. Hiding needs a
    // drawn frame to remove the sprite from the screen, and after that nothing differs. The
    // texture swap keeps size and place, so the texture itself must count as a change. The redraw
    // request works with the sprite still hidden.
    const Case cases[] = {
        {"the first frame", [] {}, true},
        {"nothing changed", [] {}, false},
        {"moved", [&] { s->setPosition(40, 40); }, true},
        {"still again", [] {}, false},
        {"faded", [&] { s->setOpacity(100); }, true},
        {"another picture of the same size", [&] { s->setTexture(makeTexture(8, 8)); }, true},
        {"hidden", [&] { s->setVisible(false); }, true},
        {"still hidden", [] {}, false},
        {"asked to redraw", [&] { d.redrawNextFrame(); }, true},
        {"a new frame size", [&] { fake.setFrameSize(320, 568); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // The presented count keeps growing, so the difference is compared, while the clears are
        // emptied to count this frame alone.
        const int presented = fake.presented;
        fake.clears.clear();
        d.mainLoop();
        EXPECT_EQ(d.lastFrameSkipped(), !c.drawn);
        // A skipped frame neither clears nor presents, which leaves the previous picture on
        // screen.
        EXPECT_EQ(fake.presented - presented, c.drawn ? 1 : 0);
        EXPECT_EQ(fake.clears.size(), c.drawn ? 1u : 0u);
    }
    // Nothing has changed since the last case, so with skipping still on this frame would not be
    // presented.
    d.setSkipUnchangedFrames(false);
    const int presented = fake.presented;
    d.mainLoop();
    EXPECT_EQ(fake.presented, presented + 1) << "off again: every frame is drawn";
}

}  // namespace
