#pragma once
// File lookup below one resource root. Game code names files by relative path
// ("ccbi/stage_comm_a.ccbi"); the front end sets the root (--resources, else the build's tree).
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

}  // namespace engine
