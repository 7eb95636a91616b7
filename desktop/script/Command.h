#pragma once
// Play scripts: the parsed form of one script line, and the parser.
//
// A script is one command a line; `#` at the start of a word begins a comment (so `Class#3`
// inside a NODE is a tag, ` # note` is a comment). Words may be put in double quotes to hold
// spaces (`expect log "room B ready"`). The language itself is described in docs/play-scripts.md.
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
    Open,       // words
    Tap,        // from
    Drag,       // from, to, count (moves)
    TouchDown,  // from
    TouchMove,  // from
    TouchUp,    // from
    TapUntil,   // node, number (tag), count (max taps)
    Tilt,       // values[0..2]
    Back,
    Frames,           // count
    Reward,           // count (points)
    SetStore,         // key, storeValue
    Background,       // the app goes to the background (focus lost)
    Foreground,       // and comes back
    LoseContext,      // the drawing context is destroyed and made again (GL only)
    Seed,             // values[0]: reseeds the random source (0..2^32-1)
    Clock,            // count = hour, number = minute: fixes the local time
    ExpectScene,      // text = class
    ExpectPresence,   // node, text = visible|hidden|absent
    ExpectTag,        // node, number
    ExpectFrame,      // node, text = frame name
    ExpectNumber,     // node, text = x|y|rotation|scale|opacity, values[0] = value, values[1] = tol
    ExpectStore,      // key, storeValue
    ExpectLog,        // text, negated
    ExpectSound,      // text = path, negated
    ExpectBridge,     // text = method, words = string arguments, negated
    ExpectMusic,      // text = path or "none"
    ExpectDrawCalls,  // count = most draw calls of the last frame
    Screenshot,       // text = file
    Dump,             // text = file
};

struct StoreValue {
    bool isBool = false;
    bool b = false;
    int i = 0;
    std::string text() const { return isBool ? (b ? "true" : "false") : std::to_string(i); }
};

struct Command {
    Op op = Op::Frames;
    int line = 0;
    std::string source;  // the line as written (trimmed)
    std::vector<std::string> words;
    Target from, to;
    NodeSpec node;
    int count = 0;
    int number = 0;
    double values[3] = {0, 0, 0};
    std::string text;
    std::string key;
    StoreValue storeValue;
    bool negated = false;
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
