// Layout text -> Document. Two passes: the lines become a tree of statements by indentation, then
// each statement is read by what it is (node, property, timeline, track, keyframe).
#include "engine/LayoutParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <set>

namespace engine::layout {
namespace {

struct Fail {
    int line;
    std::string what;
};

// As it does not return, the code after a check may rely on what was checked.
[[noreturn]] void fail(int line, std::string what) {
    throw Fail{line, std::move(what)};
}

// The quoted flag is kept because it matters later: label texts and titles must have it, while
// keywords and other values must not.
struct Token {
    std::string text;
    bool quoted = false;
};

// One line of text with the more deeply indented lines below it as children. Lines are counted
// from 1.
struct Stmt {
    int line = 0;
    size_t indent = 0;
    std::vector<Token> tokens;
    std::vector<Stmt> children;
};

// ---------------------------------------------------------------- lines and tokens

std::vector<Token> tokenize(const std::string& s, size_t from, int line) {
    // Splits a line at spaces and tabs. The line text "a b" # note gives two tokens, of which the
    // second is quoted and holds a b.
    std::vector<Token> out;
    size_t i = from;
    const size_t n = s.size();
    while (i < n) {
        char c = s[i];
        if (c == ' ' || c == '\t') {
            ++i;
            continue;
        }
        // A # ends the line even directly behind a word, so ab#c gives the token ab. Inside quotes
        // it is an ordinary character.
        if (c == '#') break;
        Token t;
        if (c == '"') {
            // Marked at once, so that an empty pair of quotes still yields a token, with empty
            // text.
            t.quoted = true;
            ++i;
            bool closed = false;
            while (i < n) {
                char d = s[i++];
                if (d == '"') {
                    closed = true;
                    break;
                }
                if (d == '\\') {
                    // A backslash as the last character leaves the text open and ends in the
                    // message for unterminated text.
                    if (i >= n) break;
                    char e = s[i++];
                    if (e == 'n')
                        t.text += '\n';
                    else if (e == '"' || e == '\\')
                        t.text += e;
                    else
                        fail(line, std::string("unknown escape \\") + e + " in a quoted text");
                } else {
                    t.text += d;
                }
            }
            if (!closed) fail(line, "unterminated quoted text");
            // Without this, a word stuck to the closing quote would silently become a token of its
            // own.
            if (i < n && s[i] != ' ' && s[i] != '\t' && s[i] != '#')
                fail(line, "a quoted text must be followed by a space");
        } else {
            while (i < n && s[i] != ' ' && s[i] != '\t' && s[i] != '#') t.text += s[i++];
        }
        out.push_back(std::move(t));
    }
    return out;
}

// Builds the tree in one pass, closing open statements by indentation and hanging each new one
// under the innermost that is left.
std::vector<Stmt> splitStatements(const std::string& text) {
    std::vector<Stmt> top;
    // These pointers lead into the children vectors. They stay valid because a vector grows only
    // after its last element has been popped: a new sibling closes the old one first, and an open
    // parent's own vector does not grow.
    std::vector<Stmt*> stack;  // the chain of open statements, outermost first
    size_t pos = 0;
    int lineNo = 0;
    while (pos < text.size()) {
        ++lineNo;
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        // Measured before the line is copied, and with a carriage return counted in.
        if (end - pos > kMaxLineBytes) fail(lineNo, "line longer than 4096 bytes");
        std::string line = text.substr(pos, end - pos);
        pos = end + 1;
        // Accepts files with CRLF line ends.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // The bytes are taken as unsigned so that UTF-8 text passes; as negative values, bytes
        // from 0x80 up would look smaller than 0x20.
        for (unsigned char c : line)
            if ((c < 0x20 && c != '\t') || c == 0x7f) fail(lineNo, "control character in the text");
        size_t indent = 0;
        while (indent < line.size() && line[indent] == ' ') ++indent;
        if (indent < line.size() && line[indent] == '\t') {
            // A tab after the spaces of the indentation: refused, unless the line is blank.
            size_t k = indent;
            while (k < line.size() && (line[k] == ' ' || line[k] == '\t')) ++k;
            if (k < line.size() && line[k] != '#') fail(lineNo, "tab in indentation (use spaces)");
        }
        std::vector<Token> tokens = tokenize(line, indent, lineNo);
        // Blank and comment lines are dropped before their indentation is looked at, so they may
        // stand in any column.
        if (tokens.empty()) continue;

        // Closes the statements that are as deep as the new line or deeper. One on the same column
        // is closed as well, since it is a sibling.
        while (!stack.empty() && stack.back()->indent >= indent) {
            size_t closed = stack.back()->indent;
            stack.pop_back();
            // A line must return to a column that is in use. After lines at 0 and 4, a line at 2
            // closes the 4 but finds just the 0 below it and is refused; a line at 0 is fine.
            if (closed > indent && (stack.empty() || stack.back()->indent < indent))
                fail(lineNo, "indentation does not line up with any line above");
        }
        // The first statement has to start in column 0, which makes that the column of the whole
        // top level.
        if (stack.empty() && indent != 0) fail(lineNo, "unexpected indentation");
        // The stack holds the ancestors of the new line, so its size is that line's depth. The
        // limit also bounds the recursion of the later steps.
        if (stack.size() > size_t(kMaxDepth)) fail(lineNo, "nesting deeper than 32 levels");
        std::vector<Stmt>& into = stack.empty() ? top : stack.back()->children;
        Stmt st;
        st.line = lineNo;
        st.indent = indent;
        st.tokens = std::move(tokens);
        into.push_back(std::move(st));
        stack.push_back(&into.back());
    }
    return top;
}

// ---------------------------------------------------------------- values

const std::string& word(const Stmt& s, size_t i) {
    // Does not check the index: callers look at the token count first. Index 0 is present, as
    // statements without tokens are not stored.
    return s.tokens[i].text;
}

// Counts the values after the keyword, so "pos" with 2 to 3 allows lines of three or four tokens.
void arity(const Stmt& s, size_t minArgs, size_t maxArgs) {
    size_t args = s.tokens.size() - 1;
    if (args < minArgs || args > maxArgs) {
        std::string want = minArgs == maxArgs
                               ? std::to_string(minArgs)
                               : std::to_string(minArgs) + " to " + std::to_string(maxArgs);
        fail(s.line, "\"" + word(s, 0) + "\" takes " + want + " value" + (maxArgs == 1 ? "" : "s"));
    }
}

// Reads a decimal number that fills the whole token and lies within lo and hi; `what` names the
// value in the messages.
double number(const std::string& t, int line, double lo, double hi, const char* what) {
    const char* b = t.data();
    const char* e = b + t.size();
    // from_chars does not accept a leading plus, so it is skipped here.
    if (b != e && *b == '+') ++b;
    double v = 0;
    // The fixed format knows no exponent: 1e3 stops at the e and is refused as not a number.
    // from_chars also ignores the locale, so the decimal sign is a point.
    auto r = std::from_chars(b, e, v, std::chars_format::fixed);
    // Words such as inf and nan are parsed successfully and must be caught here; a NaN would pass
    // the range check below, because its comparisons are false.
    if (r.ec == std::errc::result_out_of_range ||
        (r.ec == std::errc() && r.ptr == e && !std::isfinite(v)))
        fail(line, std::string(what) + " \"" + t + "\" is out of range");
    // Leftover characters count as an error, so 12px is refused instead of being read as 12.
    if (r.ec != std::errc() || r.ptr != e || b == e)
        fail(line, std::string(what) + " \"" + t + "\" is not a number");
    if (v < lo || v > hi)
        fail(line, std::string(what) + " " + t + " is out of range (" +
                       std::to_string(int64_t(lo)) + " to " + std::to_string(int64_t(hi)) + ")");
    return v;
}

// The whole-number twin of number(): 2.5 stops at the point and is refused.
int integer(const std::string& t, int line, int64_t lo, int64_t hi, const char* what) {
    const char* b = t.data();
    const char* e = b + t.size();
    if (b != e && *b == '+') ++b;
    int64_t v = 0;
    auto r = std::from_chars(b, e, v);
    if (r.ec == std::errc::result_out_of_range)
        fail(line, std::string(what) + " \"" + t + "\" is out of range");
    if (r.ec != std::errc() || r.ptr != e || b == e)
        fail(line, std::string(what) + " \"" + t + "\" is not a whole number");
    if (v < lo || v > hi)
        fail(line, std::string(what) + " " + t + " is out of range (" + std::to_string(lo) +
                       " to " + std::to_string(hi) + ")");
    // Fits as long as lo and hi lie within the range of int, which callers must see to.
    return int(v);
}

// A trailing % marks a share of the parent: 50% gives the value 50 with percent set. The two forms
// have separate limits, and resolving waits until the parent's size is known.
Coord coord(const std::string& t, int line, const char* what) {
    Coord c;
    if (!t.empty() && t.back() == '%') {
        c.percent = true;
        c.value = number(t.substr(0, t.size() - 1), line, -100000, 100000, what);
    } else {
        c.value = number(t, line, -kMaxCoord, kMaxCoord, what);
    }
    return c;
}

bool boolean(const std::string& t, int line) {
    if (t == "true" || t == "yes" || t == "on") return true;
    if (t == "false" || t == "no" || t == "off") return false;
    fail(line, "\"" + t + "\" is not true or false");
}

// Reads three tokens from `first` on; the caller has checked that they are there.
ColorSpec color(const Stmt& s, size_t first) {
    ColorSpec c;
    c.r = uint8_t(integer(word(s, first), s.line, 0, 255, "colour value"));
    c.g = uint8_t(integer(word(s, first + 1), s.line, 0, 255, "colour value"));
    c.b = uint8_t(integer(word(s, first + 2), s.line, 0, 255, "colour value"));
    return c;
}

// ASCII letters, digits and underscore, at most 128 bytes and no digit in front. Ids, class names,
// members, selectors and timeline names all go through this rule.
bool isIdentifier(const std::string& t) {
    if (t.empty() || t.size() > 128) return false;
    if (t[0] >= '0' && t[0] <= '9') return false;
    for (char c : t)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_'))
            return false;
    return true;
}

void checkName(const std::string& t, int line, const char* what) {
    if (!isIdentifier(t))
        fail(line, std::string(what) + " \"" + t + "\" is not a name (letters, digits, _)");
}

// Null for an unknown word; position() turns that into an error with its line.
std::optional<Corner> cornerNamed(const std::string& t) {
    static const std::map<std::string, Corner> corners = {{"bottom-left", Corner::BottomLeft},
                                                          {"bottom-right", Corner::BottomRight},
                                                          {"top-left", Corner::TopLeft},
                                                          {"top-right", Corner::TopRight},
                                                          {"top", Corner::Top},
                                                          {"bottom", Corner::Bottom},
                                                          {"left", Corner::Left},
                                                          {"right", Corner::Right},
                                                          {"center", Corner::Center},
                                                          {"centre", Corner::Center}};
    auto it = corners.find(t);
    if (it == corners.end()) return std::nullopt;
    return it->second;
}

// Reads "[CORNER] X Y" from tokens [first, last).
Position position(const Stmt& s, size_t first, size_t last) {
    Position p;
    // The range leaves out a trailing ease word of a keyframe. The count alone decides the form:
    // with three tokens the first must be a corner, with two the default corner of Position
    // applies.
    size_t n = last - first;
    if (n == 3) {
        auto c = cornerNamed(word(s, first));
        if (!c) fail(s.line, "unknown corner \"" + word(s, first) + "\"");
        p.corner = *c;
        ++first;
    } else if (n != 2) {
        fail(s.line, "a position is [CORNER] X Y");
    }
    p.x = coord(word(s, first), s.line, "x");
    p.y = coord(word(s, first + 1), s.line, "y");
    return p;
}

Picture picture(const Stmt& s, size_t first) {
    Picture p;
    p.line = s.line;
    // `first` points at the frame name or at the word image. The "image" property passes 0, so its
    // own keyword plays that part.
    size_t n = s.tokens.size() - first;
    if (n == 2 && word(s, first) == "image") {
        p.isImage = true;
        // Needs both tokens: the word image on its own falls to the next case and is taken as a
        // frame of that name.
        p.name = word(s, first + 1);
    } else if (n == 1) {
        p.name = word(s, first);
    } else {
        fail(s.line, "a picture is FRAME or image PATH");
    }
    if (p.name.empty()) fail(s.line, "empty picture name");
    return p;
}

// ---------------------------------------------------------------- nodes

const std::set<std::string>& nodeKinds() {
    // Decides whether a line under a node is a child or a property. A kind added here also needs
    // its branch in Builder::create, which otherwise stops with an unknown kind.
    static const std::set<std::string> k = {"node",          "layer", "colorlayer", "sprite",
                                            "nineslice",     "label", "menu",       "menuitem",
                                            "controlbutton", "class"};
    return k;
}

// Reads the statements into the document and keeps the counts and ids that must hold across the
// whole text, not just within one node.
class Reader {
  public:
    Document& doc;
    // Ids are unique over the whole tree, so that a track can name its node without a path.
    std::set<std::string> ids;
    std::map<std::string, const NodeSpec*> idKinds;  // filled after the tree is complete
    // Counted over all tracks of all timelines, so the limit is one for the document.
    int keyCount = 0;

