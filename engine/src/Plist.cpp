/*
 * Turns property lists, XML or binary, into trees of PlistValue and back into XML, and reads the
 * brace notation for points and rectangles. parse checks the raw bytes first, because the
 * library's reader recurses and asserts on some input; then the library builds its own tree, and
 * convert copies that into PlistValue. load and loadShared fetch the bytes through Resources and
 * end in the same parse. Lookups on a wrong kind or a missing entry give a shared None value, and
 * the scalar getters then give the caller's fallback. Copies of a value share their container
 * until one of them is opened for writing.
 */
#include "engine/Plist.h"

#include <plist/plist.h>

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/Log.h"
#include "engine/Resources.h"

namespace engine {

namespace {

// One static object, so that the lookups can return a reference that stays valid. It also lets
// lookups be chained: a missing key gives None, and indexing None gives None again.
const PlistValue& noneValue() {
    static const PlistValue none;
    return none;
}

// Deepest nesting we accept; real property lists are a handful of levels deep.
constexpr int kMaxDepth = 128;
// The parser takes a 32-bit length; anything near that is not a property list of ours anyway.
constexpr size_t kMaxBytes = 256u << 20;

// plist_free releases a node together with its children, so only the root of a tree belongs in a
// holder.
struct PlistFree {
    void operator()(plist_t p) const {
        if (p) plist_free(p);
    }
};
using PlistHolder = std::unique_ptr<void, PlistFree>;

// Rough pre-check of XML nesting so that a hostile file cannot drive the parser's recursion
// arbitrarily deep. Counts <dict>/<array> openings against their closings; anything else that
// looks like a container (in a comment, say) only makes the count stricter.
bool xmlNestingWithinLimit(const std::string& s) {
    int depth = 0;
    for (size_t i = s.find('<'); i != std::string::npos && i + 1 < s.size();
         i = s.find('<', i + 1)) {
        const bool closing = s[i + 1] == '/';
        // The loop condition keeps i + 1 inside the string, so name is at most s.size(), the last
        // position that compare accepts without throwing.
        const size_t name = i + (closing ? 2 : 1);
        if (s.compare(name, 4, "dict") != 0 && s.compare(name, 5, "array") != 0) continue;
        if (closing) {
            // The count stops at zero, so surplus closings cannot be saved up to offset later
            // openings.
            if (depth > 0) --depth;
            continue;
        }
        size_t close = s.find('>', i);
        if (close == std::string::npos) return true;  // unterminated: the parser rejects it
        if (s[close - 1] == '/') continue;            // <dict/> opens nothing
        // Depth 128 still passes; the opening that would make it 129 is refused.
        if (++depth > kMaxDepth) return false;
    }
    return true;
}

// A NUL byte, raw or as a character reference, would end up inside a string or key, on which
// the reader asserts. No property list of ours holds one.
bool xmlFreeOfNul(const std::string& s) {
    if (s.find('\0') != std::string::npos) return false;
    for (size_t i = s.find("&#"); i != std::string::npos; i = s.find("&#", i + 2)) {
        size_t j = i + 2;
        const bool hex = j < s.size() && (s[j] == 'x' || s[j] == 'X');
        if (hex) ++j;
        size_t digits = j;
        while (j < s.size() && s[j] == '0') ++j;
        // Only zeros before the ';' (or before anything that is not a digit): a NUL.
        const bool moreDigits =
            j < s.size() && (hex ? std::isxdigit(uint8_t(s[j])) : std::isdigit(uint8_t(s[j])));
        // For "&#x00;" the zeros are skipped and ';' follows, so it is refused. For "&#x0A;" the
        // 'A' is a further hex digit, and for "&#10;" no zero leads, so both pass.
        if (j > digits && !moreDigits) return false;
    }
    return true;
}

// The same for binary property lists, whose reader recurses once per level too: walks the
// object graph (without recursion) and refuses one that is malformed, holds a cycle or nests
// deeper than we accept.
bool binaryStructureSound(const std::string& s) {
    const size_t n = s.size();
    // The smallest possible file has the 8-byte header and the 32-byte trailer. The trailer holds
    // the widths of offsets and references, the object count, the top object and the position of
    // the offset table.
    if (n < 8 + 32) return false;
    // Reads a big-endian number and checks no bounds itself: each caller must first know that pos
    // + width lies inside the data.
    auto be = [&](size_t pos, size_t width) -> uint64_t {
        uint64_t v = 0;
        for (size_t k = 0; k < width; ++k) v = (v << 8) | uint8_t(s[pos + k]);
        return v;
    };
    const size_t t = n - 32;
    const size_t offSize = uint8_t(s[t + 6]), refSize = uint8_t(s[t + 7]);
    const uint64_t count = be(t + 8, 8), top = be(t + 16, 8), table = be(t + 24, 8);
    if (offSize < 1 || offSize > 8 || refSize < 1 || refSize > 8) return false;
    if (count == 0 || top >= count || table < 8 || table > t) return false;
    // Dividing avoids the overflow that count * offSize could have. It also ties count to the
    // file's size before the vectors below are allocated from it.
    if (count > (t - table) / offSize) return false;
    auto offsetOf = [&](uint64_t obj, size_t& out) {
        // Objects lie between the header and the offset table, so an offset outside that span is
        // refused.
        uint64_t o = be(size_t(table + obj * offSize), offSize);
        if (o < 8 || o >= table) return false;
        out = size_t(o);
        return true;
    };
    // Children of a container object: where its references start and how many there are.
    auto children = [&](uint64_t obj, size_t& refs, uint64_t& howMany) {
        size_t off;
        if (!offsetOf(obj, off)) return false;
        const uint8_t marker = uint8_t(s[off]);
        // The high half of the marker is the kind, the low half the item count; 0xF there means
        // that an integer object with the real count follows. The bytes AF 10 14 are an array: the
        // integer is 1 byte wide, items becomes 20 and the references start at off + 3.
        const uint8_t type = marker >> 4;
        howMany = 0;
        refs = off;
        const bool container = type == 0xA || type == 0xB || type == 0xC || type == 0xD;
        const bool text = type == 0x5 || type == 0x6;
        if (!container && !text) return true;  // other leaves are the reader's to check
        uint64_t items = marker & 0x0F;
        size_t p = off + 1;
        if (items == 0x0F) {
            if (p >= table) return false;
            const uint8_t intMarker = uint8_t(s[p]);
            if ((intMarker >> 4) != 0x1 || (intMarker & 0x0F) > 3) return false;
            const size_t width = size_t(1) << (intMarker & 0x0F);
            if (p + 1 + width > table) return false;
            items = be(p + 1, width);
            p += 1 + width;
        }
        if (text) {
            // The reader asserts on strings with a NUL in them (a crash, not an error).
            const size_t unit = type == 0x6 ? 2 : 1;
            // Checked by division against the room before the offset table, so the loop below
            // cannot read past it.
            if (items > (table - p) / unit) return false;
            for (size_t k = 0; k < size_t(items); ++k) {
                // In two-byte text only a pair of zero bytes is a NUL; 00 41 is the letter A and
                // passes.
                bool nul = unit == 1 ? s[p + k] == 0 : (s[p + 2 * k] == 0 && s[p + 2 * k + 1] == 0);
                if (nul) return false;
            }
            return true;
        }
        const uint64_t total = type == 0xD ? items * 2 : items;
        // A dictionary has a key and a value reference per item, hence the doubling. The limit on
        // items itself catches counts so large that the doubling would wrap round to a small
        // total.
        if (items > (uint64_t(1) << 40) || total > (table - p) / refSize) return false;
        refs = p;
        howMany = total;
        return true;
    };
    // Open means that the object is on the stack now, so meeting it again is a cycle. Done means
    // that it is fully walked, and meeting it again is ordinary sharing.
    enum : uint8_t { Unseen, Open, Done };
    std::vector<uint8_t> state(size_t(count), Unseen);
    // The longest chain of objects found below each object, 0 for a leaf. It is final once the
    // object is Done.
    std::vector<uint16_t> height(size_t(count), 0);
    struct Frame {
        uint64_t obj;
        size_t refs;
        uint64_t total, next;
    };
    std::vector<Frame> stack;
    auto open = [&](uint64_t obj) {
        Frame f{obj, 0, 0, 0};
        if (!children(obj, f.refs, f.total)) return false;
        state[size_t(obj)] = Open;
        stack.push_back(f);
        return stack.size() <= size_t(kMaxDepth);
    };
    if (!open(top)) return false;
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next == f.total) {
            state[size_t(f.obj)] = Done;
            const uint16_t h = uint16_t(height[size_t(f.obj)] + 1);
            stack.pop_back();
            if (!stack.empty()) {
                uint16_t& ph = height[size_t(stack.back().obj)];
                if (h > ph) ph = h;
            } else if (h > kMaxDepth) {
                return false;
            }
            continue;
        }
        const uint64_t child = be(f.refs + size_t(f.next) * refSize, refSize);
        // Advance before open is called: its push_back may move the stack, after which f must not
        // be used.
        ++f.next;
        if (child >= count) return false;
        switch (state[size_t(child)]) {
            case Open:
                return false;  // a container inside itself
            case Done: {
                uint16_t& ph = height[size_t(f.obj)];
                if (height[size_t(child)] + 1 > ph) ph = uint16_t(height[size_t(child)] + 1);
                // A shared object is not walked again; its stored height is added to the current
                // level instead. With f on level 100 and a finished child of height 29, ph becomes
                // 30, and 130 is over the limit of 129. A child of height 28 passes.
                if (ph + stack.size() > size_t(kMaxDepth) + 1) return false;
                break;
            }
            default:
                if (!open(child)) return false;
        }
    }
    return true;
}

