#pragma once
// File lookup below one resource root. Game code names files by relative path
// ("ccbi/stage_comm_a.ccbi"); the front end sets the root (--resources, else the build's tree).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Resources {
  public:
    static Resources& instance();
    void setRoot(const std::string& dir);
    const std::string& root() const { return root_; }
    /// Absolute path of a relative resource path ("" when it does not exist or escapes the root
    /// through "..").
    std::string fullPath(const std::string& relative) const;
    bool exists(const std::string& relative) const { return !fullPath(relative).empty(); }
    /// Whole file, or nothing. Files above `maxBytes` are refused.
    std::optional<std::string> read(const std::string& relative, size_t maxBytes = 64u << 20) const;

  private:
    std::string root_ = ".";
};

/// The parsed form of resource files (layouts, property lists), kept a file so that a screen
/// built again does not parse its files anew. The file is still read every time (that is cheap
/// next to parsing) and its bytes compared, so a file that changed is parsed again.
template <class T>
class ParsedFiles {
  public:
    /// The parsed form of `bytes`, what the file at `path` holds now: the one kept from when it
    /// last held the same bytes, else made by `parse(bytes)` (a std::optional<T>) and kept. A
    /// failure (nothing from `parse`) is not kept.
    template <class Parse>
    std::shared_ptr<const T> get(const std::string& path, const std::string& bytes, Parse&& parse) {
        auto it = kept_.find(path);
        if (it != kept_.end() && it->second.bytes == bytes) return it->second.parsed;
        std::optional<T> made = parse(bytes);
        if (!made) {
            if (it != kept_.end()) kept_.erase(it);
            return nullptr;
        }
        auto shared = std::make_shared<const T>(std::move(*made));
        kept_[path] = Entry{bytes, shared};
        return shared;
    }
    void clear() { kept_.clear(); }
    size_t size() const { return kept_.size(); }

  private:
    struct Entry {
        std::string bytes;
        std::shared_ptr<const T> parsed;
    };
    std::map<std::string, Entry> kept_;
};

}  // namespace engine
