/*
 * Turns the written form of a NODE into a NodeSpec and back. The parser reads a class name from
 * the start of the word, then takes qualifiers in whatever order they come and stops at the first
 * character that opens none of them. Where it stopped is reported rather than refused, so
 * parseTarget can go on to read an offset and parseNode can reject what is left.
 */
#include "script/NodeSpec.h"

#include <cctype>

#include "script/Command.h"

namespace playscript {

namespace {

bool isNameChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == ':';
}

size_t readName(const std::string& s, size_t pos) {
    while (pos < s.size() && isNameChar(s[pos])) ++pos;
    return pos;
}

}  // namespace

// The order is fixed here, so "A[f]#3" comes back as "A#3[f]".
std::string NodeSpec::text() const {
    std::string t = className;
    if (!member.empty()) t += "." + member;
    if (!selector.empty()) t += "@" + selector;
    if (tag) t += "#" + std::to_string(*tag);
    if (frame) t += "[" + *frame + "]";
    return t;
}

bool parseNodeSpec(const std::string& word, NodeSpec& out, size_t& consumed, std::string& error) {
    out = NodeSpec{};
    size_t pos = readName(word, 0);
    if (pos == 0 || !std::isalpha(static_cast<unsigned char>(word[0]))) {
        error = "expected a class name at \"" + word + "\"";
        return false;
    }
    out.className = word.substr(0, pos);
    bool sawMember = false, sawTag = false, sawFrame = false;
    while (pos < word.size()) {
        char c = word[pos];
        if (c == '.' || c == '@') {
            // One flag serves both marks, so "A.b@c" is refused as well as "A.b.c".
            if (sawMember) {
                error = "a NODE takes one .member or @selector: \"" + word + "\"";
                return false;
            }
            size_t end = readName(word, pos + 1);
            if (end == pos + 1) {
                error = std::string("expected a name after '") + c + "' in \"" + word + "\"";
                return false;
            }
            (c == '.' ? out.member : out.selector) = word.substr(pos + 1, end - pos - 1);
            sawMember = true;
            pos = end;
        } else if (c == '#') {
            if (sawTag) {
                error = "a NODE takes one #tag: \"" + word + "\"";
                return false;
            }
            size_t end = pos + 1;
            // A '+' is not taken here, so "#+3" leaves an empty number, which parseInt refuses.
            if (end < word.size() && word[end] == '-') ++end;
            while (end < word.size() && std::isdigit(static_cast<unsigned char>(word[end]))) ++end;
            int tag = 0;
            if (!parseInt(word.substr(pos + 1, end - pos - 1), tag)) {
                error = "expected a whole number after '#' in \"" + word + "\"";
                return false;
            }
            out.tag = tag;
            sawTag = true;
            pos = end;
        } else if (c == '[') {
            if (sawFrame) {
                error = "a NODE takes one [frame]: \"" + word + "\"";
                return false;
            }
            // The frame name runs to the first ']', so it may hold '/', '.' or '#'.
            size_t close = word.find(']', pos + 1);
            if (close == std::string::npos || close == pos + 1) {
                error = "expected [frame name] in \"" + word + "\"";
                return false;
            }
            out.frame = word.substr(pos + 1, close - pos - 1);
            sawFrame = true;
            pos = close + 1;
        } else {
            break;
        }
    }
    // Set on success only. For "Stage#3+10,5" it is 7, the index of the '+'.
    consumed = pos;
    return true;
}

}  // namespace playscript