    explicit Reader(Document& d) : doc(d) {}

    // Fills n from its line, then goes through the lines below it, where children and properties
    // may be mixed. The checks for required properties come at the end for that reason.
    void readNode(const Stmt& s, NodeSpec& n, int depth, const std::string& parentKind) {
        if (depth > kMaxDepth) fail(s.line, "nesting deeper than 32 levels");
        if (++doc.nodeCount > kMaxNodes) fail(s.line, "more than 4096 nodes");
        n.line = s.line;
        n.kind = word(s, 0);
        // The id follows the kind, or the class name for "class" nodes: class Hero player has its
        // id at index 2.
        size_t idAt = 1;
        if (n.kind == "class") {
            if (s.tokens.size() < 2) fail(s.line, "\"class\" needs a class name");
            n.className = word(s, 1);
            checkName(n.className, s.line, "class name");
            idAt = 2;
        }
        if (s.tokens.size() > idAt + 1) fail(s.line, "a node line is KIND [ID]");
        if (s.tokens.size() == idAt + 1) {
            n.id = word(s, idAt);
            checkName(n.id, s.line, "id");
            // Timelines use "root" for the top node whether or not it carries an id, so another
            // node of that name would be ambiguous.
            if (n.id == "root" && depth != 0) fail(s.line, "the id \"root\" is kept for the root");
            if (!ids.insert(n.id).second) fail(s.line, "duplicate id \"" + n.id + "\"");
        }
        if (n.kind == "menuitem" && parentKind != "menu")
            fail(s.line, "a menuitem must be a child of a menu");
        for (const Stmt& c : s.children) {
            if (c.tokens[0].quoted) fail(c.line, "a line cannot start with quoted text");
            if (nodeKinds().count(word(c, 0))) {
                n.children.emplace_back();
                // The reference to the new child stays valid, since the recursion adds to the
                // child's own vector and not to this one.
                readNode(c, n.children.back(), depth + 1, n.kind);
            } else {
                if (!c.children.empty())
                    fail(c.children.front().line, "unexpected indentation under a property");
                readProperty(c, n);
            }
        }
        const std::string& k = n.kind;
        // Size and dimensions may follow the text in the file, so the check waits until the
        // properties are complete. The 24 has to match the default in Builder::create.
        if (n.text)
            checkTextBox(*n.text, n.fontSize.value_or(24), n.dimensions ? n.dimensions->first : 0,
                         s.line);
        // A title is not wrapped, hence the width of 0.
        if (n.title) checkTextBox(*n.title, n.titleSize.value_or(24), 0, s.line);
        if ((k == "sprite" || k == "nineslice") && !n.picture)
            fail(s.line, k + " needs a frame or an image");
        if (k == "menuitem" && !n.states[0]) fail(s.line, "menuitem needs a normal picture");
        if (k == "controlbutton" && !n.states[0])
            fail(s.line, "controlbutton needs a normal background");
    }

