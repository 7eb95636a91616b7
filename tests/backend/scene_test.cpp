// Whole scenes drawn through the engine onto the offscreen backends and compared with reference
// pictures: turned, scaled, tinted and faded sprites, nine-slice buttons, multi-line labels with
// Japanese text, and a render-texture snapshot. The references are the software backend's
// pictures; the GL backend must give the same within its filtering (see Parity in Pixels.h).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "backend/CjkFont.h"
#include "backend/Fixtures.h"
#include "backend/Pixels.h"
#include "engine/Caches.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/NineSlice.h"
#include "engine/RenderTexture.h"
#include "engine/Resources.h"
#include "engine/Sprite.h"
#include "headless/HeadlessGles.h"
#include "headless/HeadlessGraphics.h"
#include "sdl/SdlImage.h"
#include "support/Harness.h"

using namespace engine;
using backendtest::near;
using backendtest::pixel;

namespace {

// A frame of 480 x 852 pixels: 0.75 pixels per point, so every picture is filtered.
constexpr int kFrameW = 480, kFrameH = 852;

Texture* texture(GraphicsBackend& g, const Image& img) {
    Texture* t = Texture::create(g.createTexture(img), img.width, img.height);
    t->setPixelsPerPoint(2);  // drawn at 2 pixels per point, like every picture the game has
    return t;
}

Sprite* cat(GraphicsBackend& g, Vec2 at) {
    Sprite* s = Sprite::createWithTexture(texture(g, backendtest::catFace()));
    s->setPosition(at);
    return s;
}

Scene* sceneWithBackground(Color4B c) {
    Scene* s = Scene::create();
    s->addChild(ColorLayer::create(c, 640, 1136));
    return s;
}

class Scenes : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        ASSERT_CJK_FONT();
        if (std::string(GetParam()) == "gles") {
            std::string error;
            gl = backends::HeadlessGles::create(kFrameW, kFrameH, error);
            ASSERT_TRUE(gl) << "no OpenGL ES context: " << error;
        } else {
            sw = std::make_unique<backends::HeadlessGraphics>(kFrameW, kFrameH);
        }
        // The references were drawn with this font file.
        FontAliases::instance().set("HiraKakuProN-W6", cjkFont());
        FontAliases::instance().set("default", cjkFont());
    }
    void TearDown() override {
        FontAliases::instance().set("HiraKakuProN-W6", "fonts/NotoSansCJK-Bold.ttc");
        FontAliases::instance().set("default", "fonts/NotoSansCJK-Bold.ttc");
    }
    Image draw(testsupport::Harness& h) {
        h.step();
        Image img;
        EXPECT_TRUE(gl ? gl->readFrame(img) : sw->readFrame(img));
        return img;
    }
    // The software picture must be the reference; the GL one must agree with it.
    ::testing::AssertionResult matches(const Image& img, const std::string& name) {
        if (!gl) return backendtest::matchesReference(img, name);
        return backendtest::agreesWithReference(img, name);
    }
    std::unique_ptr<backends::HeadlessGraphics> sw;
    std::unique_ptr<backends::HeadlessGles> gl;
    GraphicsBackend& g() { return gl ? static_cast<GraphicsBackend&>(*gl) : *sw; }
};

}  // namespace

TEST_P(Scenes, SpritesTurnedScaledTintedAndFaded) {
    testsupport::Harness h(&g(), kFrameW, kFrameH);
    Scene* s = sceneWithBackground({250, 240, 225, 255});
    s->addChild(cat(g(), {120, 980}));  // as it is
    Sprite* turned = cat(g(), {320, 980});
    turned->setRotation(30);  // clockwise
    s->addChild(turned);
    Sprite* small = cat(g(), {520, 980});
    small->setRotation(-90);
    small->setScale(0.6f);
    s->addChild(small);

    Sprite* wide = cat(g(), {170, 780});
    wide->setScaleX(1.7f);
    wide->setScaleY(0.7f);
    s->addChild(wide);
    Sprite* mirrored = cat(g(), {460, 780});
    mirrored->setFlippedX(true);
    s->addChild(mirrored);

    Sprite* tinted = cat(g(), {120, 580});
    tinted->setColor({120, 180, 255});
    s->addChild(tinted);
    Sprite* faded = cat(g(), {320, 580});
    faded->setOpacity(100);
    s->addChild(faded);
    Sprite* both = cat(g(), {520, 580});
    both->setColor({255, 120, 120});
    both->setOpacity(160);
    both->setRotation(45);
    s->addChild(both);

    // A turned and scaled parent carries its child along, and its fading reaches the child.
    Node* group = Node::create();
    group->setPosition({320, 330});
    group->setRotation(-20);
    group->setScale(1.3f);
    group->setCascadeOpacityEnabled(true);
    group->setOpacity(200);
    Sprite* child = cat(g(), {60, 0});
    child->setScale(0.5f);
    Sprite* upside = cat(g(), {-60, 0});
    upside->setFlippedY(true);
    upside->setScale(0.5f);
    group->addChild(child);
    group->addChild(upside);
    s->addChild(group);
    h.run(s);

    Image img = draw(h);
    EXPECT_TRUE(matches(img, "sprites"));
    // Spot checks that do not depend on the reference: the background, and the plain cat's
    // ginger cheek (design 100,975 -> pixel 75, 852 - 731).
    EXPECT_TRUE(near(pixel(img, 5, 5), {250, 240, 225, 255}, 0));
    EXPECT_TRUE(near(pixel(img, 75, 852 - 731), {236, 146, 60, 255}, 3));
}

