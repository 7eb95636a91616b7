/*
 * Runs the chooser frame once the layout reader has bound its parts. The host sets the tab, mode
 * and entry count, then has placeEntries() build the pages, and only after that may the frame
 * enter the scene, since onEnter() judges the arrows by the pages it finds. From then on onArrow()
 * turns pages within this frame, while onTab() and onMenu() leave it for another scene through
 * SceneLinks.
 */
#include "ChoiseBase.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "Backdrop.h"
#include "BellsCount.h"
#include "DataManager.h"
#include "SceneLinks.h"
#include "Sounds.h"
#include "engine/Caches.h"
#include "engine/Label.h"
#include "engine/Log.h"

using namespace engine;

namespace {
constexpr const char* kButtonSound = "sounds/commBtnSe.mp3";
// The top-right row keeps this far from the right edge of the screen.
constexpr float kMenuEdgeMargin = 6;
// The count is written in the brown of the outlines, to read on the light plate.
constexpr Color3B kBellsTextColor{91, 58, 41};
}  // namespace

// ---- layout binding

bool ChoiseBase::onAssignMember(Ref* target, const char* memberName, Node* node) {
    // These strings are the names used in the layout, so they must match it letter for letter. A
    // part that was not bound stays null, which is why the methods below test each one before
    // using it.
    LAYOUT_MEMBER("background", background_);
    LAYOUT_MEMBER("specialTab", specialTab_);
    LAYOUT_MEMBER("normalTab", normalTab_);
    LAYOUT_MEMBER("normalTabControl", normalTabControl_);
    LAYOUT_MEMBER("specialTabControl", specialTabControl_);
    LAYOUT_MEMBER("tableBg", tableBg_);
    LAYOUT_MEMBER("helpCat", helpCat_);
    LAYOUT_MEMBER("catMessage", catMessage_);
    LAYOUT_MEMBER("title", title_);
    LAYOUT_MEMBER("rightBtn", rightBtn_);
    LAYOUT_MEMBER("leftBtn", leftBtn_);
    return false;
}

MenuCallback ChoiseBase::onResolveMenuSelector(Ref*, const char* name) {
    ENGINE_WARN("ChoiseBase: no menu handler for \"%s\"", name);
    return nullptr;
}

ControlCallback ChoiseBase::onResolveControlSelector(Ref* target, const char* name) {
    // The two names are looked up only for controls aimed at this layer; any other target gets the
    // warning and no handler.
    if (target == this) {
        LAYOUT_SELECTOR("onArrow", onArrow);
        LAYOUT_SELECTOR("onTab", onTab);
    }
    ENGINE_WARN("ChoiseBase: no button handler for \"%s\"", name);
    return nullptr;
}

// ---- pages

void ChoiseBase::setPage(int number, Layer* page) {
    if (number < 1 || number > kMaxPages) return;
    pages_[number - 1] = page;
}

Layer* ChoiseBase::getPage(int number) const {
    if (number < 1 || number > kMaxPages) return nullptr;
    return pages_[number - 1].get();
}

void ChoiseBase::addToBoard(Node* node) {
    if (!node) return;
    if (tableBg_)
        tableBg_->addChild(node);
    else
        addChild(node);
}

// Walks the entries in order, starting a page every 20 and a row every 5. Entry 7 has before = 6,
// so it lands in the second row, second column: x = 214, y = 386. Entry 21 has before = 20, which
// asks for page 2 and starts again at the top left.
void ChoiseBase::placeEntries(const std::function<Layer*()>& makePage,
                              const std::function<void(int, Layer*, float, float)>& place) {
    Layer* page = getPage(1);
    int column = 1;
    float y = kRowBase;
    for (int i = 1; i <= entryCount_; ++i) {
        const int before = i - 1;
        if (before % kEntriesPerPage == 0) {
            const int next = before / kEntriesPerPage + 1;
            // Entry 1 gives next = 1, the page the host has already set, so none is made for it.
            if (next >= 2 && next <= kMaxPages) {
                Layer* fresh = makePage();
                if (fresh) {
                    addToBoard(fresh);
                    setPage(next, fresh);
                    page = fresh;
                }
            }
            column = 1;
            y = kRowBase;
        }
        // Also true for the first entry of a page, so y drops from 600 to 493 before anything is
        // placed; the fourth row ends up at 172.
        if (before % kEntriesPerRow == 0) {
            y -= kCellStep;
            column = 1;
        }
        if (page) place(i, page, float(column) * kCellStep, y);
        ++column;
    }
    for (int n = 2; n <= kMaxPages; ++n)
        if (Layer* p = getPage(n)) p->setVisible(false);
    pageCount_ = 1;
    // Stops at the first empty slot, so the arrows turn only through pages that follow one another
    // without a gap.
    for (int n = 2; n <= kMaxPages && getPage(n); ++n) pageCount_ = n;
}