    // A label's text is drawn into one picture: refuse text that would need a huge one. The box
    // is estimated generously (every character a full em wide, lines 1.25 em apart).
    static void checkTextBox(const std::string& text, float size, float wrapWidth, int line) {
        // run counts the characters of the current line, widest holds the longest unwrapped line,
        // and height adds up all rows.
        double height = 0, widest = 0, run = 0;
        auto endLine = [&] {
            double w = run * size;
            widest = std::max(widest, w);
            // Example: 30 characters at size 24 make 720 points; wrapped at 200 that is 4 rows,
            // and 4 x 24 x 1.25 adds 120 to the height. An empty line still counts as one row.
            double rows = wrapWidth > 0 ? std::max(1.0, std::ceil(w / wrapWidth)) : 1;
            height += rows * size * 1.25;
            run = 0;
        };
        for (unsigned char c : text) {
            if (c == '\n')
                endLine();
            else if ((c & 0xc0) != 0x80)
                ++run;  // one per UTF-8 character
        }
        // The last line has no newline behind it and is added here; this also gives an empty text
        // one row.
        endLine();
        // Wrapped text is as wide as its box, and otherwise as wide as its longest line.
        double width = wrapWidth > 0 ? wrapWidth : widest;
        if (width > kMaxLabelBox || height > kMaxLabelBox)
            fail(line, "text too large to draw at its font size (about " +
                           std::to_string(int64_t(width)) + " x " +
                           std::to_string(int64_t(height)) + " points; at most 4096 x 4096)");
    }