// The reader keeps integers as 64 bits plus a sign flag that it does not hand out: a number
// above INT64_MAX (or one too long for 64 bits, which the reader saturates) would come out as a
// negative one. Written back out it shows which it was; such numbers saturate at INT64_MAX.
int64_t integerValue(plist_t node, uint64_t bits) {
    const auto v = static_cast<int64_t>(bits);
    if (v >= 0) return v;
    char* xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(node, &xml, &len);
    // With all 64 bits set the number is either -1 or 18446744073709551615. Text that starts with
    // a minus gives -1, otherwise INT64_MAX is returned. If no text could be made, the bits are
    // taken as they are.
    const bool negative =
        !xml || std::string_view(xml, len).find("<integer>-") != std::string_view::npos;
    if (xml) plist_to_xml_free(xml);
    return negative ? v : INT64_MAX;
}

// Copies the library's tree recursively; one child that fails makes the whole result fail. The
// nodes stay owned by that tree, but the keys and the iterator handed out for a dictionary must be
// freed here.
std::optional<PlistValue> convert(plist_t node, int depth) {
    if (!node || depth > kMaxDepth) return std::nullopt;
    switch (plist_get_node_type(node)) {
        case PLIST_DICT: {
            PlistValue::Dict d;
            plist_dict_iter it = nullptr;
            plist_dict_new_iter(node, &it);
            if (!it) return std::nullopt;
            bool ok = true;
            for (;;) {
                char* key = nullptr;
                plist_t val = nullptr;
                plist_dict_next_item(node, it, &key, &val);
                // A null value marks the end of the dictionary.
                if (!val) {
                    free(key);
                    break;
                }
                auto v = convert(val, depth + 1);
                if (!v || !key) {
                    free(key);
                    // Leaves the loop by a flag instead of returning, so that the iterator is
                    // still freed.
                    ok = false;
                    break;
                }
                d[key] = std::move(*v);
                free(key);
            }
            free(it);
            if (!ok) return std::nullopt;
            return PlistValue::makeDict(std::move(d));
        }
        case PLIST_ARRAY: {
            PlistValue::Array a;
            uint32_t n = plist_array_get_size(node);
            a.reserve(n);
            for (uint32_t i = 0; i < n; ++i) {
                auto v = convert(plist_array_get_item(node, i), depth + 1);
                if (!v) return std::nullopt;
                a.push_back(std::move(*v));
            }
            return PlistValue::makeArray(std::move(a));
        }
        case PLIST_STRING: {
            // By pointer and length: the copying getter asserts on strings holding a NUL byte.
            uint64_t len = 0;
            const char* p = plist_get_string_ptr(node, &len);
            return PlistValue::makeString(p ? std::string(p, size_t(len)) : std::string());
        }
        case PLIST_UINT: {
            uint64_t v = 0;
            plist_get_uint_val(node, &v);
            // Binary plists store negative integers as their two's complement.
            return PlistValue::makeInteger(integerValue(node, v));
        }
        case PLIST_UID: {
            uint64_t v = 0;
            plist_get_uid_val(node, &v);
            return PlistValue::makeInteger(static_cast<int64_t>(v));
        }
        case PLIST_REAL: {
            double v = 0;
            plist_get_real_val(node, &v);
            return PlistValue::makeReal(v);
        }
        case PLIST_BOOLEAN: {
            uint8_t v = 0;
            plist_get_bool_val(node, &v);
            return PlistValue::makeBool(v != 0);
        }
        case PLIST_DATE: {
            int32_t sec = 0, usec = 0;
            plist_get_date_val(node, &sec, &usec);
            // Seconds and microseconds become one number: 10 and 500000 give 10.5. PlistValue has
            // no date kind, so toXml writes it as a real.
            return PlistValue::makeReal(double(sec) + double(usec) / 1e6);
        }
        case PLIST_DATA: {
            uint64_t len = 0;
            const char* p = plist_get_data_ptr(node, &len);
            return PlistValue::makeString(p ? std::string(p, size_t(len)) : std::string());
        }
        default:
            // A node of another kind becomes None and does not fail the whole list.
            return PlistValue();
    }
}

