// XML property lists for builds without the system library: a small recursive reader for the
// elements our files use (dict, array, key, string, integer, real, true, false, date, data) and
// a writer in the usual layout. Anything else, and any malformed input, gives no node at all.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "plist/plist.h"

namespace {

// One value of a property list, and what a `plist_t` really points to. `type` decides which of the
// other fields carries meaning; the rest keep their defaults. Reader builds a tree of these, the
// plist_* functions at the end query and edit it, and write() turns it back into text.
struct Node {
    plist_type type = PLIST_NONE;
    std::string text;  // string, data (decoded bytes)
    uint64_t number = 0;
    double real = 0;
    bool flag = false;
    int32_t sec = 0, usec = 0;
    std::vector<std::pair<std::string, Node*>> items;  // dict (keys) or array (empty keys)

    // A container owns its children, so deleting the root frees the whole tree by recursion. A
    // node must therefore sit in one container at most, and one inside a container must not be
    // freed on its own.
    ~Node() {
        for (auto& [k, v] : items) delete v;
    }
};

// The caller owns the result until it is put into a container.
Node* make(plist_type t) {
    Node* n = new Node;
    n->type = t;
    return n;
}

// Unchecked cast: a null handle stays null, so callers test for null before they look at the type.
Node* as(plist_t p) {
    return static_cast<Node*>(p);
}

// Deeper than any file of ours; keeps hostile input from exhausting the stack.
constexpr int kMaxDepth = 256;

// Recursive-descent reader over its own copy of the input. `i_` is the shared cursor: each step
// moves it past what it has accepted, and a failure is passed up as false or null without
// rewinding, since the whole parse is then given up.
class Reader {
  public:
    Reader(const char* p, size_t n) : s_(p, n) {}

    // Null comes back both for a failed parse and for an empty <plist></plist>. The root belongs
    // to the caller.
    Node* document() {
        if (!skipProlog()) return nullptr;
        if (!openTag("plist")) return nullptr;
        Node* root = nullptr;
        skipSpace();
        if (!startsWith("</plist")) {
            root = value(0);
            if (!root) return nullptr;
        }
        skipSpace();
        // The tree is already built here, so a missing end tag has to free it before failing.
        if (!closeTag("plist")) {
            delete root;
            return nullptr;
        }
        return root;
    }

