// Atlases, the texture and sprite-frame caches, and dropping what nobody uses.
#include <algorithm>
#include <string>

#include "DrawingFixture.h"
#include "engine/NineSlice.h"
#include "engine/Sprite.h"

using namespace engine;
using enginetest::DrawingTest;

namespace {

// Drives the sprite-frame and texture caches with small atlases and loose pictures, and checks
// what they load, share, drop and decode again. The fixture writes the atlas below and its picture
// to disk, and the fake backend decodes any existing file to fake.imageWidth x fake.imageHeight,
// so those two knobs, not the file bytes, decide a texture's size. A frame keeps its texture in
// use and the autorelease pool keeps new objects alive, so the order drain, drop frames, drop
// textures matters throughout. Decode counts and freed-texture counts show when pixels really come
// and go.
const char* const kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>ui/hand.png</key>
    <dict>
      <key>frame</key><string>{{2,4},{30,20}}</string>
      <key>offset</key><string>{3,-1}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{40,24}</string>
    </dict>
    <key>num/0.png</key>
    <dict>
      <key>frame</key><string>{{40, 0}, {10, 12}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{10,12}</string>
    </dict>
    <key>old.png</key>
    <dict>
      <key>x</key><integer>0</integer><key>y</key><integer>40</integer>
      <key>width</key><integer>8</integer><key>height</key><integer>8</integer>
      <key>offsetX</key><real>1</real><key>offsetY</key><real>0</real>
      <key>originalWidth</key><integer>10</integer><key>originalHeight</key><integer>10</integer>
    </dict>
    <key>broken.png</key>
    <dict><key>frame</key><string>{{1,2},{3}}</string></dict>
    <key>outside.png</key>
    <dict><key>frame</key><string>{{60,60},{20,20}}</string></dict>
  </dict>
  <key>metadata</key>
  <dict>
    <key>format</key><integer>2</integer>
    <key>textureFileName</key><string>default.png</string>
  </dict>
</dict>
</plist>
)";

class AtlasTest : public DrawingTest {
  protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // The size has to be set before the atlas loads, because frames are checked against their
        // texture: outside.png starts at 60 and is 20 wide, so it ends at 80, past the 64 pixels
        // given here.
        fake.imageWidth = 64;
        fake.imageHeight = 64;
        writeFile("ccbResources/default.plist", kAtlas);
        writeFile("ccbResources/default.png", "png bytes");  // the fake decodes any file
        writeFile("pic.png", "png bytes");
    }
    // Both caches are process-wide instances, so exact counts such as size() == 3 hold only when a
    // test starts with them empty.
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    TextureCache& textures = TextureCache::instance();
};