void ChoiseBase::allPageHide() {
    for (auto& page : pages_)
        if (page) page->setVisible(false);
}

void ChoiseBase::turnPage(int arrowTag) {
    allPageHide();
    // With three pages, forward from 3 gives 4, which wraps to 1; back from 1 gives 0, which wraps
    // to 3.
    int target = arrowTag == 1 ? currentPage_ + 1 : arrowTag == 2 ? currentPage_ - 1 : 0;
    if (target > pageCount_)
        target = 1;
    else if (target < 1)
        target = pageCount_;
    if (Layer* page = getPage(target)) page->setVisible(true);
    currentPage_ = target;
}

// ---- entering the scene

void ChoiseBase::onEnter() {
    Layer::onEnter();
    // Coming from the title the music is already going: it runs on without a restart.
    if (!common::Sounds::isPlayBgm()) common::Sounds::playBgm();

    // Each atlas is loaded ahead of the steps that look frames up by name: this one before
    // showTabs(), the next before buildMenu().
    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/other/choiseComm.plist",
                                                         "ccbResources/other/choiseComm.png");
    showTabs();
    SpriteFrameCache::instance().addSpriteFramesWithFile("ccbResources/comm.plist",
                                                         "ccbResources/comm.png");
    const Size size = getContentSize();
    // The wall covers screens taller than itself too, rather than leaving bands above and below.
    common::Backdrop::cover(background_.get(), size);
    // A 640 by 960 screen has a ratio of 0.67 and loses the cat; 640 by 1136 has 0.56 and keeps
    // it. The height test comes first to avoid dividing by zero.
    if (size.height > 0 && size.width / size.height > kHelpCatMaxRatio && helpCat_)
        helpCat_->setVisible(false);

    // The buttons and the arrow shades are made once, even if the frame enters again.
    if (dressed_) return;
    dressed_ = true;
    buildMenu();
    dimArrowsIfSinglePage();
}

void ChoiseBase::showTabs() {
    const bool normal = tab_ == 0;
    // The open tab's own button is hidden, leaving just the other one to press. That is why
    // onTab() can flip the tab without looking at its sender.
    if (tab_ == 0 && normalTabControl_) normalTabControl_->setVisible(false);
    if (tab_ == 1 && specialTabControl_) specialTabControl_->setVisible(false);
    if (tab_ != 0 && tab_ != 1) return;
    if (normalTab_) {
        normalTab_->setSpriteFrame(
            std::string(normal ? "tab_normal_on.png" : "tab_normal_off.png"));
        // The open tab is drawn over the closed one where they overlap.
        normalTab_->setZOrder(normal ? 1 : 0);
    }
    if (specialTab_) {
        specialTab_->setSpriteFrame(
            std::string(normal ? "tab_special_off.png" : "tab_special_on.png"));
        specialTab_->setZOrder(normal ? 0 : 1);
    }
}