    // Stores one property line in the node. A second member, selector or picture for the same slot
    // is refused, while for the other properties the later line wins.
    void readProperty(const Stmt& s, NodeSpec& n) {
        const std::string& key = word(s, 0);
        const std::string& k = n.kind;
        // Returns if the node's kind is in the list and fails otherwise. It is asked before the
        // values are read, so a misplaced property is reported as such and not as a wrong value.
        auto only = [&](std::initializer_list<const char*> kinds) {
            for (const char* kk : kinds)
                if (k == kk) return;
            fail(s.line, "\"" + key + "\" is not a property of " +
                             (k == "class" ? "a custom class" : "a " + k));
        };
        // The first token is skipped because readNode has already refused quotes there.
        for (const Token& t : s.tokens)
            if (&t != &s.tokens[0] && t.quoted && key != "text" && key != "title")
                fail(s.line, "quoted text is only for \"text\" and \"title\"");

        if (key == "pos") {
            arity(s, 2, 3);
            n.pos = position(s, 1, s.tokens.size());
        } else if (key == "size") {
            arity(s, 2, 2);
            n.size = {coord(word(s, 1), s.line, "width"), coord(word(s, 2), s.line, "height")};
            // Applies to percentages as well, since the sign is looked at before resolving.
            if (n.size->first.value < 0 || n.size->second.value < 0)
                fail(s.line, "a size cannot be negative");
        } else if (key == "anchor") {
            arity(s, 2, 2);
            n.anchor = Vec2(float(number(word(s, 1), s.line, -100, 100, "anchor")),
                            float(number(word(s, 2), s.line, -100, 100, "anchor")));
        } else if (key == "scale") {
            arity(s, 1, 2);
            n.scaleX = float(number(word(s, 1), s.line, -1000, 1000, "scale"));
            // A single value scales both directions.
            n.scaleY = s.tokens.size() == 3
                           ? float(number(word(s, 2), s.line, -1000, 1000, "scale"))
                           : *n.scaleX;
        } else if (key == "rotation") {
            arity(s, 1, 1);
            n.rotation = float(number(word(s, 1), s.line, -kMaxCoord, kMaxCoord, "rotation"));
        } else if (key == "tag") {
            arity(s, 1, 1);
            n.tag = integer(word(s, 1), s.line, -kMaxInt, kMaxInt, "tag");
        } else if (key == "z") {
            arity(s, 1, 1);
            n.z = integer(word(s, 1), s.line, -kMaxInt, kMaxInt, "z");
        } else if (key == "visible") {
            arity(s, 1, 1);
            n.visible = boolean(word(s, 1), s.line);
        } else if (key == "cascade-opacity") {
            arity(s, 1, 1);
            n.cascadeOpacity = boolean(word(s, 1), s.line);
        } else if (key == "ignore-anchor") {
            arity(s, 1, 1);
            n.ignoreAnchor = boolean(word(s, 1), s.line);
        } else if (key == "color" || key == "colour") {
            arity(s, 3, 3);
            n.color = color(s, 1);
        } else if (key == "opacity") {
            arity(s, 1, 1);
            n.opacity = integer(word(s, 1), s.line, 0, 255, "opacity");
        } else if (key == "member") {
            arity(s, 1, 1);
            if (!n.member.empty()) fail(s.line, "a node has one member name");
            checkName(word(s, 1), s.line, "member name");
            n.member = word(s, 1);
            n.memberLine = s.line;
        } else if (key == "selector") {
            only({"menuitem", "controlbutton"});
            arity(s, 1, 1);
            if (!n.selector.empty()) fail(s.line, "a node has one selector");
            checkName(word(s, 1), s.line, "selector name");
            n.selector = word(s, 1);
            n.selectorLine = s.line;
        } else if (key == "frame") {
            only({"sprite", "nineslice"});
            arity(s, 1, 1);
            if (n.picture) fail(s.line, "the picture is given twice");
            // Starts behind the keyword, and the arity of 1 leaves just the frame name. The
            // "image" property below starts at 0, so that picture() sees its keyword and marks the
            // picture as a file.
            n.picture = picture(s, 1);
        } else if (key == "image") {
            only({"sprite", "nineslice"});
            arity(s, 1, 1);
            if (n.picture) fail(s.line, "the picture is given twice");
            n.picture = picture(s, 0);
        } else if (key == "flip") {
            only({"sprite"});
            arity(s, 1, 1);
            const std::string& f = word(s, 1);
            if (f != "x" && f != "y" && f != "xy") fail(s.line, "flip is x, y or xy");
            // f is x, y or xy at this point, so looking for each letter is enough.
            n.flipX = f.find('x') != std::string::npos;
            n.flipY = f.find('y') != std::string::npos;
        } else if (key == "insets") {
            only({"nineslice", "controlbutton"});
            arity(s, 4, 4);
            std::vector<float> v;
            // Exactly four values are stored, which Builder::insetsOf relies on when it indexes
            // them.
            for (size_t i = 1; i <= 4; ++i)
                v.push_back(float(number(word(s, i), s.line, 0, kMaxCoord, "inset")));
            n.insets = v;
        } else if (key == "text") {
            only({"label"});
            arity(s, 1, 1);
            // Quotes are required even for a single word.
            if (!s.tokens[1].quoted) fail(s.line, "the text must be in quotes");
            n.text = word(s, 1);
        } else if (key == "font") {
            only({"label"});
            arity(s, 1, 1);
            n.font = word(s, 1);
        } else if (key == "fontsize") {
            only({"label"});
            arity(s, 1, 1);
            n.fontSize = float(number(word(s, 1), s.line, 1, kMaxFontSize, "font size"));
        } else if (key == "align") {
            only({"label"});
            arity(s, 1, 1);
            const std::string& a = word(s, 1);
            if (a == "left")
                n.align = Align::Left;
            else if (a == "center" || a == "centre")
                n.align = Align::Center;
            else if (a == "right")
                n.align = Align::Right;
            else
                fail(s.line, "align is left, center or right");
        } else if (key == "dimensions") {
            only({"label"});
            arity(s, 2, 2);
            // A width of 0 means no wrapping in the text box check.
            n.dimensions = {float(number(word(s, 1), s.line, 0, kMaxLabelBox, "width")),
                            float(number(word(s, 2), s.line, 0, kMaxLabelBox, "height"))};
        } else if (key == "normal" || key == "selected" || key == "disabled") {
            only({"menuitem"});
            // One value is a frame name, two are the word image and a path.
            arity(s, 1, 2);
            // The slots that Builder::create reads: 0 normal, 1 selected, 2 disabled. Buttons use
            // the same array, with highlighted in slot 1.
            int i = key == "normal" ? 0 : key == "selected" ? 1 : 2;
            if (n.states[i]) fail(s.line, "the " + key + " picture is given twice");
            n.states[i] = picture(s, 1);
        } else if (key == "background") {
            only({"controlbutton"});
            arity(s, 2, 3);
            const std::string& st = word(s, 1);
            int i = st == "normal" ? 0 : st == "highlighted" ? 1 : st == "disabled" ? 2 : -1;
            if (i < 0) fail(s.line, "a button state is normal, highlighted or disabled");
            if (n.states[i]) fail(s.line, "the " + st + " background is given twice");
            // The picture starts at index 2, behind the name of the state.
            n.states[i] = picture(s, 2);
        } else if (key == "enabled") {
            only({"menuitem", "controlbutton", "menu"});
            arity(s, 1, 1);
            n.enabled = boolean(word(s, 1), s.line);
        } else if (key == "preferred-size") {
            only({"controlbutton"});
            arity(s, 2, 2);
            n.preferredSize = {float(number(word(s, 1), s.line, 0, kMaxCoord, "width")),
                               float(number(word(s, 2), s.line, 0, kMaxCoord, "height"))};
        } else if (key == "title") {
            only({"controlbutton"});
            arity(s, 1, 1);
            if (!s.tokens[1].quoted) fail(s.line, "the title must be in quotes");
            n.title = word(s, 1);
        } else if (key == "title-font") {
            only({"controlbutton"});
            arity(s, 1, 1);
            n.titleFont = word(s, 1);
        } else if (key == "title-size") {
            only({"controlbutton"});
            arity(s, 1, 1);
            n.titleSize = float(number(word(s, 1), s.line, 1, kMaxFontSize, "font size"));
        } else if (key == "title-color" || key == "title-colour") {
            only({"controlbutton"});
            arity(s, 3, 3);
            n.titleColor = color(s, 1);
        } else if (key == "zoom-on-touch") {
            only({"controlbutton"});
            arity(s, 1, 1);
            n.zoomOnTouch = boolean(word(s, 1), s.line);
        } else {
            // A misspelt node kind ends up here too, because readNode hands over whatever it does
            // not know as a kind.
            fail(s.line, "unknown property or node kind \"" + key + "\"");
        }
    }

