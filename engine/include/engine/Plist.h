#pragma once
// Property lists (XML or binary) read through libplist into a small value tree.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class PlistValue {
  public:
    enum class Type { None, Dict, Array, String, Integer, Real, Bool };
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;

    PlistValue() = default;
    static PlistValue makeString(std::string s);
    static PlistValue makeInteger(int64_t i);
    static PlistValue makeReal(double d);
    static PlistValue makeBool(bool b);
    static PlistValue makeDict(Dict d = {});
    static PlistValue makeArray(Array a = {});

    Type type() const { return type_; }
    bool isDict() const { return type_ == Type::Dict; }
    bool isArray() const { return type_ == Type::Array; }
    /// Member of a dict, or a None value.
    const PlistValue& operator[](const std::string& key) const;
    /// Element of an array, or a None value.
    const PlistValue& operator[](size_t i) const;
    bool has(const std::string& key) const;
    const Dict& dict() const;
    const Array& array() const;
    Dict& dict();
    Array& array();
    size_t size() const;
    /// Conversions are lenient: strings holding numbers convert, others give the fallback.
    std::string asString(const std::string& fallback = "") const;
    int64_t asInteger(int64_t fallback = 0) const;
    double asReal(double fallback = 0) const;
    bool asBool(bool fallback = false) const;

    /// Parses XML or binary plist bytes; nothing on malformed input.
    static std::optional<PlistValue> parse(const std::string& bytes);
    /// Reads a resource file (Resources) and parses it.
    static std::optional<PlistValue> load(const std::string& relativePath);
    /// The same, parsed once and shared while the file holds the same bytes (ParsedFiles): for
    /// the lists that every build of a screen reads (atlases, hint texts). Null on failure.
    static std::shared_ptr<const PlistValue> loadShared(const std::string& relativePath);
    /// Serialises as an XML plist.
    std::string toXml() const;

  private:
    Type type_ = Type::None;
    std::string s_;
    int64_t i_ = 0;
    double d_ = 0;
    bool b_ = false;
    std::shared_ptr<Dict> dict_;
    std::shared_ptr<Array> array_;
};

/// Parses "{x,y}" and "{{x,y},{w,h}}" strings as atlases write them. False on malformed text.
bool parsePlistPoint(const std::string& s, float& x, float& y);
bool parsePlistRect(const std::string& s, float& x, float& y, float& w, float& h);

}  // namespace engine