  private:
    // Comments count as white space, and the loop repeats because more space or another comment
    // may follow. An unterminated comment moves the cursor to the end of the input, where the next
    // tag check fails.
    void skipSpace() {
        for (;;) {
            while (i_ < s_.size() &&
                   (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n'))
                ++i_;
            if (startsWith("<!--")) {
                size_t e = s_.find("-->", i_ + 4);
                i_ = e == std::string::npos ? s_.size() : e + 3;
                continue;
            }
            return;
        }
    }
    // compare() accepts a position equal to the size but throws beyond it, so `i_` must never pass
    // s_.size().
    bool startsWith(const char* t) const { return s_.compare(i_, std::strlen(t), t) == 0; }

    // Steps over a UTF-8 byte order mark, then the XML declaration and DOCTYPE, each up to its
    // first '>'. Comments are gone by the time "<!" is tested, as skipSpace() has taken them.
    // False when nothing is left to read.
    bool skipProlog() {
        if (startsWith("\xEF\xBB\xBF")) i_ += 3;
        for (;;) {
            skipSpace();
            if (startsWith("<?") || startsWith("<!")) {
                size_t e = s_.find('>', i_);
                if (e == std::string::npos) return false;
                i_ = e + 1;
                continue;
            }
            return i_ < s_.size();
        }
    }

    // Reads "<name ...>" or "<name/>"; `empty` tells which.
    bool readOpen(std::string& name, bool& empty) {
        skipSpace();
        // An end tag is refused here, which is how a <key> with no value after it makes the
        // enclosing dict fail.
        if (i_ >= s_.size() || s_[i_] != '<' || startsWith("</")) return false;
        size_t e = s_.find('>', i_);
        if (e == std::string::npos) return false;
        std::string inner = s_.substr(i_ + 1, e - i_ - 1);
        i_ = e + 1;
        // For <true/> the inner text is "true/": the slash sets `empty` and is dropped before the
        // name is cut out.
        empty = !inner.empty() && inner.back() == '/';
        if (empty) inner.pop_back();
        // Attributes are ignored: `plist version="1.0"` gives the name "plist". With no space,
        // find_first_of() returns npos and substr() takes the whole text.
        size_t sp = inner.find_first_of(" \t\r\n");
        name = inner.substr(0, sp);
        return !name.empty();
    }
    bool openTag(const char* want) {
        std::string name;
        bool empty = false;
        return readOpen(name, empty) && name == want && !empty;
    }
    // The name is matched as a prefix first; requiring '>' after optional space then rejects a
    // longer name, such as </dictionary> when "dict" is wanted.
    bool closeTag(const std::string& name) {
        skipSpace();
        std::string t = "</" + name;
        if (!startsWith(t.c_str())) return false;
        i_ += t.size();
        while (i_ < s_.size() &&
               (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\r' || s_[i_] == '\n'))
            ++i_;
        if (i_ >= s_.size() || s_[i_] != '>') return false;
        ++i_;
        return true;
    }

    // Character data up to the closing tag of `name`, with entities decoded.
    bool text(const std::string& name, std::string& out) {
        // The search starts right at the cursor, without skipSpace(), so leading and trailing
        // blanks of a string or key are kept. Elements that don't want them call trim() later.
        std::string t = "</" + name;
        size_t e = s_.find(t, i_);
        if (e == std::string::npos) return false;
        std::string raw = s_.substr(i_, e - i_);
        // Leaves the cursor on the end tag so that closeTag() can check and consume it.
        i_ = e;
        if (!closeTag(name)) return false;
        return decodeEntities(raw, out);
    }

    // Replaces `out` with the decoded text in a single pass, so the result of one entity is not
    // decoded again: "&amp;lt;" becomes "&lt;". An unknown or unterminated entity fails the whole
    // element.
    static bool decodeEntities(const std::string& raw, std::string& out) {
        out.clear();
        for (size_t k = 0; k < raw.size(); ++k) {
            if (raw[k] == '<') {
                if (raw.compare(k, 9, "<![CDATA[") == 0) {
                    size_t e = raw.find("]]>", k + 9);
                    if (e == std::string::npos) return false;
                    // CDATA content is copied as it stands; an '&' inside it is not an entity.
                    out.append(raw, k + 9, e - k - 9);
                    // Points at the last character of "]]>"; the loop's ++k then moves past it.
                    k = e + 2;
                    continue;
                }
                return false;  // markup inside a text element
            }
            if (raw[k] != '&') {
                out += raw[k];
                continue;
            }
            size_t semi = raw.find(';', k);
            // The distance limit allows at most 11 characters between '&' and ';', so a stray '&'
            // is not paired with a semicolon far away.
            if (semi == std::string::npos || semi - k > 12) return false;
            std::string ent = raw.substr(k + 1, semi - k - 1);
            k = semi;
            if (ent == "amp")
                out += '&';
            else if (ent == "lt")
                out += '<';
            else if (ent == "gt")
                out += '>';
            else if (ent == "quot")
                out += '"';
            else if (ent == "apos")
                out += '\'';
            else if (ent.size() > 1 && ent[0] == '#') {
                char* end = nullptr;
                unsigned long cp = ent[1] == 'x' ? std::strtoul(ent.c_str() + 2, &end, 16)
                                                 : std::strtoul(ent.c_str() + 1, &end, 10);
                // `*end` must be the terminator, so digits followed by other characters are
                // refused. Zero is refused too, which also covers "&#x;", where there are no
                // digits to convert.
                if (!end || *end || cp == 0 || cp > 0x10FFFF) return false;
                appendUtf8(out, uint32_t(cp));
            } else {
                return false;
            }
        }
        return true;
    }

    // Encodes one code point in one to four bytes; the caller has capped it at 0x10FFFF, which
    // fits in four. Example: 0x3042 takes the three-byte branch and gives E3 81 82.
    static void appendUtf8(std::string& out, uint32_t cp) {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    // Text made up entirely of blanks gives an empty string, which the number elements then
    // reject.
    static std::string trim(const std::string& t) {
        size_t b = t.find_first_not_of(" \t\r\n"), e = t.find_last_not_of(" \t\r\n");
        return b == std::string::npos ? std::string() : t.substr(b, e - b + 1);
    }

    // Appends the decoded bytes to `out`. Each character adds six bits to `acc`, and a byte is
    // taken off the top once eight are waiting. "TWE=" has the values 19, 22 and 4: after two
    // there are 12 bits, giving 'M' with 4 left over; the third makes 10, giving 'a', and the last
    // 2 bits are dropped.
    static bool base64(const std::string& in, std::string& out) {
        uint32_t acc = 0;
        int bits = 0;
        for (char c : in) {
            int v;
            if (c >= 'A' && c <= 'Z')
                v = c - 'A';
            else if (c >= 'a' && c <= 'z')
                v = c - 'a' + 26;
            else if (c >= '0' && c <= '9')
                v = c - '0' + 52;
            else if (c == '+')
                v = 62;
            else if (c == '/')
                v = 63;
            else if (c == '=' || c == ' ' || c == '\t' || c == '\r' || c == '\n')
                continue;
            else
                return false;
            // Bits already used are shifted out of the top; unsigned overflow is well defined and
            // the 0xFF mask below ignores them.
            acc = (acc << 6) | uint32_t(v);
            bits += 6;
            if (bits >= 8) {
                bits -= 8;
                out += char((acc >> bits) & 0xFF);
            }
        }
        return true;
    }

    // Reads one element and everything under it. On failure it returns null after freeing what it
    // had built, so callers only free their own partial node.
    Node* value(int depth) {
        // The root is at depth 0, so 257 nested levels are accepted. The limit also bounds the
        // recursion of ~Node() and write() on a tree that was read from text.
        if (depth > kMaxDepth) return nullptr;
        std::string name;
        bool empty = false;
        if (!readOpen(name, empty)) return nullptr;
        if (name == "true" || name == "false") {
            // <true/> and <true></true> are both accepted.
            if (!empty && !closeTag(name)) return nullptr;
            Node* n = make(PLIST_BOOLEAN);
            n->flag = name == "true";
            return n;
        }
        if (name == "dict" || name == "array") {
            const bool dict = name == "dict";
            Node* n = make(dict ? PLIST_DICT : PLIST_ARRAY);
            if (empty) return n;
            for (;;) {
                skipSpace();
                // Any end tag stops the loop; closeTag() below checks that it is the right one. At
                // the end of the input this test fails, but the read that follows fails as well,
                // so the loop still ends.
                if (startsWith("</")) break;
                std::string key;
                if (dict) {
                    std::string kname;
                    bool kempty = false;
                    // An empty <key/> is allowed and stands for the empty key.
                    if (!readOpen(kname, kempty) || kname != "key" ||
                        (!kempty && !text("key", key))) {
                        delete n;
                        return nullptr;
                    }
                }
                Node* child = value(depth + 1);
                if (!child) {
                    delete n;
                    return nullptr;
                }
                if (dict) {
                    // A repeated key keeps its last value, as a dictionary would.
                    bool replaced = false;
                    // The new value takes the old one's place, so the key keeps its original
                    // position in the order. Keys are unique in `items`, so one entry matches at
                    // most.
                    for (auto& [k, v] : n->items)
                        if (k == key) {
                            delete v;
                            v = child;
                            replaced = true;
                        }
                    if (!replaced) n->items.emplace_back(std::move(key), child);
                } else {
                    n->items.emplace_back(std::string(), child);
                }
            }
            if (!closeTag(name)) {
                delete n;
                return nullptr;
            }
            return n;
        }
        // From here on the element holds plain text. An empty form such as <string/> leaves `body`
        // empty, which is valid for strings and data but not for numbers or dates.
        std::string body;
        if (!empty && !text(name, body)) return nullptr;
        if (name == "string") {
            Node* n = make(PLIST_STRING);
            n->text = std::move(body);
            return n;
        }
        if (name == "integer") {
            std::string t = trim(body);
            if (t.empty()) return nullptr;
            char* end = nullptr;
            // strtoll() and strtoull() set errno on overflow but do not clear it on success, so an
            // old error would otherwise be taken for one here.
            errno = 0;
            // Negative numbers are stored as their two's complement bits: "-5" becomes
            // 18446744073709551611, and write() casts back to signed to print -5.
            uint64_t v = t[0] == '-' ? uint64_t(std::strtoll(t.c_str(), &end, 10))
                                     : uint64_t(std::strtoull(t.c_str(), &end, 10));
            if (errno || !end || *end) return nullptr;
            Node* n = make(PLIST_UINT);
            n->number = v;
            return n;
        }
        if (name == "real") {
            std::string t = trim(body);
            char* end = nullptr;
            double v = std::strtod(t.c_str(), &end);
            // The empty test matters: with no text strtod() returns 0 and leaves `end` on the
            // terminator, which would pass for success.
            if (t.empty() || !end || *end) return nullptr;
            Node* n = make(PLIST_REAL);
            n->real = v;
            return n;
        }
        if (name == "data") {
            Node* n = make(PLIST_DATA);
            if (!base64(body, n->text)) {
                delete n;
                return nullptr;
            }
            return n;
        }
        if (name == "date") {
            // ISO 8601 in UTC, seconds since 2001-01-01 as the format counts them.
            std::tm tm{};
            std::string t = trim(body);
            if (std::sscanf(t.c_str(), "%d-%d-%dT%d:%d:%dZ", &tm.tm_year, &tm.tm_mon, &tm.tm_mday,
                            &tm.tm_hour, &tm.tm_min, &tm.tm_sec) != 6)
                return nullptr;
            // `tm` counts years from 1900 and months from 0. For 2001-01-02T00:00:00Z the fields
            // become 101 and 0, and the stored value is 86400, one day. timegm() reads them as
            // UTC, whatever the local time zone.
            tm.tm_year -= 1900;
            tm.tm_mon -= 1;
            Node* n = make(PLIST_DATE);
            n->sec = int32_t(timegm(&tm) - 978307200);
            return n;
        }
        return nullptr;
    }

    std::string s_;
    size_t i_ = 0;
};

// Appends to `out`. Quotes need no escaping because the text goes between tags, not into
// attributes.
void escape(const std::string& in, std::string& out) {
    for (char c : in) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
}

// Appends `n` and its children to `out`, indented by one tab per level. Each branch ends its
// output with a newline, so the pieces join without separators.
void write(const Node* n, int depth, std::string& out) {
    std::string pad(size_t(depth), '\t');
    char buf[64];
    switch (n->type) {
        case PLIST_DICT:
        case PLIST_ARRAY: {
            const bool dict = n->type == PLIST_DICT;
            const char* tag = dict ? "dict" : "array";
            if (n->items.empty()) {
                out += pad + "<" + tag + "/>\n";
                return;
            }
            out += pad + "<" + tag + ">\n";
            for (auto& [k, v] : n->items) {
                if (dict) {
                    // Keys are indented one level deeper than the dict tag, in line with their
                    // values, which are written at depth + 1.
                    out += pad + "\t<key>";
                    escape(k, out);
                    out += "</key>\n";
                }
                write(v, depth + 1, out);
            }
            out += pad + "</" + tag + ">\n";
            return;
        }
        case PLIST_STRING:
            out += pad + "<string>";
            escape(n->text, out);
            out += "</string>\n";
            return;
        case PLIST_UINT:
            std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(int64_t(n->number)));
            out += pad + "<integer>" + buf + "</integer>\n";
            return;
        case PLIST_REAL:
            // 17 significant digits are enough for a finite double to read back as the same value;
            // 0.1 comes out as 0.10000000000000001.
            std::snprintf(buf, sizeof buf, "%.17g", n->real);
            out += pad + "<real>" + buf + "</real>\n";
            return;
        case PLIST_BOOLEAN:
            out += pad + (n->flag ? "<true/>\n" : "<false/>\n");
            return;
        default:
            out += pad + "<string></string>\n";
    }
}

// Uses malloc() so that C callers can release the result with free(). Null when memory runs out.
char* copyOut(const std::string& s) {
    char* p = static_cast<char*>(std::malloc(s.size() + 1));
    if (p) std::memcpy(p, s.c_str(), s.size() + 1);
    return p;
}

// Position in a dict, held as an index and not a vector iterator, so it stays usable when an
// insertion reallocates `items`. Entries appended during a walk are still reached.
struct Iter {
    size_t next = 0;
};

}  // namespace

extern "C" {

plist_t plist_new_dict(void) {
    return make(PLIST_DICT);
}
plist_t plist_new_array(void) {
    return make(PLIST_ARRAY);
}
plist_t plist_new_string(const char* val) {
    Node* n = make(PLIST_STRING);
    // A null pointer gives an empty string; std::string must not be assigned from null.
    n->text = val ? val : "";
    return n;
}
plist_t plist_new_uint(uint64_t val) {
    Node* n = make(PLIST_UINT);
    n->number = val;
    return n;
}
plist_t plist_new_real(double val) {
    Node* n = make(PLIST_REAL);
    n->real = val;
    return n;
}
plist_t plist_new_bool(uint8_t val) {
    Node* n = make(PLIST_BOOLEAN);
    n->flag = val != 0;
    return n;
}
// Frees the whole subtree; null does nothing. Pointers previously obtained from the tree become
// invalid.
void plist_free(plist_t node) {
    delete as(node);
}

plist_type plist_get_node_type(plist_t node) {
    return node ? as(node)->type : PLIST_NONE;
}
// This getter and those below leave the output untouched when the node is null or of another type,
// so callers should set a default first.
void plist_get_bool_val(plist_t node, uint8_t* val) {
    if (node && as(node)->type == PLIST_BOOLEAN) *val = as(node)->flag ? 1 : 0;
}
void plist_get_uint_val(plist_t node, uint64_t* val) {
    if (node && as(node)->type == PLIST_UINT) *val = as(node)->number;
}
void plist_get_uid_val(plist_t node, uint64_t* val) {
    if (node && as(node)->type == PLIST_UID) *val = as(node)->number;
}
void plist_get_real_val(plist_t node, double* val) {
    if (node && as(node)->type == PLIST_REAL) *val = as(node)->real;
}
void plist_get_date_val(plist_t node, int32_t* sec, int32_t* usec) {
    if (node && as(node)->type == PLIST_DATE) {
        *sec = as(node)->sec;
        *usec = as(node)->usec;
    }
}
// The pointer refers to the node's own storage: don't free it, and don't use it after the node is
// freed. `length` is optional, counts bytes and not characters, and is not written on a mismatch.
const char* plist_get_string_ptr(plist_t node, uint64_t* length) {
    if (!node || as(node)->type != PLIST_STRING) return nullptr;
    if (length) *length = as(node)->text.size();
    return as(node)->text.c_str();
}
// Same lifetime as the string getter. The bytes may include zeros, so the length is needed to know
// where they end.
const char* plist_get_data_ptr(plist_t node, uint64_t* length) {
    if (!node || as(node)->type != PLIST_DATA) return nullptr;
    if (length) *length = as(node)->text.size();
    return as(node)->text.data();
}

uint32_t plist_array_get_size(plist_t node) {
    return node && as(node)->type == PLIST_ARRAY ? uint32_t(as(node)->items.size()) : 0;
}
// The item is borrowed and still belongs to the array.
plist_t plist_array_get_item(plist_t node, uint32_t n) {
    if (!node || as(node)->type != PLIST_ARRAY || n >= as(node)->items.size()) return nullptr;
    return as(node)->items[n].second;
}
// The array takes ownership. When a check fails nothing is stored and the item stays with the
// caller.
void plist_array_append_item(plist_t node, plist_t item) {
    if (node && item && as(node)->type == PLIST_ARRAY)
        as(node)->items.emplace_back(std::string(), as(item));
}

// `*iter` stays null for anything but a dict, and plist_dict_next_item() treats a null iterator as
// having no entries.
void plist_dict_new_iter(plist_t node, plist_dict_iter* iter) {
    if (!iter) return;
    *iter = nullptr;
    if (!node || as(node)->type != PLIST_DICT) return;
    // malloc() with placement new lets the caller release the iterator with free(); Iter has no
    // destructor work to lose.
    void* mem = std::malloc(sizeof(Iter));
    if (mem) *iter = new (mem) Iter;
}
void plist_dict_next_item(plist_t node, plist_dict_iter iter, char** key, plist_t* val) {
    // Both outputs are cleared first, so a null value marks the end of the walk.
    if (key) *key = nullptr;
    if (val) *val = nullptr;
    if (!node || !iter || as(node)->type != PLIST_DICT) return;
    auto* it = static_cast<Iter*>(iter);
    auto& items = as(node)->items;
    if (it->next >= items.size()) return;
    auto& [k, v] = items[it->next++];
    // The key is a fresh copy for the caller to free on each step, made only if asked for; the
    // value is borrowed from the dict.
    if (key) *key = copyOut(k);
    if (val) *val = v;
}
// Takes ownership of `item` unless an argument is refused. An existing key keeps its place, and
// its old value is freed, so pointers to that value become invalid.
void plist_dict_set_item(plist_t node, const char* key, plist_t item) {
    if (!node || !key || !item || as(node)->type != PLIST_DICT) return;
    for (auto& [k, v] : as(node)->items)
        if (k == key) {
            delete v;
            v = as(item);
            return;
        }
    as(node)->items.emplace_back(key, as(item));
}

// Reader copies the text, so the buffer may be released once this returns. `*plist` is null after
// a failed parse.
void plist_from_xml(const char* xml, uint32_t length, plist_t* plist) {
    if (!plist) return;
    *plist = xml ? Reader(xml, length).document() : nullptr;
}
void plist_from_bin(const char*, uint32_t, plist_t* plist) {
    if (plist) *plist = nullptr;
}
void plist_from_memory(const char* data, uint32_t length, plist_t* plist) {
    if (!plist) return;
    *plist = nullptr;
    // The length test comes first so that memcmp() doesn't read past a short buffer. Input without
    // the binary marker is handled as XML.
    if (!data || (length >= 6 && std::memcmp(data, "bplist", 6) == 0)) return;
    plist_from_xml(data, length, plist);
}
void plist_to_xml(plist_t plist, char** xml, uint32_t* length) {
    if (!xml) return;
    *xml = nullptr;
    // Outputs are reset before the null check, so a caller sees null and 0, not stale values, when
    // there is nothing to write.
    if (length) *length = 0;
    if (!plist) return;
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    // Depth 0 puts the root element at the left margin, level with the <plist> tag.
    write(as(plist), 0, out);
    out += "</plist>\n";
    *xml = copyOut(out);
    // The length leaves out the terminating zero and stays 0 if the copy could not be allocated.
    if (length && *xml) *length = uint32_t(out.size());
}
void plist_to_xml_free(char* xml) {
    std::free(xml);
}

}  // extern "C"