TEST_P(Scenes, NineSliceButtonsKeepTheirCorners) {
    testsupport::Harness h(&g(), kFrameW, kFrameH);
    Scene* s = sceneWithBackground({60, 80, 100, 255});
    SpriteFrame* face = SpriteFrame::createWithTexture(texture(g(), backendtest::buttonFace()));
    struct Button {
        Vec2 at;
        Size size;
        float rotation;
    };
    const Button buttons[] = {{{320, 1000}, {400, 90}, 0},  {{140, 800}, {120, 120}, 0},
                              {{420, 800}, {260, 60}, 0},   {{120, 520}, {70, 260}, 0},
                              {{400, 540}, {300, 100}, 15}, {{320, 250}, {32, 32}, 0}};
    for (const Button& b : buttons) {
        NineSlice* n = NineSlice::create(face, {8, 8, 8, 8});
        n->setPreferredSize(b.size);
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(b.at);
        n->setRotation(b.rotation);
        s->addChild(n);
    }
    Label* caption = Label::create("Hint", "HiraKakuProN-W6", 40);
    caption->setColor({90, 60, 40});
    caption->setPosition({320, 1000});
    s->addChild(caption);
    h.run(s);

    Image img = draw(h);
    EXPECT_TRUE(matches(img, "nineslice"));
}

TEST_P(Scenes, LabelsOnSeveralLinesWithJapaneseText) {
    testsupport::Harness h(&g(), kFrameW, kFrameH);
    Scene* s = sceneWithBackground({34, 30, 44, 255});
    Label* title =
        Label::create("Find the key\n鍵を探そう", "HiraKakuProN-W6", 44, {}, TextAlign::Center);
    title->setPosition({320, 1020});
    s->addChild(title);

    Label* wrapped = Label::create(
        "The grey cat sleeps on the shelf. 棚の上で灰色の猫が眠っている。起こさないように。",
        "HiraKakuProN-W6", 28, {440, 0}, TextAlign::Left);
    wrapped->setPosition({320, 760});
    wrapped->setColor({255, 220, 150});
    s->addChild(wrapped);

    Label* right =
        Label::create("右寄せ\nRight aligned\nにゃー", "default", 30, {500, 0}, TextAlign::Right);
    right->setPosition({320, 480});
    s->addChild(right);

    Label* faded = Label::create("うすい文字 faded", "SomeFontWeDoNotHave", 34);
    faded->setOpacity(110);
    faded->setRotation(-8);
    faded->setPosition({320, 260});
    s->addChild(faded);
    h.run(s);

    Image img = draw(h);
    EXPECT_TRUE(matches(img, "labels"));
}

TEST_P(Scenes, RenderTextureSnapshotMatchesTheSceneItShot) {
    testsupport::Harness h(&g(), kFrameW, kFrameH);
    // The room to be shot.
    Scene* room = sceneWithBackground({200, 225, 210, 255});
    room->addChild(cat(g(), {320, 700}));
    Sprite* turned = cat(g(), {180, 400});
    turned->setRotation(-25);
    room->addChild(turned);
    Label* sign =
        Label::create("ねこの部屋\nCat room", "HiraKakuProN-W6", 40, {}, TextAlign::Center);
    sign->setPosition({420, 420});
    sign->setColor({70, 50, 40});
    room->addChild(sign);
    h.run(room);
    RefPtr<Scene> keep(room);  // shot again after another scene replaced it
    Image direct = draw(h);

    // Its snapshot, shown 1:1, is the same picture.
    RenderTexture* shot = RenderTexture::create({640, 1136});
    ASSERT_TRUE(shot->capture(room));
    Scene* replay = Scene::create();
    replay->addChild(shot);
    h.run(replay);
    Image again = draw(h);
    backendtest::Difference d = backendtest::compareImages(direct, again, 3);
    EXPECT_EQ(d.pixels, 0) << "worst " << d.worst << " at " << d.firstX << "," << d.firstY;
    if (d.pixels) {
        backends::savePng(direct, "snapshot-direct.actual.png");
        backends::savePng(again, "snapshot-replayed.actual.png");
    }

    // And as the hint view uses it: a dimmed, shrunken, turned backdrop.
    RenderTexture* backdrop = RenderTexture::create({640, 1136});
    ASSERT_TRUE(backdrop->capture(room));
    Scene* hint = sceneWithBackground({20, 20, 30, 255});
    backdrop->getSprite()->setColor({160, 160, 160});
    backdrop->setScale(0.6f);
    backdrop->setRotation(6);
    backdrop->setPosition({140, 240});
    hint->addChild(backdrop);
    h.run(hint);
    EXPECT_TRUE(matches(draw(h), "snapshot"));
}