// The caller owns the returned node. Setting or appending a child hands it over to its container,
// so only the root is to be freed.
plist_t toNode(const PlistValue& v) {
    switch (v.type()) {
        case PlistValue::Type::Dict: {
            plist_t d = plist_new_dict();
            for (auto& [k, child] : v.dict()) plist_dict_set_item(d, k.c_str(), toNode(child));
            return d;
        }
        case PlistValue::Type::Array: {
            plist_t a = plist_new_array();
            for (auto& child : v.array()) plist_array_append_item(a, toNode(child));
            return a;
        }
        case PlistValue::Type::String:
            return plist_new_string(v.asString().c_str());
        case PlistValue::Type::Integer:
            return plist_new_uint(static_cast<uint64_t>(v.asInteger()));
        case PlistValue::Type::Real:
            return plist_new_real(v.asReal());
        case PlistValue::Type::Bool:
            return plist_new_bool(v.asBool() ? 1 : 0);
        case PlistValue::Type::None:
            break;
    }
    // None has no counterpart in a property list; writing a string node keeps its key or array
    // position in the output.
    return plist_new_string("");
}

// Strict number parse of the whole string (surrounding spaces allowed).
bool parseNumber(const std::string& s, double& out) {
    const char* b = s.c_str();
    while (*b == ' ' || *b == '\t' || *b == '\n') ++b;
    if (!*b) return false;
    char* end = nullptr;
    errno = 0;
    double d = std::strtod(b, &end);
    // errno is cleared above because strtod sets it only on failure. The tests refuse text without
    // a number, values out of range, and "inf" or "nan". What follows must be blank: "12 " is
    // accepted, "12px" is not. out is written only on success.
    if (end == b || errno == ERANGE || !std::isfinite(d)) return false;
    while (*end == ' ' || *end == '\t' || *end == '\n') ++end;
    if (*end) return false;
    out = d;
    return true;
}

}  // namespace

