#pragma once
// Play scripts: the parsed form of one script line, and the parser.
//
// A script is one command a line; `#` at the start of a word begins a comment (so `Class#3`
// inside a NODE is a tag, ` # note` is a comment). Words may be put in double quotes to hold
// spaces (`expect log "room B ready"`). The language itself is described in docs/play-scripts.md.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "script/NodeSpec.h"

namespace playscript {

/// Where a touch goes: a point in design points, or the centre of a node plus an offset.
struct Target {
    bool isPoint = true;
    float x = 0, y = 0;  // the point, or the offset from the node's centre
    NodeSpec node;
    std::string text;  // as written, for messages
};

enum class Op {
    Open,             // OpenArgs
    Tap,              // TouchArgs
    Drag,             // DragArgs
    TouchDown,        // TouchArgs
    TouchMove,        // TouchArgs
    TouchUp,          // TouchArgs
    TapUntil,         // TapUntilArgs
    Tilt,             // TiltArgs
    Back,             // NoArgs
    Frames,           // CountArgs: frames
    Reward,           // CountArgs: points
    SetStore,         // StoreArgs
    Background,       // NoArgs: the app goes to the background (focus lost)
    Foreground,       // NoArgs: and comes back
    LoseContext,      // NoArgs: the drawing context is destroyed and made again (GL only)
    Seed,             // SeedArgs: reseeds the random source
    Clock,            // ClockArgs: fixes the local time
    ExpectScene,      // TextArgs: class
    ExpectPresence,   // NodeTextArgs: visible|hidden|absent
    ExpectTag,        // NodeTagArgs
    ExpectFrame,      // NodeTextArgs: frame name
    ExpectNumber,     // NodeNumberArgs
    ExpectStore,      // StoreArgs
    ExpectLog,        // EventArgs: text
    ExpectSound,      // EventArgs: path
    ExpectBridge,     // EventArgs: method and string arguments
    ExpectMusic,      // TextArgs: path or "none"
    ExpectDrawCalls,  // CountArgs: most draw calls of the last frame
    Screenshot,       // TextArgs: file
    Dump,             // TextArgs: file
};

struct StoreValue {
    bool isBool = false;
    bool b = false;
    int i = 0;
    std::string text() const { return isBool ? (b ? "true" : "false") : std::to_string(i); }
};

// What each kind of command carries (the Op list says which kind holds which).
struct NoArgs {};
struct OpenArgs {
    std::vector<std::string> words;  // what follows "open"
};
struct TouchArgs {
    Target at;
};
struct DragArgs {
    Target from, to;
    int moves = 10;
};
struct TapUntilArgs {
    NodeSpec node;
    int tag = 0;
    int maxTaps = 20;
};
struct TiltArgs {
    double x = 0, y = 0, z = 0;
};
struct CountArgs {
    int n = 0;
};
struct SeedArgs {
    uint32_t value = 0;
};
struct ClockArgs {
    int hour = 0, minute = 0;
};
struct StoreArgs {
    std::string key;
    StoreValue value;
};
struct TextArgs {
    std::string text;
};
struct NodeTextArgs {
    NodeSpec node;
    std::string text;
};
struct NodeTagArgs {
    NodeSpec node;
    int tag = 0;
};
struct NodeNumberArgs {
    NodeSpec node;
    std::string property;  // x|y|rotation|scale|opacity
    double value = 0;
    double tolerance = 0.01;
};
/// A log line, a sound or a bridge call that must (or, negated, must not) have happened.
struct EventArgs {
    std::string text;               // the log text, the sound's path or the bridge method
    std::vector<std::string> args;  // a bridge call's string arguments, in order
    bool negated = false;
};

using CommandArgs = std::variant<NoArgs, OpenArgs, TouchArgs, DragArgs, TapUntilArgs, TiltArgs,
                                 CountArgs, SeedArgs, ClockArgs, StoreArgs, TextArgs, NodeTextArgs,
                                 NodeTagArgs, NodeNumberArgs, EventArgs>;

struct Command {
    Op op = Op::Frames;
    int line = 0;
    std::string source;  // the line as written (trimmed)
    CommandArgs args = CountArgs{};

    /// The arguments of this command's kind (std::bad_variant_access for another kind).
    template <class T>
    const T& get() const {
        return std::get<T>(args);
    }
    template <class T>
    T& get() {
        return std::get<T>(args);
    }
};

struct ParseError {
    int line = 0;
    std::string message;
};

struct Script {
    std::string file;
    std::vector<Command> commands;
    std::vector<ParseError> errors;
};

/// Splits a line into words: whitespace-separated, double quotes group (and are removed,
/// `\"` and `\\` escape inside them), a word starting with `#` ends the line.
/// Returns false with `error` set on an unterminated quote.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error);

/// Parses one line (without its newline). Blank and comment-only lines give nullopt and no
/// error.
std::optional<Command> parseLine(const std::string& line, int lineNo, std::string& error);

/// Parses a whole script text; every bad line is collected in `errors`. A line holding a
/// control character (a NUL byte, say; tabs and carriage returns are fine) is an error, as is
/// every line after the first kMaxScriptLines.
Script parseScript(const std::string& text, const std::string& fileName);

/// Bounds of a script: far above any walkthrough or hours of recorded play, far below what
/// would exhaust memory.
constexpr size_t kMaxScriptBytes = 16u << 20;
constexpr int kMaxScriptLines = 250000;

/// Reads a script file: it must be a regular file (not a folder, a device or a pipe) of at most
/// kMaxScriptBytes. False with `error` saying what is wrong.
bool readScriptFile(const std::string& path, std::string& text, std::string& error);

/// Parses `X,Y` or `NODE[+DX,DY]`.
bool parseTarget(const std::string& word, Target& out, std::string& error);

/// Strict number parsing: the whole word must be the number.
bool parseInt(const std::string& word, int& out);
bool parseDouble(const std::string& word, double& out);

/// Shortest text that reads back as the same float (for recorded scripts).
std::string formatFloat(float v);

}  // namespace playscript