// A scene opened while the GL context is lost (a browser tab after a GPU reset) must show its
// pictures and texts once the context is back, as if nothing had happened: what it made in the
// meantime waits for the new context. A target made meanwhile is there too, clear.
TEST(GlesContext, AScenePutTogetherWhileTheContextIsLostShowsOnceItIsBack) {
    ASSERT_CJK_FONT();
    struct DefaultFont {
        DefaultFont() { FontAliases::instance().set("default", cjkFont()); }
        ~DefaultFont() { FontAliases::instance().set("default", "fonts/NotoSansCJK-Bold.ttc"); }
    } font;
    std::string error;
    auto gl = backends::HeadlessGles::create(kFrameW, kFrameH, error);
    ASSERT_TRUE(gl) << "no OpenGL ES context: " << error;
    testsupport::Harness h(gl.get(), kFrameW, kFrameH);
    auto room = [&] {
        Scene* s = sceneWithBackground({200, 225, 210, 255});
        s->addChild(cat(*gl, {320, 700}));
        Label* sign = Label::create("ねこの部屋", "default", 40, {}, TextAlign::Center);
        sign->setPosition({320, 420});
        sign->setColor({70, 50, 40});
        s->addChild(sign);
        return s;
    };
    auto frame = [&] {
        h.director().redrawNextFrame();
        h.step();
        Image img;
        EXPECT_TRUE(gl->readFrame(img));
        return img;
    };
    h.run(room());
    const Image before = frame();

    gl->releaseContext();
    ASSERT_TRUE(gl->isContextLost());
    h.run(room());  // built and "drawn" with no context
    auto target = gl->createRenderTarget(16, 16);
    ASSERT_TRUE(target) << "a render target asked for while the context is lost";
    ASSERT_TRUE(gl->contextRestored());
    EXPECT_FALSE(gl->isContextLost());

    const Image after = frame();
    backendtest::Difference d = backendtest::compareImages(before, after, 0);
    EXPECT_EQ(d.pixels, 0) << "worst " << d.worst << " at " << d.firstX << "," << d.firstY;
    if (d.pixels) backends::savePng(after, "context-back.actual.png");

    gl->setTarget(target.get());
    Image t;
    ASSERT_TRUE(gl->readPixels(t));
    EXPECT_EQ(t.width, 16);
    EXPECT_EQ(pixel(t, 8, 8).a, 0);
    gl->setTarget(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Backends, Scenes, ::testing::Values("software", "gles"),
                         [](const auto& info) { return std::string(info.param); });

// Pictures from files are made again from their files after a new context, so the GL backend
// keeps no copy of their pixels; texts and render targets keep theirs. A frame drawn after the
// context came back is the same as before, pixel for pixel, at either detail a picture may be
// kept at; a picture from a file first drawn while the context was gone comes back too.
class GlesFilePictures : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_CJK_FONT();
        FontAliases::instance().set("default", cjkFont());
        root_ = std::filesystem::temp_directory_path() /
                ("purrel-glfiles-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_);
        ASSERT_TRUE(backends::savePng(backendtest::catFace(), (root_ / "cat.png").string()));
        ASSERT_TRUE(backends::savePng(backendtest::buttonFace(), (root_ / "bowl.png").string()));
        oldRoot_ = Resources::instance().root();
        Resources::instance().setRoot(root_.string());
        std::string error;
        gl = backends::HeadlessGles::create(kFrameW, kFrameH, error);
        ASSERT_TRUE(gl) << "no OpenGL ES context: " << error;
    }
    void TearDown() override {
        TextureCache::instance().chooseDetailFor(0);
        TextureCache::instance().removeAll();
        FontAliases::instance().set("default", "fonts/NotoSansCJK-Bold.ttc");
        Resources::instance().setRoot(oldRoot_);
        std::filesystem::remove_all(root_);
    }
    static Sprite* fromFile(const char* file, Vec2 at) {
        Sprite* s = Sprite::create(file);
        if (s) s->setPosition(at);
        return s;
    }
    Image frame(testsupport::Harness& h) {
        h.director().redrawNextFrame();
        h.step();
        Image img;
        EXPECT_TRUE(gl->readFrame(img));
        return img;
    }
    // Loses the context (its objects gone) and makes it again, as a phone's new surface does.
    void newContext() {
        gl->contextLost();
        ASSERT_TRUE(gl->contextRestored());
        Director::instance().drawingContextRecreated();
    }
    std::filesystem::path root_;
    std::string oldRoot_;
    std::unique_ptr<backends::HeadlessGles> gl;
};

