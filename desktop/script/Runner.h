#pragma once
// Runs a parsed play script against the running game.
//
// Inputs go to the engine's dispatchers; every touch event, the back key and `open` are followed
// by one frame (so `tap` is down, frame, up, frame). `tilt`, `reward`, `set store`, `seed`,
// `clock`, `background` and `foreground` take no frame. The first failing line stops the run;
// its message is "FILE:LINE: what failed" with the expected and the found value.
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/Geometry.h"
#include "engine/JavaBridge.h"
#include "engine/Layer.h"
#include "script/Command.h"

namespace playscript {

class Recorder;

/// What the runner needs from the front end.
struct ScriptHost {
    /// Advances one frame of 1/60 s (Director::mainLoop and whatever the front end shows).
    std::function<void()> frame;
    /// Makes the scene an `open` command names (words after "open"); nullptr with `error`.
    std::function<engine::Scene*(const std::vector<std::string>& words, std::string& error)>
        openScene;
    /// Credits offer-wall points through the game's native reward function.
    std::function<bool(int points, std::string& error)> reward;
    /// Writes a PNG of the current frame.
    std::function<bool(const std::string& file, std::string& error)> screenshot;
    /// The application's life-cycle calls.
    std::function<void()> background, foreground;
    /// Destroys the drawing context and makes a new one; false with `error` when that fails or
    /// the picture drawn again differs from the one before (no frame passes).
    std::function<bool(std::string& error)> loseContext;
    /// Draw calls of the last frame drawn; -1 when the renderer does not count them.
    std::function<long()> drawCalls;
    /// What sound expectations read (nullptr: they fail, saying so).
    engine::RecordingAudio* audio = nullptr;
    /// What bridge expectations read (nullptr: they fail, saying so).
    engine::RegistryBridge* bridge = nullptr;
    /// Optional: asked between commands and frames; true stops the run (window closed).
    std::function<bool()> stopRequested;
    /// Optional: every input is also written here.
    Recorder* recorder = nullptr;
};

/// Delivers inputs to the engine and tells the recorder; shared by the runner and the window.
class InputDriver {
  public:
    explicit InputDriver(ScriptHost& host) : host_(host) {}
    enum class Phase { Down, Move, Up };
    void touch(Phase phase, engine::Vec2 p);
    void back();
    void tilt(double x, double y, double z);
    void background();
    void foreground();
    /// Runs one frame and tells the recorder.
    void frame();
    /// Reports an input that the caller delivered itself (open, reward, store writes...).
    void note(const std::string& line, bool takesFrame);
    bool touchIsDown() const { return down_; }

  private:
    ScriptHost& host_;
    bool down_ = false;
};

class Runner {
  public:
    explicit Runner(ScriptHost& host);
    /// Runs every command; messages go to `err`. True when every line ran and held.
    bool run(const Script& script, std::ostream& err);
    /// Runs one command; false with `error` (without the FILE:LINE prefix).
    bool execute(const Command& c, std::string& error);
    InputDriver& driver() { return driver_; }

  private:
    using Handler = bool (Runner::*)(const Command& c, std::string& error);
    static const std::map<Op, Handler>& handlers();
    // One handler a command (the touch kinds share one, as do the node-value expectations).
    bool doOpen(const Command& c, std::string& error);
    bool doTap(const Command& c, std::string& error);
    bool doDrag(const Command& c, std::string& error);
    bool doTouch(const Command& c, std::string& error);
    bool doTapUntil(const Command& c, std::string& error);
    bool doTilt(const Command& c, std::string& error);
    bool doBack(const Command& c, std::string& error);
    bool doBackground(const Command& c, std::string& error);
    bool doForeground(const Command& c, std::string& error);
    bool doLoseContext(const Command& c, std::string& error);
    bool doFrames(const Command& c, std::string& error);
    bool doReward(const Command& c, std::string& error);
    bool doSeed(const Command& c, std::string& error);
    bool doClock(const Command& c, std::string& error);
    bool doSetStore(const Command& c, std::string& error);
    bool doExpectScene(const Command& c, std::string& error);
    bool doExpectPresence(const Command& c, std::string& error);
    bool doExpectTag(const Command& c, std::string& error);
    bool doExpectFrame(const Command& c, std::string& error);
    bool doExpectNumber(const Command& c, std::string& error);
    bool doExpectStore(const Command& c, std::string& error);
    bool doExpectMusic(const Command& c, std::string& error);
    bool doExpectDrawCalls(const Command& c, std::string& error);
    bool doScreenshot(const Command& c, std::string& error);
    bool doDump(const Command& c, std::string& error);

    bool resolve(const Target& t, engine::Vec2& out, std::string& error);
    bool tapAt(engine::Vec2 p);
    bool expectEvent(const Command& c, std::string& error);
    /// The node an expectation names, or nullptr with `error` saying it is not there.
    engine::Node* expectedNode(const Command& c, const NodeSpec& spec, std::string& error);
    ScriptHost& host_;
    InputDriver driver_;
    long logCursor_ = 0;
    size_t soundCursor_ = 0, bridgeCursor_ = 0;
};

/// The scene scripts look in (the running scene).
engine::Node* scriptRoot();

}  // namespace playscript
