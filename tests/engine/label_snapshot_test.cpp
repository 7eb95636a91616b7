// Labels (text laid out by the backend) and render-texture snapshots.
#include <functional>
#include <string>

#include "DrawingFixture.h"
#include "engine/Caches.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

using namespace engine;
using enginetest::DrawCall;
using enginetest::DrawingTest;
using enginetest::FakeBackend;
using enginetest::FakeTexture;

namespace {

// These tests run labels and render textures against a fake backend that records each text layout,
// clear, render target and draw, so they check what the engine asked for rather than pixels. Most
// compare a count or a texture handle before and after one change: a grown fake.texts means a new
// layout, while fake.draws describes the last frame. Labels reach their laid-out text through a
// shared cache, and both that cache and the autorelease pool live beyond a single label. Tests
// that count entries or destroyed textures therefore have to drain the pool first.
class LabelTest : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        writeFile("fonts/NotoSansCJK-Bold.ttc", "font bytes");
    }
};

TEST_F(LabelTest, SizeInPointsWhateverThePixelDensity) {
    // The fake lays text out as (characters * pixel size / 2) x (lines * pixel size).
    struct Case {
        int frameW, frameH;
        float pixelSize, ppp;
    };
    // The 1280 pixel wide frame has 2 pixels per point, so a 20 point font is requested at 40
    // pixels. The fake then returns 4 * 40 / 2 = 80 by 40 pixels, which is 40 x 20 points again.
    // At half a pixel per point the request is 10 pixels and the result of 20 x 10 pixels doubles
    // to the same size.
    for (Case c : {Case{640, 1136, 20, 1}, Case{1280, 2272, 40, 2}, Case{320, 568, 10, 0.5f}}) {
        SCOPED_TRACE(c.frameW);
        useFrame(c.frameW, c.frameH);
        Label* l = Label::create("abcd", "HiraKakuProN-W6", 20);
        ASSERT_NE(l, nullptr);
        ASSERT_FALSE(fake.texts.empty());
        EXPECT_EQ(fake.texts.back().pixelSize, c.pixelSize);
        EXPECT_EQ(l->getContentSize(), Size(40, 20));
        // Multi-byte characters count once.
        l->setString("猫\nねこ");
        // Two lines, the longer of two characters: 2 * 20 / 2 = 20 wide and 2 * 20 = 40 high.
        // Counting UTF-8 bytes would give 6 for the second line and a width of 60.
        EXPECT_EQ(l->getContentSize(), Size(20, 40));
    }
}

TEST_F(LabelTest, ReLaysOutOnlyWhenSomethingChanged) {
    Label* l = Label::create("7", "HiraKakuProN-W6", 25);
    // Taken after create(), so the label's first layout is already included and only later ones
    // show up.
    const size_t renders = fake.texts.size();
    l->setString("7");
    l->setFontSize(25);
    l->setFontName("HiraKakuProN-W6");
    EXPECT_EQ(fake.texts.size(), renders) << "nothing changed, nothing laid out";

    l->setString("12");
    EXPECT_EQ(l->getContentSize(), Size(25, 25));
    l->setFontSize(10);
    EXPECT_EQ(l->getContentSize(), Size(10, 10));
    // A height of 0 leaves the height to the text, while the width both wraps the text and becomes
    // the content width.
    l->setDimensions({200, 0});
    EXPECT_EQ(fake.texts.back().wrapWidth, 200);
    EXPECT_EQ(l->getContentSize(), Size(200, 10)) << "the box's width, the text's height";
    l->setDimensions({200, 50});
    EXPECT_EQ(l->getContentSize(), Size(200, 50));
    // The three layouts come from the new string, the new font size and the new wrap width. Going
    // from height 0 to 50 changes the box but not the wrapping, so it adds none.
    EXPECT_EQ(fake.texts.size(), renders + 3) << "a taller box lays out the same text";
}