TEST_F(AtlasTest, ReadsRotatedTrimmedAndOldStyleFrames) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ccbResources/default.plist"));
    Texture* tex = textures.find("ccbResources/default.png");
    ASSERT_NE(tex, nullptr) << "the texture named in the metadata, next to the plist";
    // Two pixels make one point, which is why the 40 x 24 pixel source size of ui/hand.png reads
    // as 20 x 12 points below.
    EXPECT_EQ(tex->pixelsPerPoint(), 2.f);

    SpriteFrame* hand = frames.find("ui/hand.png");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->texture(), tex);
    // The rectangle keeps the 30 x 20 written in the plist although the entry is rotated; the turn
    // is reported only by isRotated(), so code that draws the frame must take both into account.
    EXPECT_EQ(hand->rectInPixels(), Rect(2, 4, 30, 20));
    EXPECT_TRUE(hand->isRotated());
    EXPECT_EQ(hand->offsetInPixels(), Vec2(3, -1));
    EXPECT_EQ(hand->originalSizeInPixels(), Size(40, 24));
    EXPECT_EQ(hand->originalSize(), Size(20, 12));
    EXPECT_EQ(hand->name(), "ui/hand.png");

    SpriteFrame* zero = frames.find("num/0.png");
    ASSERT_NE(zero, nullptr);
    EXPECT_FALSE(zero->isRotated());
    EXPECT_EQ(zero->rectInPixels(), Rect(40, 0, 10, 12));

    // This entry spells its data as separate numbers instead of brace strings: x 0, y 40, width 8
    // and height 8 become Rect(0, 40, 8, 8), and originalWidth and originalHeight give the
    // untrimmed 10 x 10.
    SpriteFrame* old = frames.find("old.png");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->rectInPixels(), Rect(0, 40, 8, 8));
    EXPECT_EQ(old->offsetInPixels(), Vec2(1, 0));
    EXPECT_EQ(old->originalSizeInPixels(), Size(10, 10));

    // The size part of its frame string is {3}, one number where two are needed. One bad entry
    // must not spoil the rest of the atlas.
    EXPECT_EQ(frames.find("broken.png"), nullptr) << "a malformed entry is skipped";
    EXPECT_EQ(frames.find("outside.png"), nullptr) << "a frame beyond its texture is skipped";
    // Five entries in the plist, less the malformed one and the one outside the texture, leave
    // three.
    EXPECT_EQ(frames.size(), 3u);
    const auto& lines = Log::instance().lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("broken.png") != std::string::npos;
    }));

    // Loading again (the game does so before every frame switch) keeps the known frames.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ccbResources/default.plist"));
    // Pointer equality is the point: a second load must hand back the same frame object, not an
    // equal new one, and must not add a second texture.
    EXPECT_EQ(frames.find("ui/hand.png"), hand);
    EXPECT_EQ(textures.size(), 1u);
}

TEST_F(AtlasTest, UnreadableAtlasAddsNothing) {
    writeFile("bad/notaplist.plist", "this is not a property list");
    writeFile("bad/notexture.plist", std::string(kAtlas));  // names default.png, absent in bad/
    writeFile(
        "bad/noframes.plist",
        "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>x</key><true/></dict></plist>");
    // Deep enough to overflow a recursive reader's stack: the guarded reader refuses it.
    std::string deep = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>frames</key>";
    for (int i = 0; i < 200000; ++i) deep += "<array>";
    writeFile("bad/deep.plist", deep + "</dict></plist>");
    // Each path fails in its own way: no file, not a plist, no picture beside it, no frames
    // dictionary, a path that climbs with "..", and extreme nesting. The frame count is checked
    // after each one, so a load that fails halfway may not leave frames behind.
    for (const char* path :
         {"bad/missing.plist", "bad/notaplist.plist", "bad/notexture.plist", "bad/noframes.plist",
          "../ccbResources/default.plist", "bad/deep.plist"}) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(frames.addSpriteFramesWithFile(path));
        EXPECT_EQ(frames.size(), 0u);
    }
    // An explicit texture name takes the place of the one in the metadata. The default.png named
    // there does exist, so this load fails only if the cache does not fall back to it.
    EXPECT_FALSE(frames.addSpriteFramesWithFile("ccbResources/default.plist", "nothere.png"));
    EXPECT_EQ(frames.size(), 0u);
}

TEST_F(AtlasTest, ImageFilesAreTwoPixelsPerPoint) {
    fake.imageWidth = 64;
    fake.imageHeight = 32;
    Sprite* s = Sprite::create("pic.png");
    ASSERT_NE(s, nullptr);
    // 64 x 32 pixels at two pixels a point make 32 x 16 points.
    EXPECT_EQ(s->getContentSize(), Size(32, 16));
    EXPECT_EQ(s->frameName(), "pic.png");
    EXPECT_EQ(textures.addImage("pic.png"), s->getTexture()) << "loaded once";
    // The fake records a path before it looks for the file, so the count is taken before the
    // missing picture is asked for.
    EXPECT_EQ(fake.decoded.size(), 1u);
    EXPECT_EQ(textures.addImage("nothere.png"), nullptr);
}

