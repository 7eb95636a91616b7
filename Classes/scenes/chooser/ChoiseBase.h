#pragma once
// The paged chooser frame ("ccbi/ChoiseBase.ccbi", custom class "ChoiseBase") shared by the
// stage selection (mode 0) and the cat diary (mode 1): a board with a normal and a special tab,
// a heading and a cat message that the host fills in, a help cat, two page arrows, and at the
// top right the bells, the home button and, in the diary, a button to the stage selection.
//
// The host builds its pages on the board ("tableBg"): page 1 first, then placeEntries() lays the
// entries out four rows of five to a page, making pages 2 to 5 as they are needed. The arrows
// turn the pages round in a ring; with a single page they are dimmed, switched off and faded.
//
// Arrow tags: 1 turns forward (the right arrow), 2 turns back (the left arrow).
#include <functional>

#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class ChoiseBase : public engine::Layer,
                   public engine::MemberAssigner,
                   public engine::SelectorResolver {
  public:
    static constexpr int kMaxPages = 5;
    static constexpr int kEntriesPerPage = 20;
    static constexpr int kEntriesPerRow = 5;
    /// Step between columns and rows on the board, in points.
    static constexpr float kCellStep = 107;
    /// Each page's rows count down from here (the first row sits one step below).
    static constexpr float kRowBase = 600;
    /// Above this width-to-height ratio there is no room for the help cat.
    static constexpr float kHelpCatMaxRatio = 0.58f;
    /// Opacity of an arrow with nowhere to turn to (one page), on top of its dark shade.
    static constexpr uint8_t kIdleArrowOpacity = 90;
    /// Menu-item tags of the buttons the frame makes itself.
    enum MenuTag { TitleMenu = 0, SelectMenu = 1, PointMenu = 2 };
    enum Mode { StageSelectMode = 0, CatDiaryMode = 1 };

    static ChoiseBase* create() { return engine::make<ChoiseBase>(); }
    std::string className() const override { return "ChoiseBase"; }

    // ---- set by the factory and the host
    void setTab(int tab) { tab_ = tab; }
    int getTab() const { return tab_; }
    void setMode(int mode) { mode_ = mode; }
    int getMode() const { return mode_; }
    /// How many entries the host lays out: 20 on the normal tab, 5 on the special one.
    void setEntryCount(int n) { entryCount_ = n; }
    int getEntryCount() const { return entryCount_; }

    // ---- pages (numbered 1 to 5)
    void setPage(int number, engine::Layer* page);
    engine::Layer* getPage(int number) const;
    int getCurrentPage() const { return currentPage_; }
    int getPageCount() const { return pageCount_; }
    /// Adds a page (or anything else) to the board; to the frame itself if the board is missing.
    void addToBoard(engine::Node* node);
    /// Lays entries 1 to the entry count out on the pages. Page 1 must have been set. For each
    /// entry `place(i, page, x, y)` is called with the page and the point on it where the entry
    /// goes; new pages come from `makePage` and are added to the board. Afterwards only page 1
    /// shows and the page count is the number of pages made.
    void placeEntries(
        const std::function<engine::Layer*()>& makePage,
        const std::function<void(int i, engine::Layer* page, float x, float y)>& place);
    /// Makes every existing page invisible.
    void allPageHide();

    // ---- layout members
    engine::Sprite* getSpecialTab() const { return specialTab_.get(); }
    engine::Sprite* getNormalTab() const { return normalTab_.get(); }
    engine::ControlButton* getNormalTabControl() const { return normalTabControl_.get(); }
    engine::ControlButton* getSpecialTabControl() const { return specialTabControl_.get(); }
    engine::Sprite* getBackground() const { return background_.get(); }
    engine::Sprite* getTableBg() const { return tableBg_.get(); }
    engine::Sprite* getHelpCat() const { return helpCat_.get(); }
    engine::Sprite* getCatMessage() const { return catMessage_.get(); }
    engine::Sprite* getTitle() const { return title_.get(); }
    engine::ControlButton* getRightBtn() const { return rightBtn_.get(); }
    engine::ControlButton* getLeftBtn() const { return leftBtn_.get(); }
    /// The top-right menu (made when the frame enters the scene).
    engine::Menu* getMenu() const { return menu_.get(); }

    // ---- handlers
    void onTab(engine::Ref* sender);
    void onArrow(engine::Ref* sender);
    void onMenu(engine::Ref* sender);
    /// Turns to the page after (tag 1) or before (tag 2) the current one, wrapping round.
    void turnPage(int arrowTag);

    void onEnter() override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::MenuCallback onResolveMenuSelector(engine::Ref* target, const char* name) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    void showTabs();
    void buildMenu();
    void dimArrowsIfSinglePage();

    engine::RefPtr<engine::Sprite> specialTab_, normalTab_;
    engine::RefPtr<engine::ControlButton> normalTabControl_, specialTabControl_;
    engine::RefPtr<engine::Sprite> background_, tableBg_, helpCat_, catMessage_, title_;
    engine::RefPtr<engine::ControlButton> rightBtn_, leftBtn_;
    engine::RefPtr<engine::Menu> menu_;
    engine::RefPtr<engine::Layer> pages_[kMaxPages];

    int tab_ = 0;
    int entryCount_ = 1;
    int mode_ = StageSelectMode;
    int currentPage_ = 1;
    int pageCount_ = 1;
    bool dressed_ = false;
};

class ChoiseBaseLoader : public engine::LayerLoader<ChoiseBase> {};
