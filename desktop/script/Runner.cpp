/*
 * Plays a parsed script against the live engine, one command at a time. run() hands each command
 * to execute(), which finds its handler by Op. Input handlers send touches, keys and tilt through
 * the InputDriver, which also tells the recorder, while expectation handlers read the node tree,
 * settings, log or recorded audio and bridge calls and put what they found into `error`. Handlers
 * note an input before running the frame that follows it. Log, sound and bridge expectations each
 * keep a cursor that outlives the command, so their order in the script matters. The ScriptHost is
 * held by reference and must outlive the Runner.
 */
#include "script/Runner.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <ostream>

#include "engine/Director.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/Platform.h"
#include "engine/Settings.h"
#include "engine/Touch.h"
#include "script/NodeQuery.h"
#include "script/Recorder.h"
#include "script/TreeDump.h"

namespace playscript {

// Asked of the Director on each call, not cached, so node lookups follow a scene change between
// commands or between taps.
engine::Node* scriptRoot() {
    return engine::Director::instance().getRunningScene();
}

namespace {

std::string pointText(engine::Vec2 p) {
    return formatFloat(p.x) + "," + formatFloat(p.y);
}

// Returns a plain word unchanged; an empty string, or one holding a space, tab, quote or #, is
// wrapped in quotes. Inside the quotes a backslash goes before each quote and backslash, so say
// "hi" becomes "say \"hi\"", while a\b has nothing that calls for quoting and stays as it is.
std::string quoteIfNeeded(const std::string& s) {
    if (!s.empty() && s.find_first_of(" \t\"#") == std::string::npos) return s;
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

// %g keeps six significant digits and drops trailing zeros: 0.50 gives 0.5 and 1234567 gives
// 1.23457e+06. Both failure messages and recorded tilt lines use this text.
std::string numberText(double v) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Gives string and integer arguments one text form, so expectEvent() can compare either kind with
// the words of a script. An argument that is not a string must be an int, or std::get throws.
std::string argText(const engine::JavaArg& a) {
    if (const auto* s = std::get_if<std::string>(&a)) return *s;
    return std::to_string(std::get<int>(a));
}

// Builds class.member@selector#tag[frame] and leaves out the parts that are empty. A tag of -1
// counts as no tag, so a node with class Sprite, tag 7 and nothing else reads Sprite#7.
std::string describeNode(const engine::Node* n) {
    std::string d = n->className();
    if (!memberName(n).empty()) d += "." + memberName(n);
    if (!selectorName(n).empty()) d += "@" + selectorName(n);
    if (n->getTag() != -1) d += "#" + std::to_string(n->getTag());
    std::string f = frameName(n);
    if (!f.empty()) d += "[" + f + "]";
    return d;
}

}  // namespace

// ---- InputDriver

void InputDriver::touch(Phase phase, engine::Vec2 p) {
    auto& touches = engine::TouchDispatcher::instance();
    const char* word = "down";
    switch (phase) {
        case Phase::Down:
            // The cancel must come before touchBegan, while down_ still describes the earlier
            // touch; otherwise the dispatcher would get two begins for finger 0 with no end
            // between them.
            if (down_) touches.touchCancelled(0, p);  // a new finger replaces a stuck one
            touches.touchBegan(0, p);
            down_ = true;
            break;
        case Phase::Move:
            word = "move";
            touches.touchMoved(0, p);
            break;
        case Phase::Up:
            word = "up";
            touches.touchEnded(0, p);
            down_ = false;
            break;
    }
    note(std::string("touch ") + word + " " + pointText(p), true);
}

void InputDriver::back() {
    engine::Input::instance().backKeyPressed();
    note("back", true);
}

void InputDriver::tilt(double x, double y, double z) {
    engine::Input::instance().setAcceleration(x, y, z);
    note("tilt " + numberText(x) + " " + numberText(y) + " " + numberText(z), false);
}

void InputDriver::background() {
    // The host callback is optional; without one the event is still recorded.
    if (host_.background) host_.background();
    note("background", false);
}

void InputDriver::foreground() {
    if (host_.foreground) host_.foreground();
    note("foreground", false);
}

// The host advances first and the recorder is told afterwards, so an event noted before this call
// reaches the recorder ahead of the frame that follows it.
void InputDriver::frame() {
    if (host_.frame) host_.frame();
    if (host_.recorder) host_.recorder->frame();
}

void InputDriver::note(const std::string& line, bool takesFrame) {
    if (host_.recorder) host_.recorder->event(line, takesFrame);
}

// ---- Runner

Runner::Runner(ScriptHost& host) : host_(host), driver_(host) {}

// Parse errors are all printed and nothing is executed, so a script with a bad last line has no
// effect on the game. Otherwise the first command that fails ends the run.
bool Runner::run(const Script& script, std::ostream& err) {
    if (!script.errors.empty()) {
        for (const auto& e : script.errors)
            err << script.file << ":" << e.line << ": " << e.message << "\n";
        return false;
    }
    for (const Command& c : script.commands) {
        std::string error;
        bool ok = execute(c, error);
        // Asked before `ok` is looked at, because doFrames() returns false with an empty error
        // when it is interrupted. A stop request also fails the run if the command itself
        // succeeded, even the last one.
        if (host_.stopRequested && host_.stopRequested()) {
            err << script.file << ":" << c.line << ": stopped before the script ended\n";
            return false;
        }
        if (!ok) {
            err << script.file << ":" << c.line << ": " << error << "\n";
            err << "    (line: " << c.source << ")\n";
            return false;
        }
    }
    return true;
}

// Turns a target into a world position. A point is used as given, without looking at the scene.
// For a node, x and y are an offset from its centre: a centre of (100,50) with offset (10,-5)
// gives (110,45). A node that is missing or not drawn fails and leaves `out` untouched.
bool Runner::resolve(const Target& t, engine::Vec2& out, std::string& error) {
    if (t.isPoint) {
        out = engine::Vec2(t.x, t.y);
        return true;
    }
    engine::Node* n = findNode(scriptRoot(), t.node);
    if (!n) {
        error = "expected " + t.node.text() + " to tap, found no such node in " +
                sceneClass(scriptRoot());
        return false;
    }
    if (!n->isDrawn()) {
        error = "expected " + t.node.text() + " to be drawn, found it hidden";
        return false;
    }
    out = worldCentre(n) + engine::Vec2(t.x, t.y);
    return true;
}

// The frame between down and up lets the game process the press before the release arrives. The
// result is always true, so doTap() can return it directly.
bool Runner::tapAt(engine::Vec2 p) {
    driver_.touch(InputDriver::Phase::Down, p);
    driver_.frame();
    driver_.touch(InputDriver::Phase::Up, p);
    driver_.frame();
    return true;
}

// One handler a command kind; execute() looks the kind up.
const std::map<Op, Runner::Handler>& Runner::handlers() {
    // Built once, on the first call, and shared by all runners. A new Op needs an entry here, or
    // execute() reports it as unhandled. Handlers that serve several kinds, doTouch and
    // expectEvent, look at c.op again to tell them apart.
    static const std::map<Op, Handler> table = {
        {Op::Open, &Runner::doOpen},
        {Op::Tap, &Runner::doTap},
        {Op::Drag, &Runner::doDrag},
        {Op::TouchDown, &Runner::doTouch},
        {Op::TouchMove, &Runner::doTouch},
        {Op::TouchUp, &Runner::doTouch},
        {Op::TapUntil, &Runner::doTapUntil},
        {Op::Tilt, &Runner::doTilt},
        {Op::Back, &Runner::doBack},
        {Op::Background, &Runner::doBackground},
        {Op::Foreground, &Runner::doForeground},
        {Op::LoseContext, &Runner::doLoseContext},
        {Op::Frames, &Runner::doFrames},
        {Op::Reward, &Runner::doReward},
        {Op::Seed, &Runner::doSeed},
        {Op::Clock, &Runner::doClock},
        {Op::SetStore, &Runner::doSetStore},
        {Op::ExpectScene, &Runner::doExpectScene},
        {Op::ExpectPresence, &Runner::doExpectPresence},
        {Op::ExpectTag, &Runner::doExpectTag},
        {Op::ExpectFrame, &Runner::doExpectFrame},
        {Op::ExpectNumber, &Runner::doExpectNumber},
        {Op::ExpectStore, &Runner::doExpectStore},
        {Op::ExpectLog, &Runner::expectEvent},
        {Op::ExpectSound, &Runner::expectEvent},
        {Op::ExpectBridge, &Runner::expectEvent},
        {Op::ExpectMusic, &Runner::doExpectMusic},
        {Op::ExpectDrawCalls, &Runner::doExpectDrawCalls},
        {Op::Screenshot, &Runner::doScreenshot},
        {Op::Dump, &Runner::doDump},
    };
    return table;
}

bool Runner::execute(const Command& c, std::string& error) {
    const auto& table = handlers();
    auto it = table.find(c.op);
    if (it == table.end()) {
        error = "unhandled command";
        return false;
    }
    return (this->*(it->second))(c, error);
}

bool Runner::doOpen(const Command& c, std::string& error) {
    if (!host_.openScene) {
        error = "this front end cannot open scenes";
        return false;
    }
    const auto& words = c.get<OpenArgs>().words;
    engine::Scene* scene = host_.openScene(words, error);
    if (!scene) {
        // The host's own message wins if it set one. substr(5) drops the leading "open " and
        // leaves the scene words, so the source must begin with exactly that.
        if (error.empty()) error = "could not open " + c.source.substr(5);
        return false;
    }
    auto& director = engine::Director::instance();
    // replaceScene is used only when a scene is already running; the first scene of a run goes
    // through runWithScene.
    if (director.getRunningScene())
        director.replaceScene(scene);
    else
        director.runWithScene(scene);
    std::string line = "open";
    for (const auto& w : words) line += " " + w;
    driver_.note(line, true);
    driver_.frame();
    return true;
}

bool Runner::doTap(const Command& c, std::string& error) {
    engine::Vec2 p;
    if (!resolve(c.get<TouchArgs>().at, p, error)) return false;
    return tapAt(p);
}

bool Runner::doDrag(const Command& c, std::string& error) {
    using Phase = InputDriver::Phase;
    const auto& d = c.get<DragArgs>();
    engine::Vec2 p, q;
    // Both ends are resolved before the finger goes down, so a missing target fails without
    // leaving a touch open. The end point is therefore fixed at the start: a node that moves
    // during the drag is not followed.
    if (!resolve(d.from, p, error) || !resolve(d.to, q, error)) return false;
    driver_.touch(Phase::Down, p);
    driver_.frame();
    // Starts at 1 because the down already sits on p. From x 0 to 100 with 4 moves the steps are
    // 25, 50, 75 and 100, so the last move lands on q. With 0 moves the loop and its division are
    // skipped, and the finger lifts at q straight away.
    for (int i = 1; i <= d.moves; ++i) {
        float f = static_cast<float>(i) / static_cast<float>(d.moves);
        driver_.touch(Phase::Move, p + (q - p) * f);
        driver_.frame();
    }
    driver_.touch(Phase::Up, q);
    driver_.frame();
    return true;
}

bool Runner::doTouch(const Command& c, std::string& error) {
    using Phase = InputDriver::Phase;
    // Like taps, a touch aimed at a node needs the node drawn.
    engine::Vec2 p;
    if (!resolve(c.get<TouchArgs>().at, p, error)) return false;
    // Only the three touch kinds are mapped to this handler, so whatever is neither down nor move
    // is an up.
    Phase ph = c.op == Op::TouchDown   ? Phase::Down
               : c.op == Op::TouchMove ? Phase::Move
                                       : Phase::Up;
    driver_.touch(ph, p);
    driver_.frame();
    return true;
}

bool Runner::doTapUntil(const Command& c, std::string& error) {
    const auto& t = c.get<TapUntilArgs>();
    // The tag is checked before each tap and once more after the last one: maxTaps 3 allows three
    // taps and four checks, and 0 only checks. The node is looked up again on each round, since a
    // tap can change the tree and a kept pointer could go stale.
    for (int taps = 0;; ++taps) {
        engine::Node* n = findNode(scriptRoot(), t.node);
        if (!n) {
            error = "expected " + t.node.text() + " to tap, found no such node in " +
                    sceneClass(scriptRoot());
            return false;
        }
        // Comes before the isDrawn() test, so a node that already has the wanted tag passes even
        // when hidden.
        if (n->getTag() == t.tag) return true;
        if (taps >= t.maxTaps) {
            error = "expected " + t.node.text() + " tag " + std::to_string(t.tag) + " within " +
                    std::to_string(t.maxTaps) + " taps, found tag " + std::to_string(n->getTag());
            return false;
        }
        if (!n->isDrawn()) {
            error = "expected " + t.node.text() + " to be drawn, found it hidden";
            return false;
        }
        tapAt(worldCentre(n));
    }
}

bool Runner::doTilt(const Command& c, std::string&) {
    const auto& t = c.get<TiltArgs>();
    driver_.tilt(t.x, t.y, t.z);
    return true;
}

bool Runner::doBack(const Command&, std::string&) {
    driver_.back();
    driver_.frame();
    return true;
}

bool Runner::doBackground(const Command&, std::string&) {
    driver_.background();
    return true;
}

bool Runner::doForeground(const Command&, std::string&) {
    driver_.foreground();
    return true;
}

bool Runner::doLoseContext(const Command&, std::string& error) {
    if (!host_.loseContext) {
        error = "this run cannot lose its drawing context";
        return false;
    }
    return host_.loseContext(error);
}

bool Runner::doFrames(const Command& c, std::string&) {
    // A count of 0 or less runs no frame.
    for (int i = 0; i < c.get<CountArgs>().n; ++i) {
        // Asked before each frame so that a long wait can be cut short. `error` stays empty here;
        // run() asks stopRequested itself and prints its own message, but a direct caller of
        // execute() sees just false.
        if (host_.stopRequested && host_.stopRequested()) return false;
        driver_.frame();
    }
    return true;
}

bool Runner::doReward(const Command& c, std::string& error) {
    if (!host_.reward) {
        error = "this front end has no reward function";
        return false;
    }
    const int points = c.get<CountArgs>().n;
    // The reward is noted only once the host has accepted it, so a failed one is not recorded.
    if (!host_.reward(points, error)) return false;
    driver_.note("reward " + std::to_string(points), false);
    return true;
}

bool Runner::doSeed(const Command& c, std::string&) {
    const uint32_t seed = c.get<SeedArgs>().value;
    engine::Platform::instance().seed(seed);
    driver_.note("seed " + std::to_string(seed), false);
    return true;
}

bool Runner::doClock(const Command& c, std::string&) {
    const auto& clock = c.get<ClockArgs>();
    engine::TimeOfDay t;
    t.hour = clock.hour;
    t.minute = clock.minute;
    engine::Platform::instance().setTimeOverride(t);
    char buf[16];
    // Pads to two digits, so 7 hours and 5 minutes give "clock 07:05". A normal time needs 12
    // bytes with the terminator, and snprintf cuts anything longer than the buffer.
    std::snprintf(buf, sizeof buf, "clock %02d:%02d", clock.hour, clock.minute);
    driver_.note(buf, false);
    return true;
}

bool Runner::doSetStore(const Command& c, std::string& error) {
    const auto& st = c.get<StoreArgs>();
    auto& settings = engine::Settings::instance();
    if (st.value.isBool)
        settings.setBool(st.key, st.value.b);
    else
        settings.setInteger(st.key, st.value.i);
    // Flushed at once, within the command, and before the note: when this fails the command fails
    // and the recorder hears nothing, though the value has already been set in memory.
    if (!settings.flush()) {
        error = "could not write the settings in " + settings.saveDirectory();
        return false;
    }
    driver_.note("set store " + st.key + " " + st.value.text(), false);
    return true;
}

bool Runner::doExpectScene(const Command& c, std::string& error) {
    const std::string& wanted = c.get<TextArgs>().text;
    std::string found = sceneClass(scriptRoot());
    if (found == wanted) return true;
    error = "expected scene " + wanted + ", found " + found;
    return false;
}

bool Runner::doExpectPresence(const Command& c, std::string& error) {
    const auto& e = c.get<NodeTextArgs>();
    engine::Node* n = findNode(scriptRoot(), e.node);
    // A null node is tested first, so isDrawn() is called only on a real one. The three words are
    // compared exactly with the script's, which makes "hidden" fail for a node that is absent.
    std::string found = !n ? "absent" : n->isDrawn() ? "visible" : "hidden";
    if (found == e.text) return true;
    error = "expected " + e.node.text() + " " + e.text + ", found " + found;
    if (n) error += " (" + describeNode(n) + ")";
    return false;
}

// expect NODE tag N | frame NAME | x|y|rotation|scale|opacity V [TOL]: the node must be there.
engine::Node* Runner::expectedNode(const Command& c, const NodeSpec& spec, std::string& error) {
    engine::Node* n = findNode(scriptRoot(), spec);
    // substr(7) drops the leading "expect ", so "expect NODE tag 3" is reported as "expected NODE
    // tag 3, found no such node in ...". Only presence is tested here; a hidden node can still be
    // checked for its tag, frame or numbers.
    if (!n)
        error = "expected " + c.source.substr(7) + ", found no such node in " +
                sceneClass(scriptRoot());
    return n;
}

bool Runner::doExpectTag(const Command& c, std::string& error) {
    const auto& e = c.get<NodeTagArgs>();
    engine::Node* n = expectedNode(c, e.node, error);
    if (!n) return false;
    if (n->getTag() == e.tag) return true;
    error = "expected " + e.node.text() + " tag " + std::to_string(e.tag) + ", found tag " +
            std::to_string(n->getTag());
    return false;
}

bool Runner::doExpectFrame(const Command& c, std::string& error) {
    const auto& e = c.get<NodeTextArgs>();
    engine::Node* n = expectedNode(c, e.node, error);
    if (!n) return false;
    std::string f = frameName(n);
    if (f == e.text) return true;
    error = "expected " + e.node.text() + " frame " + e.text + ", found " +
            (f.empty() ? "no frame" : f);
    return false;
}

bool Runner::doExpectNumber(const Command& c, std::string& error) {
    const auto& e = c.get<NodeNumberArgs>();
    engine::Node* n = expectedNode(c, e.node, error);
    if (!n) return false;
    // Any property other than the four named below is read as opacity, so a new one needs its own
    // branch before the final else.
    double v = 0;
    if (e.property == "x")
        v = n->getPositionX();
    else if (e.property == "y")
        v = n->getPositionY();
    else if (e.property == "rotation")
        v = n->getRotation();
    else if (e.property == "scale")
        v = n->getScale();
    else
        v = n->getOpacity();
    // The bounds are inclusive: 100 within 0.5 accepts 100.5 and rejects 100.6. A NaN compares
    // false and so fails.
    if (std::fabs(v - e.value) <= e.tolerance) return true;
    error = "expected " + e.node.text() + " " + e.property + " " + numberText(e.value) +
            " (within " + numberText(e.tolerance) + "), found " + numberText(v);
    return false;
}

bool Runner::doExpectStore(const Command& c, std::string& error) {
    const auto& st = c.get<StoreArgs>();
    auto& settings = engine::Settings::instance();
    std::string found;
    bool ok;
    if (st.value.isBool) {
        // A key that is not set reads as false, or as 0 in the integer branch, so expecting either
        // of those passes without the key. "(not set)" is added only to the message of a failed
        // check.
        bool b = settings.getBool(st.key, false);
        ok = b == st.value.b;
        found = b ? "true" : "false";
    } else {
        int i = settings.getInteger(st.key, 0);
        ok = i == st.value.i;
        found = std::to_string(i);
    }
    if (ok) return true;
    if (!settings.has(st.key)) found += " (not set)";
    error = "expected store " + st.key + " " + st.value.text() + ", found " + found;
    return false;
}

bool Runner::doExpectMusic(const Command& c, std::string& error) {
    if (!host_.audio) {
        error = "no recorded audio in this front end";
        return false;
    }
    bool playing = host_.audio->isMusicPlaying();
    const std::string& cur = host_.audio->currentMusic();
    std::string found = playing ? cur : cur.empty() ? "none" : cur + " (paused)";
    const std::string& wanted = c.get<TextArgs>().text;
    // "none" means nothing is playing, so it also holds while a track is paused. A named track
    // must be both current and playing: with a.mp3 paused, "none" passes and "a.mp3" fails with
    // "a.mp3 (paused)".
    bool ok = wanted == "none" ? !playing : (playing && cur == wanted);
    if (ok) return true;
    error = "expected music " + wanted + ", found " + found;
    return false;
}

bool Runner::doExpectDrawCalls(const Command& c, std::string& error) {
    // A host without this function is treated like a renderer that does not count, both as -1, so
    // the check fails instead of passing on a missing number.
    const long calls = host_.drawCalls ? host_.drawCalls() : -1;
    if (calls < 0) {
        error = "this renderer does not count its draw calls";
        return false;
    }
    const int most = c.get<CountArgs>().n;
    if (calls <= most) return true;
    error =
        "expected at most " + std::to_string(most) + " draw calls, found " + std::to_string(calls);
    return false;
}

bool Runner::doScreenshot(const Command& c, std::string& error) {
    if (!host_.screenshot) {
        error = "this front end cannot take screenshots";
        return false;
    }
    return host_.screenshot(c.get<TextArgs>().text, error);
}

bool Runner::doDump(const Command& c, std::string& error) {
    // With no scene running the file holds just "null". Missing parent folders of the path are
    // created, and an existing file is overwritten.
    return writeTextFile(c.get<TextArgs>().text, dumpTree(scriptRoot()), error);
}

// Searches one record from its cursor for the first match. A positive match moves the cursor just
// past it, so successive expectations must match in order: with A, B, C recorded, expecting B
// leaves only C for the next one, and A would then fail. A failed or negated expectation does not
// consume an event.
bool Runner::expectEvent(const Command& c, std::string& error) {
    const auto& e = c.get<EventArgs>();
    std::vector<std::string> seen;  // for the message
    auto recent = [&]() {
        std::string s;
        // The size test keeps the unsigned subtraction from wrapping. With seven entries `from` is
        // 2, so entries 2 to 6 are listed under "(last 5)".
        size_t from = seen.size() > 5 ? seen.size() - 5 : 0;
        for (size_t i = from; i < seen.size(); ++i) s += "\n      " + seen[i];
        return seen.empty() ? std::string(" nothing") : (from > 0 ? " ... (last 5):" : ":") + s;
    };
    const std::string what = c.op == Op::ExpectLog     ? "log"
                             : c.op == Op::ExpectSound ? "sound"
                                                       : "bridge";
    std::string wanted = c.op == Op::ExpectLog ? quoteIfNeeded(e.text) : e.text;
    for (const auto& w : e.args) wanted += " " + quoteIfNeeded(w);

    long matchAt = -1;  // index just past the match
    if (c.op == Op::ExpectLog) {
        auto& log = engine::Log::instance();
        // Log positions count from the first line ever written, while lines() holds only those
        // still kept. With a total of 1000 and 200 kept, the first readable index is 800, and a
        // cursor at 500 is moved up to it before line() is called.
        long first = log.total() - static_cast<long>(log.lines().size());
        if (logCursor_ < first) logCursor_ = first;
        for (long i = logCursor_; i < log.total(); ++i) {
            std::string line = log.line(i);
            // The log matches on any part of the line, whereas a sound must equal the whole path.
            if (line.find(e.text) != std::string::npos) {
                matchAt = i + 1;
                break;
            }
            seen.push_back(line);
        }
        if (matchAt >= 0 && !e.negated) logCursor_ = matchAt;
    } else if (c.op == Op::ExpectSound) {
        if (!host_.audio) {
            error = "no recorded audio in this front end";
            return false;
        }
        const auto& events = host_.audio->events();
        if (soundCursor_ > events.size()) soundCursor_ = 0;  // the record was cleared
        for (size_t i = soundCursor_; i < events.size(); ++i) {
            // Other audio events are skipped without going into `seen`, so the message lists
            // effects only.
            if (events[i].kind != engine::RecordingAudio::Event::PlayEffect) continue;
            if (events[i].path == e.text) {
                matchAt = static_cast<long>(i) + 1;
                break;
            }
            seen.push_back(events[i].path);
        }
        if (matchAt >= 0 && !e.negated) soundCursor_ = static_cast<size_t>(matchAt);
    } else {
        if (!host_.bridge) {
            error = "no recorded bridge in this front end";
            return false;
        }
        const auto& calls = host_.bridge->calls();
        // Restarts from the beginning when the list has become shorter than the cursor, as for
        // sounds.
        if (bridgeCursor_ > calls.size()) bridgeCursor_ = 0;
        for (size_t i = bridgeCursor_; i < calls.size(); ++i) {
            const auto& call = calls[i];
            // The script may give the bare method name or the class path, a dot and the method.
            bool nameOk = call.method == e.text || call.classPath + "." + call.method == e.text;
            // The listed arguments must all appear, in that order.
            size_t k = 0;
            // k counts the wanted arguments found so far, and others may lie between them. For a
            // call with (a, 3, b), wanting "a b" ends with k at 2 and matches; wanting "b a" stops
            // at 1 and does not. With no arguments listed, the name alone decides.
            for (size_t a = 0; a < call.args.size() && k < e.args.size(); ++a)
                if (argText(call.args[a]) == e.args[k]) ++k;
            if (nameOk && k == e.args.size()) {
                matchAt = static_cast<long>(i) + 1;
                break;
            }
            std::string d = call.method + "(";
            for (size_t a = 0; a < call.args.size(); ++a)
                d += (a ? ", " : "") + quoteIfNeeded(argText(call.args[a]));
            seen.push_back(d + ")");
        }
        if (matchAt >= 0 && !e.negated) bridgeCursor_ = static_cast<size_t>(matchAt);
    }

    // Covers only events recorded from the cursor up to now; later ones are not watched. As the
    // cursor has not passed any match, a following positive expectation searches the same events
    // again.
    if (e.negated) {
        if (matchAt < 0) return true;
        error = "expected no " + what + " " + wanted + ", found one";
        return false;
    }
    if (matchAt >= 0) return true;
    error = "expected " + what + " " + wanted + ", found" + recent();
    return false;
}

}  // namespace playscript