PlistValue PlistValue::makeString(std::string s) {
    PlistValue v;
    v.type_ = Type::String;
    v.s_ = std::move(s);
    return v;
}
PlistValue PlistValue::makeInteger(int64_t i) {
    PlistValue v;
    v.type_ = Type::Integer;
    v.i_ = i;
    return v;
}
PlistValue PlistValue::makeReal(double d) {
    PlistValue v;
    v.type_ = Type::Real;
    v.d_ = d;
    return v;
}
PlistValue PlistValue::makeBool(bool b) {
    PlistValue v;
    v.type_ = Type::Bool;
    v.b_ = b;
    return v;
}
PlistValue PlistValue::makeDict(Dict d) {
    PlistValue v;
    v.type_ = Type::Dict;
    // Held by shared pointer, so copying a PlistValue copies the pointer and not the entries.
    v.dict_ = std::make_shared<Dict>(std::move(d));
    return v;
}
PlistValue PlistValue::makeArray(Array a) {
    PlistValue v;
    v.type_ = Type::Array;
    v.array_ = std::make_shared<Array>(std::move(a));
    return v;
}

// The reference points into the container, so it must not be kept beyond a change to that entry or
// the end of the container.
const PlistValue& PlistValue::operator[](const std::string& key) const {
    if (type_ != Type::Dict || !dict_) return noneValue();
    auto it = dict_->find(key);
    return it == dict_->end() ? noneValue() : it->second;
}

