#pragma once
// What the stage selection and the cat diary have in common: a screen that reads the chooser
// frame for its tab and mode, loads its own atlas, lays one entry a cell out on the frame's pages
// and sets the frame's heading and cat message. It reports its view when it enters the scene,
// takes the back key (home to the title, without a sound) and, when it goes, lets the caches drop
// what no one uses any more.
//
// A screen says how it looks (`Look`) and how one entry is drawn (`placeEntry`); the rest is here.
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/NineSlice.h"

class ChoiseBase;

class ChooserScreen : public engine::Layer {
  public:
    /// Size of an entry button on the board.
    static constexpr float kButtonWidth = 102, kButtonHeight = 101;

    /// A new empty page for the frame's board.
    engine::Layer* createPage();

    /// The handler of every entry button (touch up inside).
    virtual void onBtn(engine::Ref* sender) = 0;

    void onEnter() override;
    void onExit() override;
    /// Home to the title, with no sound.
    void keyBackClicked() override;

    /// 0 normal, 1 special.
    int getTab() const { return tab_; }
    ChoiseBase* getChoiseBase() const { return choiseBase_; }

    ~ChooserScreen() override;

  protected:
    /// The parts of the frame a screen fills in with its own pictures.
    struct Look {
        /// Atlas of the screen's frames, without ".plist" / ".png".
        const char* atlas;
        /// Frames of the frame's "catMessage" and "title".
        const char* message;
        const char* title;
        /// The view reported to analytics when the screen enters the scene.
        const char* view;
    };

    /// Builds the screen on `tab` in `mode`: the frame, page 1, every entry through
    /// placeEntry(), then the heading and message. False when the frame cannot be read.
    bool initChooser(int tab, int mode, const Look& look);

    /// Draws entry `i` (1 to the frame's entry count) at (x, y) on `page`.
    virtual void placeEntry(int i, engine::Layer* page, float x, float y) = 0;

    /// A button of the entry size made of `background`, calling onBtn() and tagged `tag`.
    engine::ControlButton* makeEntryButton(engine::NineSlice* background, int tag);

    /// Puts the two digits of |number| (frames named by `format` with 0 to 9) on `background`,
    /// the tens at `tens` and the ones at `ones`, drawn at `scale`.
    static void putDigits(engine::NineSlice* background, int number, const char* format,
                          engine::Vec2 tens, engine::Vec2 ones, float scale = 1);

  private:
    const char* view_ = "";
    int tab_ = 0;
    ChoiseBase* choiseBase_ = nullptr;  // a child
};