    // ------------------------------------------------------------ timelines

    double keyTime(const std::string& t, int line) {
        // A trailing f counts whole frames at 60 per second, so 30f is 0.5 seconds; without it the
        // value is in seconds.
        if (!t.empty() && t.back() == 'f') {
            int frames =
                integer(t.substr(0, t.size() - 1), line, 0, int64_t(kMaxTime * 60), "frame number");
            return frames / 60.0;
        }
        return number(t, line, 0, kMaxTime, "time");
    }

    void readTimeline(const Stmt& s) {
        if (int(doc.timelines.size()) >= kMaxTimelines) fail(s.line, "more than 256 timelines");
        TimelineSpec tl;
        tl.line = s.line;
        if (s.tokens.size() < 2 || s.tokens.size() > 3)
            fail(s.line, "a timeline line is timeline NAME [autoplay]");
        tl.name = word(s, 1);
        checkName(tl.name, s.line, "timeline name");
        // Playback finds a timeline by name and takes the first match, so a second one of the same
        // name could not be reached.
        for (const TimelineSpec& o : doc.timelines)
            if (o.name == tl.name) fail(s.line, "duplicate timeline \"" + tl.name + "\"");
        if (s.tokens.size() == 3) {
            if (word(s, 2) != "autoplay")
                fail(s.line, "unknown timeline option \"" + word(s, 2) + "\"");
            tl.autoplay = true;
            // The manager holds a single autoplay name, so a second one would replace the first.
            for (const TimelineSpec& o : doc.timelines)
                if (o.autoplay)
                    fail(s.line, "a second autoplay timeline (\"" + o.name + "\" is one)");
        }
        std::optional<double> length;
        double last = 0;
        for (const Stmt& c : s.children) {
            const std::string& key = word(c, 0);
            if (key == "length") {
                arity(c, 1, 1);
                if (!c.children.empty()) fail(c.children.front().line, "unexpected indentation");
                length = keyTime(word(c, 1), c.line);
            } else if (key == "track") {
                tl.tracks.push_back(readTrack(c));
                const TrackSpec& t = tl.tracks.back();
                // Key times increase along a track, so the last key is also the latest.
                if (!t.keys.empty()) last = std::max(last, t.keys.back().time);
            } else {
                fail(c.line,
                     "a timeline holds \"length\" and \"track\" lines, not \"" + key + "\"");
            }
        }
        // Without a length line the timeline ends at its latest key: tracks ending at 1.2 and 2
        // give 2. A given length may be shorter than the keys, and playback then stops there.
        tl.length = length ? *length : last;
        doc.timelines.push_back(std::move(tl));
    }