const PlistValue& PlistValue::operator[](size_t i) const {
    if (type_ != Type::Array || !array_ || i >= array_->size()) return noneValue();
    return (*array_)[i];
}

bool PlistValue::has(const std::string& key) const {
    return type_ == Type::Dict && dict_ && dict_->count(key) != 0;
}

const PlistValue::Dict& PlistValue::dict() const {
    static const Dict empty;
    return type_ == Type::Dict && dict_ ? *dict_ : empty;
}

const PlistValue::Array& PlistValue::array() const {
    static const Array empty;
    return type_ == Type::Array && array_ ? *array_ : empty;
}

// Mutable access turns the value into a container of that kind (an empty one when it was
// something else) and unshares it from copies first.
PlistValue::Dict& PlistValue::dict() {
    if (type_ != Type::Dict || !dict_) {
        *this = makeDict();
    } else if (dict_.use_count() > 1) {
        // Copies this level only: nested containers stay shared and are unshared when they are
        // opened for writing in turn. Fetch the reference again after copying the value, since an
        // older one would write into the container that both now share.
        dict_ = std::make_shared<Dict>(*dict_);
    }
    return *dict_;
}

PlistValue::Array& PlistValue::array() {
    if (type_ != Type::Array || !array_) {
        *this = makeArray();
    } else if (array_.use_count() > 1) {
        array_ = std::make_shared<Array>(*array_);
    }
    return *array_;
}

size_t PlistValue::size() const {
    if (type_ == Type::Dict && dict_) return dict_->size();
    if (type_ == Type::Array && array_) return array_->size();
    return 0;
}

std::string PlistValue::asString(const std::string& fallback) const {
    switch (type_) {
        case Type::String:
            return s_;
        case Type::Integer:
            return std::to_string(i_);
        case Type::Real: {
            char buf[64];
            // %g keeps six significant digits: 0.5 gives "0.5", 1234567 gives "1.23457e+06".
            std::snprintf(buf, sizeof buf, "%g", d_);
            return buf;
        }
        case Type::Bool:
            return b_ ? "true" : "false";
        default:
            return fallback;
    }
}

int64_t PlistValue::asInteger(int64_t fallback) const {
    switch (type_) {
        case Type::Integer:
            return i_;
        case Type::Real:
            // Casting a double outside the int64_t range is undefined, so values are cut off
            // slightly inside 2^63, about 9.22e18. The cast drops the fraction: 3.9 gives 3 and
            // -3.9 gives -3.
            if (!std::isfinite(d_) || d_ >= 9.2e18 || d_ <= -9.2e18) return fallback;
            return static_cast<int64_t>(d_);
        case Type::Bool:
            return b_ ? 1 : 0;
        case Type::String: {
            double d;
            if (!parseNumber(s_, d) || d >= 9.2e18 || d <= -9.2e18) return fallback;
            return static_cast<int64_t>(d);
        }
        default:
            return fallback;
    }
}

double PlistValue::asReal(double fallback) const {
    switch (type_) {
        case Type::Integer:
            return double(i_);
        case Type::Real:
            return d_;
        case Type::Bool:
            return b_ ? 1 : 0;
        case Type::String: {
            double d;
            return parseNumber(s_, d) ? d : fallback;
        }
        default:
            return fallback;
    }
}

bool PlistValue::asBool(bool fallback) const {
    switch (type_) {
        case Type::Bool:
            return b_;
        case Type::Integer:
            return i_ != 0;
        case Type::Real:
            return d_ != 0;
        case Type::String: {
            // Only these exact spellings count; other text must be a number, so "2" is true, "0.0"
            // is false and "True" gives the fallback.
            if (s_ == "true" || s_ == "YES" || s_ == "yes") return true;
            if (s_ == "false" || s_ == "NO" || s_ == "no") return false;
            double d;
            return parseNumber(s_, d) ? d != 0 : fallback;
        }
        default:
            return fallback;
    }
}