TEST_F(AtlasTest, RemoveUnusedDropsOnlyWhatNobodyHolds) {
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ccbResources/default.plist"));
    ASSERT_NE(textures.addImage("pic.png"), nullptr);
    Scene* scene = runScene();
    Sprite* shown = Sprite::createWithSpriteFrameName("ui/hand.png");
    ASSERT_NE(shown, nullptr);
    scene->addChild(shown);
    AutoreleasePool::instance().drain();  // the end of the frame: only real owners remain

    // Frames are dropped before textures, since any frame left behind would keep the atlas texture
    // in use. Of the three loaded frames only the one the sprite shows has another owner, so
    // num/0.png and old.png go.
    frames.removeUnusedSpriteFrames();
    EXPECT_NE(frames.find("ui/hand.png"), nullptr) << "shown by a sprite";
    EXPECT_EQ(frames.find("num/0.png"), nullptr);
    EXPECT_EQ(frames.size(), 1u);

    // The counter runs for the whole process and is never set back, so only differences from this
    // reading mean anything.
    const int freedBefore = enginetest::FakeTexture::destroyed();
    textures.removeUnusedTextures();
    EXPECT_NE(textures.find("ccbResources/default.png"), nullptr) << "its frame is still in use";
    EXPECT_EQ(textures.find("pic.png"), nullptr);
    EXPECT_EQ(enginetest::FakeTexture::destroyed(), freedBefore + 1)
        << "the unused pixels are freed";

    // After the drain above the scene was the sprite's last owner, so this destroys it and the
    // pointer must not be used again. That frees the frame, and dropping the frame in turn frees
    // the atlas texture.
    shown->removeFromParent();
    AutoreleasePool::instance().drain();
    frames.removeUnusedSpriteFrames();
    textures.removeUnusedTextures();
    EXPECT_EQ(frames.size(), 0u);
    EXPECT_EQ(textures.size(), 0u);
    // One for pic.png earlier and one for the atlas picture now.
    EXPECT_EQ(enginetest::FakeTexture::destroyed(), freedBefore + 2);

    // What was dropped loads again on demand.
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ccbResources/default.plist"));
    EXPECT_NE(Sprite::createWithSpriteFrameName("ui/hand.png"), nullptr);
}

TEST_F(AtlasTest, ReloadGivesEveryFileTextureNewPixels) {
    Texture* pic = textures.addImage("pic.png");
    ASSERT_NE(pic, nullptr);
    ASSERT_NE(pic->handle(), nullptr);
    // Serial, freed count and decode count are read before the reload, as the baselines for the
    // checks that follow.
    const uint64_t serial = pic->serial();
    const int freed = enginetest::FakeTexture::destroyed();
    const size_t decodes = fake.decoded.size();
    textures.reloadAll();
    EXPECT_EQ(enginetest::FakeTexture::destroyed(), freed + 1) << "the old pixels go at once";
    EXPECT_EQ(fake.decoded.size(), decodes) << "decoded again only when next drawn";
    // Asking for the handle is what triggers the new decode. It therefore has to stand after the
    // check that the count is unchanged and before the check that it rose by one.
    EXPECT_NE(pic->handle(), nullptr);
    ASSERT_EQ(fake.decoded.size(), decodes + 1);
    EXPECT_NE(fake.decoded.back().find("pic.png"), std::string::npos);
    // The Texture object stays the same across a reload, so the serial is the only sign to its
    // users that the pixels were replaced.
    EXPECT_NE(pic->serial(), serial) << "drawn anew, not taken for the same picture";
    EXPECT_EQ(textures.find("pic.png"), pic) << "same texture object, so sprites keep it";
}