TEST_F(LabelTest, AlignedTextSitsInItsBox) {
    Scene* scene = runScene();
    Label* l = Label::create("abcd", "HiraKakuProN-W6", 20, Size(100, 60), TextAlign::Center);
    // With the anchor in the corner and no position set, the box starts at the scene's left and
    // bottom edges, so vertex x values read directly as offsets inside the box.
    l->setAnchorPoint({0, 0});
    l->setColor({10, 20, 30});
    scene->addChild(l);
    drawFrame();
    ASSERT_EQ(fake.draws.size(), 1u);
    // These references point into the records of this frame. After the next drawFrame() the
    // records have to be read afresh, as the last check does.
    const Vertex& bl = fake.draws[0].vertices[0];
    const Vertex& tr = fake.draws[0].vertices[2];
    EXPECT_FLOAT_EQ(bl.x, 30) << "40 points of text centred in 100";
    EXPECT_FLOAT_EQ(tr.x, 70);
    // Vertex y counts down from the top of the 1136 pixel frame. The top of the 60 point box is
    // therefore at 1136 - 60 = 1076, and the 20 point text hangs from there.
    EXPECT_FLOAT_EQ(tr.y, 1136 - 60) << "text starts at the top of a taller box";
    EXPECT_EQ(bl.color, (Color4B{10, 20, 30, 255}));

    l->setAlignment(TextAlign::Right);
    drawFrame();
    // Right alignment puts all the spare width on the left: 100 - 40 = 60.
    EXPECT_FLOAT_EQ(fake.draws.at(0).vertices[0].x, 60);
}

TEST_F(LabelTest, FontNamesResolveToBundledFonts) {
    const std::string bundled = (root / "fonts/NotoSansCJK-Bold.ttc").lexically_normal().string();
    auto& fonts = FontAliases::instance();
    EXPECT_EQ(fonts.resolve("HiraKakuProN-W6"), bundled);
    EXPECT_EQ(fonts.resolve("SomeUnknownFont"), bundled);
    writeFile("fonts/Round.otf", "font bytes");
    EXPECT_EQ(fonts.resolve("fonts/Round.otf"),
              (root / "fonts/Round.otf").lexically_normal().string())
        << "a font file named directly";
    Label::create("x", "SomeUnknownFont", 20);
    EXPECT_EQ(fake.texts.back().fontPath, bundled);

    // With the default file gone, any font the tree carries will do.
    std::filesystem::remove(root / "fonts/NotoSansCJK-Bold.ttc");
    // The same name resolved to the removed file a moment ago, so an earlier answer must not be
    // reused once its file has gone.
    EXPECT_EQ(fonts.resolve("HiraKakuProN-W6"),
              (root / "fonts/Round.otf").lexically_normal().string());
}

TEST_F(LabelTest, UnusableFontOrEmptyTextDrawsNothing) {
    Scene* scene = runScene();
    fake.fontsUsable = false;
    Label* broken = Label::create("abc", "HiraKakuProN-W6", 20);
    // A font that cannot be used still gives a label, only one of zero size, so callers can add it
    // to the scene without a special case.
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->getContentSize(), Size());
    Label* empty = Label::create("", "HiraKakuProN-W6", 20);
    EXPECT_EQ(empty->getContentSize(), Size());
    scene->addChild(broken);
    scene->addChild(empty);
    drawFrame();
    EXPECT_TRUE(fake.draws.empty());

    fake.fontsUsable = true;
    // The failure does not stick: changing the string starts a new layout, which now succeeds with
    // 4 * 20 / 2 = 40 by 20.
    broken->setString("abcd");
    EXPECT_EQ(broken->getContentSize(), Size(40, 20));
}

// Laid-out texts are shared through TextTextureCache.

// The fake's text handle a label drew with in the last frame (0 when it drew nothing).
int drawnTextId(const enginetest::FakeBackend& fake, size_t draw) {
    // Two labels that drew nothing would both give 0 and look as if they shared a text, so callers
    // assert the number of draws before comparing.
    return draw < fake.draws.size() ? fake.draws[draw].textureId() : 0;
}

