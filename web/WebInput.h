#pragma once
// Interactive play on the page: a frame loop on the browser's animation frames (fixed steps of
// 1/60 s, as many as the time passed, at most four at once), mouse and touch on the canvas as
// the finger (a drag that leaves the canvas keeps going along its edge), Escape/Backspace and
// the browser's back gesture as the back key, the arrow keys and the phone's motion sensor as
// the tilt, the page's visibility as the background and foreground, and the desktop stand-ins
// of the Android services shown in the page's strip and offer-wall panel.
//
// As in the desktop window, at most one touch or back-key event reaches the game per frame
// (later ones wait for the next frame; moves in a row are merged).
#include <deque>
#include <string>

#include "WebSession.h"
#include "engine/Geometry.h"

class WebInput {
  public:
    explicit WebInput(WebSession& s);
    ~WebInput();
    /// Registers the event handlers and starts the frame loop.
    void play();

    // What the page's own script reports (exported entry points in WebInput.cpp).
    void backGesture();
    void tilt(double x, double y, double z);
    void resize(int width, int height);
    void offerWall(bool earn);
    void visibility(bool hidden);

    // From the html5 callbacks.
    void pointer(int phase, double clientX, double clientY);
    bool key(const char* name, bool down, bool repeat);

  private:
    using Phase = playscript::InputDriver::Phase;
    struct Pending {
        enum Kind { Touch, Back } kind;
        Phase phase = Phase::Down;
        engine::Vec2 p;
    };
    static void tick(void* self);
    void step();
    void updatePage();
    void keyTilt();

    WebSession& s_;
    playscript::InputDriver driver_;
    std::deque<Pending> queue_;
    double last_ = 0, owed_ = 0;
    bool fingerDown_ = false, hidden_ = false;
    bool left_ = false, right_ = false, up_ = false, floor_ = false;
    int pageState_ = -1;
    std::string scene_;
};