// Design (300, 695), the ginger cheek of a cat placed at (320, 700), on the 0.75 frame.
constexpr int kCheekX = 225, kCheekY = 331;
const Color4B kGinger{236, 146, 60, 255}, kRoomColour{200, 225, 210, 255};

TEST_F(GlesFilePictures, ComeBackFromTheirFilesWhileTextsAndTargetsKeepACopy) {
    // Full detail (a large frame), then halved as on a small phone's (this one's 0.75).
    for (float detailFor : {2.f, 0.75f}) {
        SCOPED_TRACE(detailFor);
        TextureCache::instance().removeAll();
        TextureCache::instance().chooseDetailFor(detailFor);
        testsupport::Harness h(gl.get(), kFrameW, kFrameH);
        Scene* room = sceneWithBackground(kRoomColour);
        room->addChild(fromFile("cat.png", {320, 700}));
        h.run(room);
        frame(h);
        EXPECT_EQ(gl->heldPixelBytes(), 0u) << "a picture from a file keeps no copy once uploaded";

        Label* sign = Label::create("ねこの部屋", "default", 40, {}, TextAlign::Center);
        sign->setPosition({320, 420});
        room->addChild(sign);
        frame(h);
        const size_t text = gl->heldPixelBytes();
        EXPECT_GT(text, 0u) << "a text keeps its pixels: it has no file to come back from";

        // A snapshot of a corner of the room, with the cat in it, shown turned.
        RenderTexture* shot = RenderTexture::create({640, 1136});
        ASSERT_TRUE(shot->capture(room));
        shot->setScale(0.3f);
        shot->setRotation(10);
        shot->setPosition({60, 60});
        room->addChild(shot);
        const Image before = frame(h);
        const size_t held = gl->heldPixelBytes();
        EXPECT_GT(held, text) << "a render target keeps the picture drawn into it";
        ASSERT_TRUE(near(pixel(before, kCheekX, kCheekY), kGinger, 8));

        newContext();
        const Image after = frame(h);
        backendtest::Difference d = backendtest::compareImages(before, after, 0);
        EXPECT_EQ(d.pixels, 0) << "worst " << d.worst << " at " << d.firstX << "," << d.firstY;
        if (d.pixels) backends::savePng(after, "file-pictures-back.actual.png");
        EXPECT_EQ(gl->heldPixelBytes(), held) << "the file's picture came back without a copy";

        // A picture from a file first drawn while the context is gone waits for the new one
        // and lets go of its pixels once it is uploaded there.
        gl->releaseContext();
        room->addChild(fromFile("bowl.png", {480, 900}));
        h.step();
        EXPECT_GT(gl->heldPixelBytes(), held) << "drawn with no context: kept until there is one";
        ASSERT_TRUE(gl->contextRestored());
        h.director().drawingContextRecreated();
        const Image bowl = frame(h);
        EXPECT_EQ(gl->heldPixelBytes(), held);
        EXPECT_FALSE(near(pixel(bowl, 360, 177), kRoomColour, 20)) << "the bowl is drawn";
        EXPECT_TRUE(near(pixel(bowl, kCheekX, kCheekY), pixel(before, kCheekX, kCheekY), 0));
    }
}

TEST_F(GlesFilePictures, AFileGoneBeforeTheNewContextDrawsNothingAndIsLogged) {
    testsupport::Harness h(gl.get(), kFrameW, kFrameH);
    Scene* room = sceneWithBackground(kRoomColour);
    room->addChild(fromFile("cat.png", {320, 700}));
    room->addChild(fromFile("bowl.png", {480, 900}));
    h.run(room);
    const Image before = frame(h);
    ASSERT_TRUE(near(pixel(before, kCheekX, kCheekY), kGinger, 8));

    gl->releaseContext();
    std::filesystem::remove(root_ / "cat.png");
    h.markLog();
    ASSERT_TRUE(gl->contextRestored());
    h.director().drawingContextRecreated();
    const Image after = frame(h);
    EXPECT_TRUE(near(pixel(after, kCheekX, kCheekY), kRoomColour, 0)) << "no white box, no cat";
    EXPECT_TRUE(near(pixel(after, 360, 177), pixel(before, 360, 177), 0)) << "the bowl is back";
    EXPECT_TRUE(h.logContains("cat.png"));
    h.markLog();
    frame(h);  // asked once: not decoded (and logged) again every frame
    EXPECT_FALSE(h.logContains("cat.png"));
}
