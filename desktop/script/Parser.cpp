// The play-script parser: text lines to Commands. Nothing here touches the engine.
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include "script/Command.h"

namespace playscript {

// The whole word must be the number: "12x", a lone "+" and a value too large for int all give
// false. `out` may already have been written when trailing text causes the failure, so callers
// should use it only after true.
bool parseInt(const std::string& word, int& out) {
    if (word.empty()) return false;
    const char* b = word.data();
    const char* e = b + word.size();
    // from_chars reads a leading '-' but not a '+', so the plus is stepped over by hand.
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return r.ec == std::errc() && r.ptr == e;
}

bool parseDouble(const std::string& word, double& out) {
    if (word.empty()) return false;
    const char* b = word.data();
    const char* e = b + word.size();
    if (*b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    // from_chars also accepts "inf" and "nan"; the isfinite test keeps them out of coordinates,
    // tolerances and times.
    return r.ec == std::errc() && r.ptr == e && std::isfinite(out);
}

// Without a precision, to_chars writes the shortest text that reads back as the same float, so
// 0.1f gives "0.1". 32 characters are enough for any float in that form.
std::string formatFloat(float v) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

// Quotes may open and close in the middle of a word, and the quote marks themselves are dropped:
// Sprite["my hand.png"] becomes the single word Sprite[my hand.png]. Returns false only for a
// quote left open.
bool splitWords(const std::string& line, std::vector<std::string>& words, std::string& error) {
    words.clear();
    size_t i = 0, n = line.size();
    while (i < n) {
        while (i < n && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
        if (i >= n) break;
        // Tested only where a word starts, so the '#' in StageUi#3 stays part of the word.
        if (line[i] == '#') break;  // a comment runs to the end of the line
        std::string word;
        while (i < n && !std::isspace(static_cast<unsigned char>(line[i]))) {
            if (line[i] == '"') {
                ++i;
                bool closed = false;
                while (i < n) {
                    char c = line[i++];
                    if (c == '"') {
                        closed = true;
                        break;
                    }
                    // A backslash escapes just a quote or another backslash; before any other
                    // character it is kept as it is.
                    if (c == '\\' && i < n && (line[i] == '"' || line[i] == '\\')) c = line[i++];
                    word += c;
                }
                if (!closed) {
                    error = "unterminated quote";
                    return false;
                }
            } else {
                word += line[i++];
            }
        }
        // Pushed even when empty, so "" counts as an argument and later word counts still hold.
        words.push_back(std::move(word));
    }
    return true;
}

// The first character decides the kind: a digit, sign or dot starts a point, anything else must be
// a NODE. The two can't be confused because parseNodeSpec wants a letter first. For a NODE, x and
// y are the offset from it and stay as Target sets them when none is written.
bool parseTarget(const std::string& word, Target& out, std::string& error) {
    out = Target{};
    out.text = word;
    if (word.empty()) {
        error = "expected a target";
        return false;
    }
    char c0 = word[0];
    // Splits at the first comma, so a second comma ends up in the Y part and parseDouble refuses
    // it. x and y are written only once both halves have parsed.
    auto parsePair = [&](const std::string& s, float& x, float& y) {
        size_t comma = s.find(',');
        double dx = 0, dy = 0;
        if (comma == std::string::npos || !parseDouble(s.substr(0, comma), dx) ||
            !parseDouble(s.substr(comma + 1), dy))
            return false;
        x = static_cast<float>(dx);
        y = static_cast<float>(dy);
        return true;
    };
    if (std::isdigit(static_cast<unsigned char>(c0)) || c0 == '-' || c0 == '+' || c0 == '.') {
        out.isPoint = true;
        if (!parsePair(word, out.x, out.y)) {
            error = "expected X,Y in design points, found \"" + word + "\"";
            return false;
        }
        return true;
    }
    out.isPoint = false;
    size_t used = 0;
    if (!parseNodeSpec(word, out.node, used, error)) return false;
    if (used == word.size()) return true;
    // The '+' is a separator and not the sign of DX, so a negative offset keeps its own minus:
    // "Stage+-5,10" passes "-5,10" on and gives x = -5, y = 10.
    if (word[used] != '+' || !parsePair(word.substr(used + 1), out.x, out.y)) {
        error = "expected NODE or NODE+DX,DY, found \"" + word + "\"";
        return false;
    }
    return true;
}

namespace {

// For places where a NODE must fill the whole word. An offset such as "Stage+1,2" parses as far as
// "Stage" and is then refused because of the "+1,2".
bool parseNode(const std::string& word, NodeSpec& out, std::string& error) {
    size_t used = 0;
    if (!parseNodeSpec(word, out, used, error)) return false;
    if (used != word.size()) {
        error = "unexpected \"" + word.substr(used) + "\" after NODE " + out.text();
        return false;
    }
    return true;
}

// The exact words true and false give a bool and everything else must be an int, so "1" is stored
// as the number 1 and not as true.
bool parseStoreValue(const std::string& word, StoreValue& v) {
    if (word == "true" || word == "false") {
        v.isBool = true;
        v.b = word == "true";
        return true;
    }
    v.isBool = false;
    return parseInt(word, v.i);
}

// Words are joined by single spaces, so runs of spaces between unquoted words shrink to one. Quote
// the text to keep them.
std::string joinFrom(const std::vector<std::string>& w, size_t from) {
    std::string s;
    for (size_t i = from; i < w.size(); ++i) {
        if (i > from) s += ' ';
        s += w[i];
    }
    return s;
}

// The bounds include the command word itself: "tap TARGET" is 2 to 2.
bool wantCount(const std::vector<std::string>& w, size_t lo, size_t hi, const char* usage,
               std::string& error) {
    if (w.size() < lo || w.size() > hi) {
        error = std::string("usage: ") + usage;
        return false;
    }
    return true;
}

// The fixed words (log, sound, bridge, scene, store, draw-calls, music) are tried before a NODE,
// so they win over a node class of the same name. A new fixed word takes that name away from NODE
// in the same way.
bool parseExpect(const std::vector<std::string>& w, Command& c, std::string& error) {
    if (w.size() < 2) {
        error = "usage: expect WHAT ...";
        return false;
    }
    size_t at = 1;
    bool negated = false;
    if (w[1] == "no") {
        negated = true;
        // `at` is the index of WHAT, 1 in the plain form and 2 after "no", so the event code below
        // serves both forms by counting from it.
        at = 2;
        if (w.size() < 3 || (w[2] != "log" && w[2] != "sound" && w[2] != "bridge")) {
            error = "usage: expect no log|sound|bridge WHAT";
            return false;
        }
    }
    const std::string& what = w[at];
    if (what == "log" || what == "sound" || what == "bridge") {
        // At least one word must follow WHAT: 3 words in "expect log X", 4 in "expect no log X".
        // The reads of w[at + 1] below rely on this.
        if (w.size() < at + 2) {
            error = "usage: expect [no] " + what + " WHAT";
            return false;
        }
        auto& e = c.args.emplace<EventArgs>();
        e.negated = negated;
        if (what == "log") {
            c.op = Op::ExpectLog;
            e.text = joinFrom(w, at + 1);
        } else if (what == "sound") {
            // One word exactly, unlike log, so a path with spaces has to be quoted.
            if (!wantCount(w, at + 2, at + 2, "expect [no] sound PATH", error)) return false;
            c.op = Op::ExpectSound;
            e.text = w[at + 1];
        } else {
            c.op = Op::ExpectBridge;
            e.text = w[at + 1];
            // The size check above keeps this start within the vector; when the name is the last
            // word the range is empty and the bridge call is expected with no arguments listed.
            e.args.assign(w.begin() + static_cast<long>(at) + 2, w.end());
        }
        return true;
    }
    if (what == "scene") {
        if (!wantCount(w, 3, 3, "expect scene CLASS", error)) return false;
        c.op = Op::ExpectScene;
        c.args = TextArgs{w[2]};
        return true;
    }
    if (what == "store") {
        if (!wantCount(w, 4, 4, "expect store KEY VALUE", error)) return false;
        c.op = Op::ExpectStore;
        auto& st = c.args.emplace<StoreArgs>();
        st.key = w[2];
        if (!parseStoreValue(w[3], st.value)) {
            error = "expected a whole number or true/false, found \"" + w[3] + "\"";
            return false;
        }
        return true;
    }
    if (what == "draw-calls") {
        if (!wantCount(w, 5, 5, "expect draw-calls at most N", error)) return false;
        auto& most = c.args.emplace<CountArgs>();
        // A negative limit is refused, while 0 is allowed.
        if (w[2] != "at" || w[3] != "most" || !parseInt(w[4], most.n) || most.n < 0) {
            error = "usage: expect draw-calls at most N";
            return false;
        }
        c.op = Op::ExpectDrawCalls;
        return true;
    }
    if (what == "music") {
        if (!wantCount(w, 3, 3, "expect music PATH|none", error)) return false;
        c.op = Op::ExpectMusic;
        c.args = TextArgs{w[2]};
        return true;
    }
    // expect NODE ...
    NodeSpec node;
    // From here on the first word has to be a NODE, so a misspelt fixed word is not reported as
    // such: "expect scen X" parses "scen" as a class and then fails on the property "X".
    if (!parseNode(what, node, error)) return false;
    if (w.size() < 3) {
        error =
            "usage: expect NODE visible|hidden|absent|tag N|frame NAME|x|y|rotation|scale|opacity "
            "V [TOL]";
        return false;
    }
    const std::string& prop = w[2];
    if (prop == "visible" || prop == "hidden" || prop == "absent") {
        if (!wantCount(w, 3, 3, "expect NODE visible|hidden|absent", error)) return false;
        c.op = Op::ExpectPresence;
        // The three words share one op; the word itself travels in the arguments to tell them
        // apart.
        c.args = NodeTextArgs{node, prop};
        return true;
    }
    if (prop == "tag") {
        if (!wantCount(w, 4, 4, "expect NODE tag N", error)) return false;
        auto& t = c.args.emplace<NodeTagArgs>();
        t.node = node;
        if (!parseInt(w[3], t.tag)) {
            error = "expected a whole number, found \"" + w[3] + "\"";
            return false;
        }
        c.op = Op::ExpectTag;
        return true;
    }
    if (prop == "frame") {
        if (!wantCount(w, 4, 4, "expect NODE frame NAME", error)) return false;
        c.op = Op::ExpectFrame;
        c.args = NodeTextArgs{node, w[3]};
        return true;
    }
    if (prop == "x" || prop == "y" || prop == "rotation" || prop == "scale" || prop == "opacity") {
        if (!wantCount(w, 4, 5, "expect NODE x|y|rotation|scale|opacity V [TOL]", error))
            return false;
        c.op = Op::ExpectNumber;
        auto& v = c.args.emplace<NodeNumberArgs>();
        v.node = node;
        v.property = prop;
        if (!parseDouble(w[3], v.value)) {
            error = "expected a number, found \"" + w[3] + "\"";
            return false;
        }
        // The tolerance is optional. With four words it keeps the value NodeNumberArgs starts
        // with, and the size test comes first so that w[4] is read only when it exists.
        if (w.size() == 5 && (!parseDouble(w[4], v.tolerance) || v.tolerance < 0)) {
            error = "expected a tolerance >= 0, found \"" + w[4] + "\"";
            return false;
        }
        return true;
    }
    error = "unknown expectation \"" + prop + "\" for " + node.text();
    return false;
}

}  // namespace

namespace {

// One handler a command word: fills `c` from the line's words, or sets `error` and says false.
using Words = std::vector<std::string>;
using Handler = bool (*)(const Words& w, Command& c, std::string& error);

// Keeps a message that is already set, so a more exact one from a nested parser is not
// overwritten. This relies on parseLine clearing `error` before the handler runs.
bool fail(std::string& error, std::string msg) {
    if (error.empty()) error = std::move(msg);
    return false;
}

// Only the presence of a first word is checked. The rest is passed on as written, so a wrong
// screen name gets through parsing without an error.
bool parseOpen(const Words& w, Command& c, std::string& error) {
    if (w.size() < 2)
        return fail(error,
                    "usage: open title|select TAB|diary TAB|stage N|opening|result N first|repeat");
    c.op = Op::Open;
    c.args.emplace<OpenArgs>().words.assign(w.begin() + 1, w.end());
    return true;
}

bool parseTap(const Words& w, Command& c, std::string& error) {
    if (!wantCount(w, 2, 2, "tap TARGET", error)) return false;
    c.op = Op::Tap;
    return parseTarget(w[1], c.args.emplace<TouchArgs>().at, error);
}

bool parseDrag(const Words& w, Command& c, std::string& error) {
    // The size is tested before the words are looked at: 4 words for the short form, 6 with "in
    // K". Five words, as in a drag that ends with "in", give the usage text.
    if ((w.size() != 4 && w.size() != 6) || w[2] != "to" || (w.size() == 6 && w[4] != "in"))
        return fail(error, "usage: drag TARGET to TARGET [in K]");
    c.op = Op::Drag;
    auto& d = c.args.emplace<DragArgs>();
    // The `||` stops at the first bad target, so the message names that one.
    if (!parseTarget(w[1], d.from, error) || !parseTarget(w[3], d.to, error)) return false;
    if (w.size() == 6 && (!parseInt(w[5], d.moves) || d.moves < 1))
        return fail(error, "expected a number of moves >= 1, found \"" + w[5] + "\"");
    return true;
}

bool parseTouch(const Words& w, Command& c, std::string& error) {
    if (w.size() != 3 || (w[1] != "down" && w[1] != "move" && w[1] != "up"))
        return fail(error, "usage: touch down|move|up TARGET");
    c.op = w[1] == "down" ? Op::TouchDown : w[1] == "move" ? Op::TouchMove : Op::TouchUp;
    return parseTarget(w[2], c.args.emplace<TouchArgs>().at, error);
}

bool parseTapUntil(const Words& w, Command& c, std::string& error) {
    // Same shape as drag: 4 words, or 6 with "max K". Without it maxTaps keeps its starting value;
    // a max of 0 is accepted.
    if ((w.size() != 4 && w.size() != 6) || w[2] != "tag" || (w.size() == 6 && w[4] != "max"))
        return fail(error, "usage: tap-until NODE tag N [max K]");
    c.op = Op::TapUntil;
    auto& t = c.args.emplace<TapUntilArgs>();
    if (!parseNode(w[1], t.node, error)) return false;
    if (!parseInt(w[3], t.tag))
        return fail(error, "expected a whole number, found \"" + w[3] + "\"");
    if (w.size() == 6 && (!parseInt(w[5], t.maxTaps) || t.maxTaps < 0))
        return fail(error, "expected a number of taps >= 0, found \"" + w[5] + "\"");
    return true;
}

bool parseTilt(const Words& w, Command& c, std::string& error) {
    if (!wantCount(w, 4, 4, "tilt X Y Z", error)) return false;
    c.op = Op::Tilt;
    auto& t = c.args.emplace<TiltArgs>();
    // Pointers in word order let one loop fill all three axes; w[i + 1] skips the command word.
    double* axes[3] = {&t.x, &t.y, &t.z};
    for (size_t i = 0; i < 3; ++i)
        if (!parseDouble(w[i + 1], *axes[i]))
            return fail(error, "expected a number, found \"" + w[i + 1] + "\"");
    return true;
}

// back, background, foreground, lose-context: the word alone.
bool parseBare(const Words& w, Command& c, std::string& error) {
    const std::string& cmd = w[0];
    if (!wantCount(w, 1, 1, cmd.c_str(), error)) return false;
    // The last case is the fallback, so any further word sent to this handler in the table would
    // become LoseContext unless it gets its own test here.
    c.op = cmd == "back"         ? Op::Back
           : cmd == "background" ? Op::Background
           : cmd == "foreground" ? Op::Foreground
                                 : Op::LoseContext;
    c.args = NoArgs{};
    return true;
}

bool parseFrames(const Words& w, Command& c, std::string& error) {
    if (!wantCount(w, 2, 2, "frames N", error)) return false;
    c.op = Op::Frames;
    auto& frames = c.args.emplace<CountArgs>();
    if (!parseInt(w[1], frames.n) || frames.n < 0)
        return fail(error, "expected a number of frames >= 0, found \"" + w[1] + "\"");
    return true;
}

// There is no wait op: the time is turned into frames at 60 a second and rounded to the nearest.
// 1.5 becomes 90 frames, 0.01 becomes 1 (from 0.6) and 0.005 becomes 0 (from 0.3).
bool parseWait(const Words& w, Command& c, std::string& error) {
    if (!wantCount(w, 2, 2, "wait SECONDS", error)) return false;
    double s = 0;
    // The upper bound of a day keeps the frame count within int: 86400 * 60 is 5184000.
    if (!parseDouble(w[1], s) || s < 0 || s > 24 * 3600)
        return fail(error, "expected seconds >= 0, found \"" + w[1] + "\"");
    c.op = Op::Frames;
    c.args = CountArgs{static_cast<int>(std::lround(s * 60))};
    return true;
}

bool parseReward(const Words& w, Command& c, std::string& error) {
    if (!wantCount(w, 2, 2, "reward N", error)) return false;
    c.op = Op::Reward;
    // No range is checked, so zero and negative numbers parse too.
    if (!parseInt(w[1], c.args.emplace<CountArgs>().n))
        return fail(error, "expected a whole number, found \"" + w[1] + "\"");
    return true;
}

bool parseSeed(const Words& w, Command& c, std::string& error) {
    if (!wantCount(w, 2, 2, "seed N", error)) return false;
    c.op = Op::Seed;
    unsigned long seed = 0;
    // Reading into an unsigned type makes from_chars refuse a minus sign, and no plus is skipped
    // here, so "-1" and "+5" both fail. The later comparison with 0xffffffff matters where
    // unsigned long is 64 bits wide, since the cast to uint32_t would otherwise drop the high
    // bits.
    auto r = std::from_chars(w[1].data(), w[1].data() + w[1].size(), seed);
    if (w[1].empty() || r.ec != std::errc() || r.ptr != w[1].data() + w[1].size() ||
        seed > 0xffffffffUL)
        return fail(error, "expected a whole number 0..4294967295, found \"" + w[1] + "\"");
    c.args = SeedArgs{static_cast<uint32_t>(seed)};
    return true;
}

// The two halves are plain integers with no demand for two digits, so "9:5" is read as hour 9,
// minute 5. 24:00 is refused because the hour ends at 23.
bool parseClock(const Words& w, Command& c, std::string& error) {
    if (!wantCount(w, 2, 2, "clock HH:MM", error)) return false;
    c.op = Op::Clock;
    auto& t = c.args.emplace<ClockArgs>();
    size_t colon = w[1].find(':');
    if (colon == std::string::npos || !parseInt(w[1].substr(0, colon), t.hour) ||
        !parseInt(w[1].substr(colon + 1), t.minute) || t.hour < 0 || t.hour > 23 || t.minute < 0 ||
        t.minute > 59)
        return fail(error, "expected HH:MM, found \"" + w[1] + "\"");
    return true;
}

// Values go through parseStoreValue, as in "expect store", so a value is written the same way to
// set it and to check it.
bool parseSet(const Words& w, Command& c, std::string& error) {
    if (w.size() != 4 || w[1] != "store") return fail(error, "usage: set store KEY VALUE");
    c.op = Op::SetStore;
    auto& st = c.args.emplace<StoreArgs>();
    st.key = w[2];
    if (!parseStoreValue(w[3], st.value))
        return fail(error, "expected a whole number or true/false, found \"" + w[3] + "\"");
    return true;
}

// screenshot FILE, dump FILE.
bool parseFileCommand(const Words& w, Command& c, std::string& error) {
    const std::string& cmd = w[0];
    // The joined usage string is a temporary that lives until the call ends, which is long enough
    // because wantCount copies it into `error`.
    if (!wantCount(w, 2, 2, (cmd + " FILE").c_str(), error)) return false;
    c.op = cmd == "screenshot" ? Op::Screenshot : Op::Dump;
    c.args = TextArgs{w[1]};
    return true;
}

// Built on the first call and shared afterwards. parseBare and parseFileCommand are listed under
// several words and look at w[0] to know which one they got, so adding a word to them also means
// extending their choice of op.
const std::map<std::string, Handler>& commandTable() {
    static const std::map<std::string, Handler> table = {
        {"open", parseOpen},          {"tap", parseTap},
        {"drag", parseDrag},          {"touch", parseTouch},
        {"tap-until", parseTapUntil}, {"tilt", parseTilt},
        {"back", parseBare},          {"background", parseBare},
        {"foreground", parseBare},    {"lose-context", parseBare},
        {"frames", parseFrames},      {"wait", parseWait},
        {"reward", parseReward},      {"seed", parseSeed},
        {"clock", parseClock},        {"set", parseSet},
        {"expect", parseExpect},      {"screenshot", parseFileCommand},
        {"dump", parseFileCommand},
    };
    return table;
}

}  // namespace

// There are three results: a command, nullopt with `error` set for a bad line, and nullopt with
// `error` empty for a blank or comment line. Callers must look at `error` to tell the last two
// apart.
std::optional<Command> parseLine(const std::string& raw, int lineNo, std::string& error) {
    error.clear();
    std::vector<std::string> w;
    if (!splitWords(raw, w, error)) return std::nullopt;
    if (w.empty()) return std::nullopt;
    Command c;
    c.line = lineNo;
    {
        // The source text is the trimmed line as typed, with quotes and any trailing comment kept.
        // The '\r' is cut so that files with CRLF line ends give the same text.
        size_t b = raw.find_first_not_of(" \t\r");
        size_t e = raw.find_last_not_of(" \t\r");
        c.source = b == std::string::npos ? "" : raw.substr(b, e - b + 1);
    }
    const auto& table = commandTable();
    auto it = table.find(w[0]);
    if (it == table.end()) {
        error = "unknown command \"" + w[0] + "\"";
        return std::nullopt;
    }
    // Handlers may count on w[0] being there, but must check the size before reading further
    // words.
    if (!it->second(w, c, error)) return std::nullopt;
    return c;
}

// A bad line does not stop the parse, so one run collects the errors of the whole text. Commands
// from the good lines are returned along with them, so `errors` must be checked before the script
// is run.
Script parseScript(const std::string& text, const std::string& fileName) {
    Script s;
    s.file = fileName;
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        // One error is reported at the first line past the limit and reading ends there; what was
        // parsed before it stays in the result.
        if (lineNo > kMaxScriptLines) {
            s.errors.push_back({lineNo, "the script is longer than " +
                                            std::to_string(kMaxScriptLines) + " lines"});
            break;
        }
        // Tab and carriage return are let through, and so are bytes from 0x80 up, which UTF-8 text
        // needs. The cast matters for those: where char is signed they would be negative and count
        // as below 0x20.
        auto bad = std::find_if(line.begin(), line.end(), [](char ch) {
            const auto u = static_cast<unsigned char>(ch);
            return (u < 0x20 && u != '\t' && u != '\r') || u == 0x7f;
        });
        if (bad != line.end()) {
            char what[96];
            // The column counts bytes from 1, so after a multi-byte character it is higher than
            // the column an editor shows.
            std::snprintf(what, sizeof what,
                          "the line holds a control character (byte 0x%02x at column %d)",
                          static_cast<unsigned char>(*bad), int(bad - line.begin()) + 1);
            s.errors.push_back({lineNo, what});
            continue;
        }
        std::string error;
        auto c = parseLine(line, lineNo, error);
        if (c)
            s.commands.push_back(std::move(*c));
        else if (!error.empty())
            s.errors.push_back({lineNo, error});
    }
    return s;
}

// The kind and size of the path are checked before it is opened, since opening a pipe could block
// and a device might have no end. stat follows symbolic links, so a link to a regular file is
// accepted. After a failure `text` may hold part of the file.
bool readScriptFile(const std::string& path, std::string& text, std::string& error) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) {
        error = std::string("cannot read the script: ") + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        error = "the script is a folder, not a file";
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = "the script is not a regular file (a device or a pipe)";
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > kMaxScriptBytes) {
        error = "the script is " + std::to_string(st.st_size) + " bytes; at most " +
                std::to_string(kMaxScriptBytes) + " are read";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::string("cannot read the script: ") + std::strerror(errno);
        return false;
    }
    // Bounded again while reading: the file may have grown since.
    text.clear();
    char buf[65536];
    // A short last block makes read() fail although it delivered bytes, so gcount() is tested too.
    // A file of 100000 bytes arrives as 65536 and then 34464; the next read gives 0 and ends the
    // loop.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        text.append(buf, static_cast<size_t>(in.gcount()));
        if (text.size() > kMaxScriptBytes) {
            error = "the script grew past " + std::to_string(kMaxScriptBytes) +
                    " bytes while it was read";
            return false;
        }
    }
    // Reaching the end sets eof and fail but not bad, so this singles out a real read error.
    if (in.bad()) {
        error = "cannot read the script: read error";
        return false;
    }
    return true;
}

}  // namespace playscript
