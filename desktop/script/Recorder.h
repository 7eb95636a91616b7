#pragma once
// Writes what happens in a session as a play script that replays to the same state.
//
// The front end reports every input it delivers (event()) and the end of every frame (frame()).
// Inputs that take a frame in the script language (touches, the back key, `open`) must each be
// followed by exactly one frame before the next such input: the window loop delivers at most one
// of them per frame for this reason. Inputs that take no frame (tilt, rewards, store writes,
// background/foreground) are written before the frame they happened in. Idle frames in between
// become `frames N`; a touch down followed at once by a touch up at the same point becomes `tap`.
#include <string>
#include <vector>

namespace playscript {

class Recorder {
  public:
    /// `header` lines are written first as comments.
    Recorder(std::string path, std::vector<std::string> header = {});
    ~Recorder();

    /// An input line in script form ("touch down 12,40", "tilt 1 0 -1", "open title").
    /// `takesFrame`: the script command advances one frame after the input.
    void event(const std::string& line, bool takesFrame);
    /// One frame has run.
    void frame();
    /// The script so far (taps merged, idle frames counted).
    std::string text() const;
    /// Writes the file now (also done every few hundred frames and on destruction).
    bool save(std::string* error = nullptr);
    const std::string& path() const { return path_; }

  private:
    void flushIdle();
    std::string path_;
    std::vector<std::string> header_;
    std::vector<std::string> lines_;
    std::vector<std::string> instant_, framed_;  // inputs of the frame in progress
    long idle_ = 0;
    long framesSinceSave_ = 0;
};

}  // namespace playscript