TEST_F(LabelTest, SameTextIsLaidOutOnceAndChangedTextShowsInTheSameFrame) {
    Scene* scene = runScene();
    Label* a = Label::create("3 / 10", "HiraKakuProN-W6", 20);
    Label* b = Label::create("3 / 10", "HiraKakuProN-W6", 20);
    scene->addChild(a);
    scene->addChild(b);
    EXPECT_EQ(fake.texts.size(), 1u) << "the second label finds the first one's text";
    drawFrame();
    ASSERT_EQ(fake.draws.size(), 2u);
    EXPECT_EQ(drawnTextId(fake, 0), drawnTextId(fake, 1));
    const int shared = drawnTextId(fake, 0);

    // Only what is laid out differs: another size, wrap or alignment is a text of its own.
    const size_t renders = fake.texts.size();
    // Each of the three differs from a text already laid out in one thing: the size, then the wrap
    // width, then the alignment within that same width.
    Label::create("3 / 10", "HiraKakuProN-W6", 21);
    Label::create("3 / 10", "HiraKakuProN-W6", 20, Size(200, 0));
    Label::create("3 / 10", "HiraKakuProN-W6", 20, Size(200, 0), TextAlign::Center);
    EXPECT_EQ(fake.texts.size(), renders + 3);

    // The texture is shared with b, so a has to switch to another one. Redrawing the shared one in
    // place would change b's text too.
    a->setString("4 / 10");
    ASSERT_FALSE(fake.texts.empty());
    EXPECT_EQ(fake.texts.back().text, "4 / 10");
    drawFrame();
    ASSERT_EQ(fake.draws.size(), 2u);
    EXPECT_NE(drawnTextId(fake, 0), shared) << "the new text, not the cached old one";
    EXPECT_EQ(drawnTextId(fake, 1), shared) << "the other label keeps showing its text";

    // A counter running through numbers keeps no pile of old ones.
    for (int i = 0; i < 50; ++i) {
        a->setString(std::to_string(i));
        drawFrame();
        // Draining each round lets go of what was autoreleased during it; otherwise old texts
        // could stay referenced and the bound below would measure the pool instead of the cache.
        AutoreleasePool::instance().drain();
    }
    EXPECT_LE(TextTextureCache::instance().size(), 6u);

    // Once no label shows them, the screens' drop of unused textures frees them.
    AutoreleasePool::instance().drain();
    // The labels have to be gone before unused textures are dropped, because a text still in use
    // is kept. The destroyed count is read only afterwards, so the difference covers just the
    // drop, which must free at least the last texts of a and b.
    scene->removeAllChildren();
    AutoreleasePool::instance().drain();
    const int freed = FakeTexture::destroyed();
    removeUnusedFramesAndTextures();
    EXPECT_EQ(TextTextureCache::instance().size(), 0u);
    EXPECT_GE(FakeTexture::destroyed() - freed, 2);
}

TEST_F(LabelTest, NoSharedTextOutlivesTheHandlesItWasMadeWith) {
    struct Case {
        const char* what;
        std::function<void()> loseHandles;
        bool shownLabelToo;  // the labels on screen are told and lay out again as well
    };
    FakeBackend other;
    const Case cases[] = {
        {"the drawing context made again",
         [] { NotificationCenter::instance().post("event_come_to_foreground", nullptr); }, true},
        {"textures reloaded", [] { TextureCache::instance().reloadAll(); }, false},
        {"another backend", [&] { Director::instance().setBackend(&other); }, false},
    };
    Scene* scene = runScene();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Director::instance().setBackend(&fake);
        scene->removeAllChildren();
        Label* shown = Label::create("猫", "HiraKakuProN-W6", 20);
        scene->addChild(shown);
        drawFrame();
        ASSERT_EQ(fake.draws.size(), 1u);
        // Kept only to compare addresses. The handle may be gone after loseHandles(), so it must
        // not be dereferenced.
        const TextureHandle* before = fake.draws[0].texture;

        c.loseHandles();
        FakeBackend& now = Director::instance().backend() == &other ? other : fake;
        // Counted after the handles are lost, so that a layout repeated by the shown label is not
        // mistaken for the fresh label's own.
        const size_t renders = now.texts.size();
        Label* fresh = Label::create("猫", "HiraKakuProN-W6", 20);
        EXPECT_EQ(now.texts.size(), renders + 1) << "laid out anew, not taken from the cache";
        scene->addChild(fresh);
        // Whichever backend is current gets a clean record and one frame, in which draw 0 is the
        // shown label and draw 1 the fresh one, in the order they were added.
        now.clearRecords();
        Director::instance().drawScene();
        ASSERT_EQ(now.draws.size(), 2u);
        EXPECT_NE(now.draws[1].texture, before);
        if (c.shownLabelToo) {
            EXPECT_NE(now.draws[0].texture, before);
        }
    }
    // The Director holds a pointer to a local of this test, so it is switched back before that
    // local is destroyed.
    Director::instance().setBackend(&fake);
}