std::optional<PlistValue> PlistValue::parse(const std::string& bytes) {
    // The upper limit also keeps the casts of the size to 32 bits below from losing anything.
    if (bytes.size() < 8 || bytes.size() > kMaxBytes) return std::nullopt;
    plist_t root = nullptr;
    if (bytes.compare(0, 6, "bplist") == 0) {
        if (!binaryStructureSound(bytes)) return std::nullopt;
        plist_from_bin(bytes.data(), uint32_t(bytes.size()), &root);
    } else {
        // XML: skip a byte-order mark and white space, then it must open with a tag.
        size_t i = 0;
        if (bytes.compare(0, 3, "\xEF\xBB\xBF") == 0) i = 3;
        while (i < bytes.size() &&
               (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
            ++i;
        if (i >= bytes.size() || bytes[i] != '<') return std::nullopt;
        if (bytes.find("<plist") == std::string::npos) return std::nullopt;
        // Both checks have to run before the parser sees the bytes, as it would recurse or assert
        // while reading.
        if (!xmlNestingWithinLimit(bytes) || !xmlFreeOfNul(bytes)) return std::nullopt;
        plist_from_xml(bytes.data(), uint32_t(bytes.size()), &root);
    }
    // The holder frees the library's tree on return; convert has copied everything out by then.
    PlistHolder hold(root);
    if (!root) return std::nullopt;
    return convert(root, 0);
}

std::optional<PlistValue> PlistValue::load(const std::string& relativePath) {
    auto bytes = Resources::instance().read(relativePath);
    if (!bytes) {
        ENGINE_WARN("Plist: cannot read %s", relativePath.c_str());
        return std::nullopt;
    }
    auto v = parse(*bytes);
    if (!v) ENGINE_WARN("Plist: %s is not a readable property list", relativePath.c_str());
    return v;
}

// The file is read on each call, and its bytes go to the table together with the full path. The
// result is const because it may be shared; to change it, copy the value, and its first write
// makes a container of its own.
std::shared_ptr<const PlistValue> PlistValue::loadShared(const std::string& relativePath) {
    static ParsedFiles<PlistValue> lists;
    auto bytes = Resources::instance().read(relativePath);
    if (!bytes) {
        ENGINE_WARN("Plist: cannot read %s", relativePath.c_str());
        return nullptr;
    }
    auto list = lists.get(Resources::instance().fullPath(relativePath), *bytes, parse);
    if (!list) ENGINE_WARN("Plist: %s is not a readable property list", relativePath.c_str());
    return list;
}

std::string PlistValue::toXml() const {
    PlistHolder node(toNode(*this));
    char* xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(node.get(), &xml, &len);
    // The buffer belongs to the library, so the text is copied before it is freed.
    std::string out = xml ? std::string(xml, len) : std::string();
    if (xml) plist_to_xml_free(xml);
    return out;
}

namespace {

// Reads numbers separated by commas inside braces: "{1,2}" or "{{1,2},{3,4}}" flattened.
bool parseBraced(const std::string& s, float* out, int count, bool nested) {
    std::string t;
    for (char c : s)
        if (c != ' ' && c != '\t') t += c;
    // Expected shape, with N standing for a number.
    const char* shape = nested ? "{{N,N},{N,N}}" : "{N,N}";
    size_t pos = 0;
    int n = 0;
    for (const char* p = shape; *p; ++p) {
        // Walks the shape and the text side by side: N takes a number, other characters must match
        // exactly. For "{{0,2},{30,40}}" strtof stops at each comma or brace, and out receives 0,
        // 2, 30, 40.
        if (*p == 'N') {
            if (pos >= t.size()) return false;
            const char* b = t.c_str() + pos;
            char* end = nullptr;
            errno = 0;
            float v = std::strtof(b, &end);
            if (end == b || errno == ERANGE || !std::isfinite(v) || n >= count) return false;
            out[n++] = v;
            pos += size_t(end - b);
        } else {
            if (pos >= t.size() || t[pos] != *p) return false;
            ++pos;
        }
    }
    // Text after the last brace is refused, and count must equal the numbers in the shape: 2, or 4
    // when nested.
    return pos == t.size() && n == count;
}

}  // namespace

// parseBraced may fill part of its output before it fails, so it writes to a local array and x and
// y change only on success.
bool parsePlistPoint(const std::string& s, float& x, float& y) {
    float v[2];
    if (!parseBraced(s, v, 2, false)) return false;
    x = v[0];
    y = v[1];
    return true;
}

bool parsePlistRect(const std::string& s, float& x, float& y, float& w, float& h) {
    float v[4];
    if (!parseBraced(s, v, 4, true)) return false;
    x = v[0];
    y = v[1];
    w = v[2];
    h = v[3];
    return true;
}

}  // namespace engine