TEST_F(AtlasTest, PicturesFromHeadersAreDecodedWhenFirstDrawn) {
    // With this on, the backend can tell a picture's size without decoding it, which lets the
    // cache put off the pixels. It must be set before the first picture is created.
    fake.sizesFromHeaders = true;
    fake.imageWidth = 64;
    fake.imageHeight = 32;
    writeFile("other.png", "pixels");
    writeFile("odd.png", "pixels");
    Scene* scene = runScene();
    Sprite* s = Sprite::create("other.png");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), Size(32, 16)) << "the size is known before the pixels";
    // The fake takes its own header probe back out of the list, so an empty list means that no
    // pixels have been asked for.
    EXPECT_TRUE(fake.decoded.empty());
    // isLoaded() only reports the state, whereas handle() would decode the picture and spoil the
    // count below.
    EXPECT_FALSE(s->getTexture()->isLoaded());

    Sprite* hidden = Sprite::create("pic.png");
    ASSERT_NE(hidden, nullptr);
    hidden->setVisible(false);
    scene->addChild(s);
    scene->addChild(hidden);
    Director::instance().mainLoop();
    Director::instance().mainLoop();
    EXPECT_EQ(fake.decoded.size(), 1u) << "decoded once, by the first frame that showed it";
    EXPECT_FALSE(fake.drawsWith(s->getTexture()->handle()).empty());
    EXPECT_FALSE(hidden->getTexture()->isLoaded()) << "never shown, never decoded";

    // A file whose pixels do not match its header is not drawn, and not decoded again.
    fake.headerWidth = 10;
    // The header now claims a width of 10 while decoding gives 64. headerHeight is still 0, so the
    // heights agree and the width alone makes the mismatch.
    Sprite* odd = Sprite::create("odd.png");
    ASSERT_NE(odd, nullptr);
    scene->addChild(odd);
    const size_t draws = fake.draws.size(), decodes = fake.decoded.size();
    Director::instance().mainLoop();
    Director::instance().mainLoop();
    // The failure is remembered: two frames and this handle() call together may cost only one
    // decode, which is why the count is checked afterwards.
    EXPECT_EQ(odd->getTexture()->handle(), nullptr);
    EXPECT_EQ(fake.decoded.size(), decodes + 1);
    EXPECT_EQ(fake.draws.size() - draws, 2 * 1u) << "only the good picture, in each frame";
}

TEST_F(AtlasTest, ResidentArtOutlivesTheDropsUntilAFreshStart) {
    // The mark is set before the texture exists, so the cache has to remember the path and apply
    // it when the atlas loads.
    textures.keepResident("ccbResources/default.png");
    ASSERT_TRUE(frames.addSpriteFramesWithFile("ccbResources/default.plist"));
    ASSERT_NE(textures.addImage("pic.png"), nullptr);
    // With the pool emptied, nothing but the resident mark protects the atlas, and pic.png, which
    // has no mark, can go.
    AutoreleasePool::instance().drain();
    removeUnusedFramesAndTextures();
    ASSERT_NE(textures.find("ccbResources/default.png"), nullptr);
    EXPECT_TRUE(textures.find("ccbResources/default.png")->isResident());
    EXPECT_NE(frames.find("ui/hand.png"), nullptr) << "the frames of resident art stay too";
    EXPECT_EQ(textures.find("pic.png"), nullptr);

    // Marked after loading works the same; a fresh start forgets the marks.
    ASSERT_NE(textures.addImage("pic.png"), nullptr);
    textures.keepResident("pic.png");
    AutoreleasePool::instance().drain();
    removeUnusedFramesAndTextures();
    EXPECT_NE(textures.find("pic.png"), nullptr);
    // No drain is needed before the next drop: the pool was emptied above and nothing has been
    // created since.
    textures.clearResident();
    removeUnusedFramesAndTextures();
    EXPECT_EQ(textures.size(), 0u);
    EXPECT_EQ(frames.size(), 0u);
    // Loading the same path again shows that the mark itself is forgotten, not merely lost
    // together with the old texture object.
    ASSERT_NE(textures.addImage("pic.png"), nullptr);
    EXPECT_FALSE(textures.find("pic.png")->isResident());
}