    TrackSpec readTrack(const Stmt& s) {
        TrackSpec t;
        t.line = s.line;
        if (s.tokens.size() != 3) fail(s.line, "a track line is track NODE-ID PROPERTY");
        // Just the form of the id is checked here. A timeline may stand above the tree in the
        // file, so checkTracks looks for the node at the end.
        t.target = word(s, 1);
        checkName(t.target, s.line, "node id");
        static const std::map<std::string, TrackProperty> props = {
            {"position", TrackProperty::Position}, {"scale", TrackProperty::Scale},
            {"rotation", TrackProperty::Rotation}, {"opacity", TrackProperty::Opacity},
            {"visible", TrackProperty::Visible},   {"frame", TrackProperty::Frame},
            {"sound", TrackProperty::Sound}};
        auto it = props.find(word(s, 2));
        if (it == props.end()) fail(s.line, "unknown timeline property \"" + word(s, 2) + "\"");
        t.property = it->second;
        if (s.children.empty()) fail(s.line, "a track needs at least one keyframe");
        for (const Stmt& c : s.children) {
            if (!c.children.empty())
                fail(c.children.front().line, "unexpected indentation under a keyframe");
            if (++keyCount > kMaxKeyframes) fail(c.line, "more than 65536 keyframes");
            KeySpec k = readKey(c, t.property);
            // Equal times are refused too. AnimationManager::apply searches for the last key not
            // after the clock and depends on this order.
            if (!t.keys.empty() && k.time <= t.keys.back().time)
                fail(c.line, "keyframe times must increase along a track");
            t.keys.push_back(std::move(k));
        }
        return t;
    }

