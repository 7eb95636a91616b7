/*
 * Assembles a chooser screen from the shared frame and the subclass's own pictures. initChooser()
 * takes the frame out of its factory, loads the atlas and lays out the entries, calling the
 * subclass's placeEntry() for each cell. The subclass may use makeEntryButton() and putDigits()
 * there, and taps come back to its onBtn(). Entering the scene then reports the view and turns on
 * the back key.
 */
#include "ChooserScreen.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "ChoiseBase.h"
#include "ChoiseBaseLayer.h"
#include "GoogleAnalytics.h"
#include "SceneLinks.h"
#include "engine/Caches.h"
#include "engine/Log.h"

using namespace engine;

ChooserScreen::~ChooserScreen() {
    removeUnusedFramesAndTextures();
}

bool ChooserScreen::initChooser(int tab, int mode, const Look& look) {
    if (!Layer::init()) return false;
    tab_ = tab;
    // Only the pointer is kept, and onEnter() uses it later, so the text must outlive the screen,
    // as a string literal does.
    view_ = look.view;
    removeUnusedFramesAndTextures();

    ChoiseBaseLayer* frame = ChoiseBaseLayer::create(tab, mode);
    if (!frame || !frame->getChoiseBase()) {
        ENGINE_WARN("%s: the chooser frame could not be built", look.view);
        return false;
    }
    choiseBase_ = frame->getChoiseBase();
    // As a child, the frame stays alive after its factory object is released; choiseBase_ itself
    // is a plain pointer and holds nothing.
    addChild(choiseBase_);

    const std::string atlas = look.atlas;
    // Must come before placeEntries(), because drawing an entry looks up frames of this atlas by
    // name.
    SpriteFrameCache::instance().addSpriteFramesWithFile(atlas + ".plist", atlas + ".png");
    Layer* first = createPage();
    if (!first) return false;
    choiseBase_->addToBoard(first);
    choiseBase_->setPage(1, first);
    choiseBase_->placeEntries(
        [this] { return createPage(); },
        [this](int i, Layer* page, float x, float y) { placeEntry(i, page, x, y); });

    if (Sprite* message = choiseBase_->getCatMessage())
        message->setSpriteFrame(std::string(look.message));
    if (Sprite* title = choiseBase_->getTitle()) title->setSpriteFrame(std::string(look.title));
    return true;
}

Layer* ChooserScreen::createPage() {
    Layer* page = Layer::create();
    if (page) page->setAnchorPoint(Vec2(0, 1));
    return page;
}

ControlButton* ChooserScreen::makeEntryButton(NineSlice* background, int tag) {
    ControlButton* button = background ? ControlButton::create(background) : nullptr;
    if (!button) return nullptr;
    button->setPreferredSize(Size(kButtonWidth, kButtonHeight));
    button->setTouchUpInside([this](Ref* s) { onBtn(s); });
    button->setSelectorName("onBtn");
    // The tag is how onBtn() learns which entry was pressed.
    button->setTag(tag);
    return button;
}

void ChooserScreen::putDigits(NineSlice* background, int number, const char* format, Vec2 tens,
                              Vec2 ones, float scale) {
    if (!background) return;
    const int n = std::abs(number);
    // 7 gives 0 and 7, -12 gives 1 and 2, and 123 gives 2 and 3, as hundreds are dropped.
    const int digits[2] = {n / 10 % 10, n % 10};
    const Vec2 places[2] = {tens, ones};
    for (int k = 0; k < 2; ++k) {
        char name[32];
        std::snprintf(name, sizeof name, format, digits[k]);
        Sprite* digit = Sprite::createWithSpriteFrameName(name);
        // A missing digit frame leaves its place empty, and the other digit is still drawn.
        if (!digit) continue;
        background->addChild(digit);
        if (scale != 1) digit->setScale(scale);
        digit->setPosition(places[k]);
    }
}

void ChooserScreen::onEnter() {
    Layer::onEnter();
    ext::GoogleAnalytics::trackView(view_);
    setKeypadEnabled(true);
}

void ChooserScreen::onExit() {
    TouchDispatcher::instance().removeHandler(this);
    Layer::onExit();
}

void ChooserScreen::keyBackClicked() {
    SceneLinks::openTitle();
}