TEST_F(AtlasTest, NarrowScreensKeepPicturesHalvedUntilOneIsDrawnLarge) {
    // A 640-pixel-wide frame shows files of 2 pixels a point at 1 pixel a point.
    textures.chooseDetailFor(Director::instance().pixelsPerPoint());
    ASSERT_TRUE(textures.halvesPictures());
    // Both ways of loading must end in the same halved picture: decoding when the sprite is
    // created, and decoding at the first draw.
    for (bool headers : {false, true}) {
        SCOPED_TRACE(headers ? "decoded when first drawn" : "decoded at once");
        fake.sizesFromHeaders = headers;
        fake.imageWidth = 64;
        fake.imageHeight = 32;
        const std::string file = headers ? "late.png" : "early.png";
        writeFile(file, "pixels");
        Scene* scene = runScene();
        Sprite* s = Sprite::create(file);
        ASSERT_NE(s, nullptr);
        scene->addChild(s);
        Director::instance().mainLoop();  // the scene starts running
        drawFrame();
        auto* handle = dynamic_cast<enginetest::FakeTexture*>(s->getTexture()->handle());
        ASSERT_NE(handle, nullptr);
        // The 64 x 32 file is kept as 32 x 16 pixels, one pixel for each point, while the content
        // size still comes from the file's own size.
        EXPECT_EQ(handle->width, 32);
        EXPECT_EQ(handle->height, 16);
        EXPECT_EQ(s->getContentSize(), Size(32, 16)) << "the size in points is the file's";
        EXPECT_EQ(textures.loadedBytes(), 32u * 16 * 4);
        ASSERT_EQ(fake.draws.size(), 1u);
        // Texture coordinates are fractions of the picture, so halving the pixels leaves them
        // unchanged and 1 is still the far edge.
        EXPECT_FLOAT_EQ(fake.draws[0].vertices[1].u, 1.f) << "the whole picture, as before";

        // Drawn at twice its size it shows every file pixel: the full size is loaded.
        const uint64_t serial = s->getTexture()->serial();
        // The sprite now covers 64 frame pixels with its 32 points, more than the 32 pixels the
        // halved copy has.
        s->setScale(2);
        drawFrame();
        handle = dynamic_cast<enginetest::FakeTexture*>(s->getTexture()->handle());
        ASSERT_NE(handle, nullptr);
        EXPECT_EQ(handle->width, 64);
        EXPECT_FALSE(s->getTexture()->isHalved());
        EXPECT_NE(s->getTexture()->serial(), serial) << "a changed picture for frame skipping";
        // 64 x 32 pixels of 4 bytes are 8192; the 2048 bytes of the halved copy no longer count.
        EXPECT_EQ(textures.loadedBytes(), 64u * 32 * 4);
        // The picture has to be gone before the next pass, or its bytes would be added to that
        // pass's loadedBytes().
        s->removeFromParent();
        AutoreleasePool::instance().drain();
        removeUnusedFramesAndTextures();
    }

    // A nine-slice stretched far past its picture keeps it halved; its corners are at scale.
    fake.sizesFromHeaders = false;
    fake.imageWidth = 40;
    fake.imageHeight = 40;
    writeFile("panel.png", "pixels");
    Scene* scene = runScene();
    NineSlice* panel = NineSlice::create("panel.png", {4, 4, 4, 4});
    ASSERT_NE(panel, nullptr);
    // The picture is 20 x 20 points, so the panel is stretched to 15 times its width. Judged by
    // overall size alone it would call for the full picture.
    panel->setPreferredSize(Size(300, 200));
    scene->addChild(panel);
    Director::instance().mainLoop();
    drawFrame();
    EXPECT_TRUE(textures.find("panel.png")->isHalved());

    // Wide screens, and a fresh start, keep the files' size.
    textures.chooseDetailFor(2.25f);
    // At 2.25 frame pixels a point even the full files, with 2, have no detail to spare.
    EXPECT_FALSE(textures.halvesPictures());
    textures.chooseDetailFor(1.f);
    // Halving is switched on again just before, so that the reset has something to undo.
    Director::instance().reset();
    EXPECT_FALSE(textures.halvesPictures());
}

}  // namespace