    // Reads TIME, the values and an optional ease word. How many values are right depends on the
    // property of the track.
    KeySpec readKey(const Stmt& s, TrackProperty p) {
        static const std::map<std::string, KeyEase> eases = {
            {"linear", KeyEase::Linear},   {"in", KeyEase::In},
            {"out", KeyEase::Out},         {"inout", KeyEase::InOut},
            {"backout", KeyEase::BackOut}, {"bounceout", KeyEase::BounceOut}};
        KeySpec k;
        k.line = s.line;
        k.time = keyTime(word(s, 0), s.line);
        size_t last = s.tokens.size();
        // An ease needs a time and a value before it, so in 0.5 in the word in remains the value,
        // for instance a frame of that name.
        if (last > 2) {
            auto it = eases.find(word(s, last - 1));
            // A word that is no known ease stays among the values, where the count or the value
            // reader refuses it for most properties.
            if (it != eases.end()) {
                k.ease = it->second;
                --last;
            }
        }
        // For 0 10 20 out there are four tokens; the ease takes one and the time another, which
        // leaves two values.
        size_t n = last - 1;  // value tokens
        auto want = [&](size_t lo, size_t hi, const char* form) {
            if (n < lo || n > hi)
                fail(s.line, std::string("a ") + trackPropertyName(p) + " keyframe is TIME " +
                                 form + " [EASE]");
        };
        switch (p) {
            case TrackProperty::Position:
                want(2, 3, "[CORNER] X Y");
                k.position = position(s, 1, last);
                break;
            case TrackProperty::Scale:
                want(1, 2, "S [S]");
                k.a = float(number(word(s, 1), s.line, -1000, 1000, "scale"));
                // With one value both axes get the same scale.
                k.b = n == 2 ? float(number(word(s, 2), s.line, -1000, 1000, "scale")) : k.a;
                break;
            case TrackProperty::Rotation:
                want(1, 1, "DEGREES");
                k.a = float(number(word(s, 1), s.line, -kMaxCoord, kMaxCoord, "rotation"));
                break;
            case TrackProperty::Opacity:
                want(1, 1, "0..255");
                k.a = float(integer(word(s, 1), s.line, 0, 255, "opacity"));
                break;
            case TrackProperty::Visible:
                want(1, 1, "true|false");
                k.flag = boolean(word(s, 1), s.line);
                break;
            case TrackProperty::Frame:
                want(1, 1, "FRAME");
                k.frame = word(s, 1);
                break;
            case TrackProperty::Sound:
                want(1, 1, "PATH");
                k.sound = word(s, 1);
                break;
        }
        return k;
    }