// ---------------------------------------------------------------- RenderTexture

using SnapshotTest = DrawingTest;

TEST_F(SnapshotTest, CapturesATreeAndShowsItAsASprite) {
    useFrame(1280, 2272);  // 2 pixels per point
    Scene* scene = runScene();
    Texture* tex = makeTexture(20, 20);
    Sprite* cat = Sprite::createWithTexture(tex);
    cat->setPosition(100, 100);
    scene->addChild(cat);

    RenderTexture* rt = RenderTexture::create({640, 1136});
    ASSERT_NE(rt, nullptr);
    // Only what capture() itself does should be counted in the checks that follow.
    fake.clearRecords();
    ASSERT_TRUE(rt->capture(scene, {1, 2, 3, 255}));
    ASSERT_EQ(fake.targets.size(), 1u);
    enginetest::FakeTexture* target = fake.targets[0];
    EXPECT_EQ(target->width, 1280);
    EXPECT_EQ(target->height, 2272);
    EXPECT_EQ(fake.clears.at(0), (Color4B{1, 2, 3, 255}));
    ASSERT_EQ(fake.draws.size(), 1u);
    EXPECT_EQ(fake.draws[0].target, target) << "drawn into the snapshot";
    EXPECT_EQ(fake.draws[0].texture, tex->handle());
    EXPECT_FLOAT_EQ(fake.draws[0].vertices[0].x, 190);  // (100 - 5) * 2
    // If capture() left its own target set, the next frame would be drawn into the snapshot
    // instead of onto the screen.
    EXPECT_EQ(fake.currentTarget(), nullptr) << "the frame is the target again";

    Sprite* shot = rt->getSprite();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getTexture(), rt->getTexture());
    EXPECT_EQ(shot->getContentSize(), Size(640, 1136));

    // Shown in the scene, the snapshot draws the captured picture and never itself into itself.
    scene->addChild(rt);
    drawFrame();
    EXPECT_EQ(fake.drawsWith(target).size(), 1u);
    fake.clearRecords();
    // The scene now contains the render texture being captured into. Reading a texture while
    // drawing into it gives undefined results in graphics APIs, so the capture has to leave its
    // own sprite out, and the sprite must still be visible afterwards.
    ASSERT_TRUE(rt->capture(scene));
    for (auto& d : fake.draws) EXPECT_NE(d.texture, d.target);
    EXPECT_TRUE(shot->isVisible());
}

TEST_F(SnapshotTest, WithoutRenderTargetsItSaysSo) {
    fake.renderTargetsSupported = false;
    // Creation succeeds without render target support; the lack of it shows only when capture()
    // returns false and no sprite or texture exists.
    RenderTexture* rt = RenderTexture::create({100, 100});
    ASSERT_NE(rt, nullptr);
    EXPECT_FALSE(rt->capture(runScene()));
    EXPECT_EQ(rt->getSprite(), nullptr);
    EXPECT_EQ(rt->getTexture(), nullptr);
}

}  // namespace