void ChoiseBase::buildMenu() {
    auto handler = [this](Ref* s) { onMenu(s); };

    MenuItem* title =
        MenuItem::create(Sprite::createWithSpriteFrameName("title.png"),
                         Sprite::createWithSpriteFrameName("title.png"), nullptr, handler);
    if (title) title->setTag(TitleMenu);

    // The bells: shown on a disabled item, so it only displays the count.
    const int count = common::DataManager::sharedManager()->getSuzuCount();
    // The item takes a normal and a selected picture as separate nodes, so the count is written on
    // both. It is read once here and does not follow later changes to the bells.
    Sprite* pictures[2] = {Sprite::createWithSpriteFrameName("point.png"),
                           Sprite::createWithSpriteFrameName("point.png")};
    for (Sprite* picture : pictures)
        common::BellsCount::attach(picture, common::BellsCount::plateField(), count,
                                   kBellsTextColor);
    MenuItem* bells = MenuItem::create(pictures[0], pictures[1], nullptr, handler);
    if (bells) {
        bells->setTag(PointMenu);
        bells->setEnabled(false);
    }

    menu_ = Menu::create();
    if (!menu_) return;
    std::vector<MenuItem*> items;
    float menuX;
    if (mode_ == CatDiaryMode) {
        MenuItem* select =
            MenuItem::create(Sprite::createWithSpriteFrameName("select.png"),
                             Sprite::createWithSpriteFrameName("select.png"), nullptr, handler);
        if (select) select->setTag(SelectMenu);
        items = {bells, select, title};
        menuX = getContentSize().width - 155;
    } else {
        items = {bells, title};
        menuX = getContentSize().width - 120;
    }
    // The row is centred at menuX; if the pictures are wider than the room to the right of it,
    // the row is drawn a little smaller so that nothing runs off the screen.
    float total = 0;
    // Only items that were really made count towards the width and the gaps: three items have two
    // gaps, adding 10.
    int shown = 0;
    for (MenuItem* item : items)
        if (item) total += item->getContentSize().width, ++shown;
    const float padding = 5;
    total += padding * float(std::max(0, shown - 1));
    // The row spreads equally to both sides of menuX, so the free space on the right is doubled.
    // In the diary at width 640, menuX is 485 and room is 2 * (640 - 485 - 6) = 298; a row 320
    // wide is then scaled by about 0.93. A row that fits keeps scale 1.
    const float room = 2 * (getContentSize().width - menuX - kMenuEdgeMargin);
    const float scale = total > room && total > 0 ? room / total : 1.0f;
    for (MenuItem* item : items) {
        if (!item) continue;
        item->setSelectorName("onMenu");
        item->setScale(scale);
        menu_->addChild(item);
    }
    // The gaps shrink with the pictures; left at full size they would push the row past the room
    // just worked out.
    menu_->alignItemsHorizontallyWithPadding(padding * scale);
    menu_->setPosition(menuX, getContentSize().height - 50);
    menu_->setAnchorPoint(Vec2(0.5f, 1));
    addChild(menu_.get(), 5);
}

void ChoiseBase::dimArrowsIfSinglePage() {
    // Relies on the host having laid out its pages already; without page 2 both arrows are
    // switched off, and nothing here switches them on again.
    if (getPage(2)) return;
    struct Arrow {
        ControlButton* button;
        const char* frame;
    } arrows[] = {{rightBtn_.get(), "arrow_2.png"}, {leftBtn_.get(), "arrow_1.png"}};
    for (const Arrow& a : arrows) {
        if (!a.button) continue;
        // The shade is the arrow's own frame tinted black, so it darkens the arrow's shape and not
        // a rectangle. If the frame is missing, the arrow is still disabled and faded.
        if (Sprite* shade = Sprite::createWithSpriteFrameName(a.frame)) {
            shade->setColor(Color3B{0, 0, 0});
            shade->setOpacity(150);
            shade->setAnchorPoint(Vec2(0, 0));
            shade->setPosition(0, 0);
            a.button->addChild(shade);
        }
        a.button->setEnabled(false);
        // Dark on dark, the shade alone still reads as a live arrow: with nowhere to turn to,
        // the whole arrow is faded back as well.
        a.button->setCascadeOpacityEnabled(true);
        a.button->setOpacity(kIdleArrowOpacity);
    }
}

// ---- handlers

void ChoiseBase::onTab(Ref*) {
    common::Sounds::playSE(kButtonSound);
    const int other = tab_ == 0 ? 1 : 0;
    // The other tab is a new scene in the same mode, not a change to this frame's pages.
    if (mode_ == CatDiaryMode)
        SceneLinks::openCatDiary(other);
    else
        SceneLinks::openStageSelection(other);
}

void ChoiseBase::onMenu(Ref* sender) {
    common::Sounds::playSE(kButtonSound);
    auto* item = dynamic_cast<Node*>(sender);
    // A sender that is not a node gets -1, which matches no button: the sound plays and nothing
    // opens.
    const int tag = item ? item->getTag() : -1;
    if (tag == TitleMenu)
        SceneLinks::openTitle();
    else if (tag == SelectMenu)
        SceneLinks::openStageSelection(tab_);
}

void ChoiseBase::onArrow(Ref* sender) {
    common::Sounds::playSE(kButtonSound);
    auto* button = dynamic_cast<Node*>(sender);
    turnPage(button ? button->getTag() : 0);
}