    // Runs after the whole document is read, when the tree no longer changes and pointers to its
    // nodes stay valid.
    void checkTracks() {
        std::map<std::string, const NodeSpec*> byId;
        forEachNode(doc.root, [&](const NodeSpec& n) {
            if (!n.id.empty()) byId[n.id] = &n;
        });
        // The top node can be animated as "root" even if it has another id or none.
        byId["root"] = &doc.root;
        for (const TimelineSpec& tl : doc.timelines)
            for (const TrackSpec& t : tl.tracks) {
                auto it = byId.find(t.target);
                if (it == byId.end())
                    fail(t.line, "track names an unknown node id \"" + t.target + "\"");
                // The kind in the file decides, so a custom class is refused here even if it
                // derives from a sprite.
                if (t.property == TrackProperty::Frame && it->second->kind != "sprite")
                    fail(t.line, "a frame track needs a sprite (\"" + t.target + "\" is a " +
                                     it->second->kind + ")");
            }
    }

    // The top-level lines may come in any order, with exactly one node among them as the root of
    // the tree.
    void readDocument(const std::vector<Stmt>& top) {
        bool haveRoot = false;
        for (const Stmt& s : top) {
            if (s.tokens[0].quoted) fail(s.line, "a line cannot start with quoted text");
            const std::string& key = word(s, 0);
            if (key == "atlas") {
                arity(s, 1, 2);
                if (!s.children.empty()) fail(s.children.front().line, "unexpected indentation");
                if (doc.atlases.size() >= 64) fail(s.line, "more than 64 atlases");
                // An empty texture means none was given; loadAtlases then passes the plist alone.
                doc.atlases.push_back({word(s, 1), s.tokens.size() == 3 ? word(s, 2) : "", s.line});
            } else if (key == "timeline") {
                readTimeline(s);
            } else if (nodeKinds().count(key)) {
                if (key == "menuitem") fail(s.line, "a menuitem must be a child of a menu");
                if (haveRoot) fail(s.line, "a second root node (a file holds one tree)");
                haveRoot = true;
                // Depth 0 and an empty parent kind mark the root for the checks in readNode.
                readNode(s, doc.root, 0, "");
            } else {
                fail(s.line, "unknown statement \"" + key + "\"");
            }
        }
        if (!haveRoot) fail(0, "no root node");
        checkTracks();
    }
};

}  // namespace

// Offsets count inwards from the chosen corner or edge. In a parent of 320 x 480, top-right 10 20
// gives (310, 460).
Vec2 Position::resolve(Size parent) const {
    float w = parent.width, h = parent.height;
    float px = x.resolve(w), py = y.resolve(h);
    switch (corner) {
        case Corner::BottomLeft:
            return {px, py};
        case Corner::BottomRight:
            return {w - px, py};
        case Corner::TopLeft:
            return {px, h - py};
        case Corner::TopRight:
            return {w - px, h - py};
        case Corner::Top:
            // Along an edge the other axis starts at its middle, where a positive offset goes
            // right or up.
            return {w / 2 + px, h - py};
        case Corner::Bottom:
            return {w / 2 + px, py};
        case Corner::Left:
            return {px, h / 2 + py};
        case Corner::Right:
            return {w - px, h / 2 + py};
        case Corner::Center:
            return {w / 2 + px, h / 2 + py};
    }
    // Reached for a value outside the enumeration, which is treated like bottom-left.
    return {px, py};
}

// These words appear in messages and also select the branch in AnimationManager::apply, so they
// must stay equal to the ones compared there.
const char* trackPropertyName(TrackProperty p) {
    switch (p) {
        case TrackProperty::Position:
            return "position";
        case TrackProperty::Scale:
            return "scale";
        case TrackProperty::Rotation:
            return "rotation";
        case TrackProperty::Opacity:
            return "opacity";
        case TrackProperty::Visible:
            return "visible";
        case TrackProperty::Frame:
            return "frame";
        case TrackProperty::Sound:
            return "sound";
    }
    return "?";
}

// Returns true with the document in out, or false with an empty document and the reason in err.
// The exceptions of the readers end here.
bool parseLayout(const std::string& text, Document& out, ParseError& err) {
    out = Document{};
    err = ParseError{};
    // Checked here as well, because text handed over as a string has passed no file size check.
    if (text.size() > kMaxFileBytes) {
        err = {0, "file larger than 1 MiB"};
        return false;
    }
    try {
        std::vector<Stmt> top = splitStatements(text);
        // The reader writes straight into out, so a failure leaves a partly filled document
        // behind, which the reset at the end removes.
        Reader r(out);
        r.readDocument(top);
        return true;
    } catch (const Fail& f) {
        err = {f.line, f.what};
    } catch (const std::exception& e) {
        // Errors from the standard library, such as running out of memory, are reported as a parse
        // error without a line.
        err = {0, std::string("cannot read: ") + e.what()};
    }
    out = Document{};
    return false;
}

}  // namespace engine::layout
