/*
 * Turns resource paths relative to a root directory into full paths and reads files whole, up to a
 * size limit. Each lookup first cleans the path as text, then joins it to the root and checks that
 * it exists. Failures come back as an empty string or nullopt.
 */
#include "engine/Resources.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "engine/Log.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// Lexically cleans a relative resource path. Empty when it is absolute, holds a NUL byte or
// climbs above the root with "..".
std::string cleanRelative(const std::string& relative) {
    if (relative.empty() || relative.find('\0') != std::string::npos) return {};
    if (relative.front() == '/') return {};
    std::vector<std::string> parts;
    size_t start = 0;
    // The last pass sets start to size() + 1, which ends the loop. For example "a//b/./../c"
    // collects a and b, drops b at the "..", then adds c, giving "a/c".
    while (start <= relative.size()) {
        size_t slash = relative.find('/', start);
        if (slash == std::string::npos) slash = relative.size();
        std::string part = relative.substr(start, slash - start);
        start = slash + 1;
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            if (parts.empty()) return {};  // would leave the root
            parts.pop_back();
            continue;
        }
        parts.push_back(std::move(part));
    }
    std::string out;
    for (auto& p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    // A path such as "." or "a/.." also ends up empty, so callers treat the root itself like a
    // refused path.
    return out;
}

}  // namespace

Resources& Resources::instance() {
    static Resources r;
    return r;
}

void Resources::setRoot(const std::string& dir) {
    std::error_code ec;
    // Made absolute now, so that a later change of working directory does not move the root. An
    // empty dir means the current directory.
    fs::path p = fs::absolute(dir.empty() ? fs::path(".") : fs::path(dir), ec);
    root_ = ec ? dir : p.lexically_normal().string();
    while (root_.size() > 1 && root_.back() == '/') root_.pop_back();
}

std::string Resources::fullPath(const std::string& relative) const {
    std::string clean = cleanRelative(relative);
    if (clean.empty()) return {};
    std::error_code ec;
    fs::path root = fs::absolute(fs::path(root_), ec);
    if (ec) return {};
    fs::path full = root / clean;
    if (!fs::exists(full, ec) || ec) return {};
    return full.lexically_normal().string();
}

std::optional<std::string> Resources::read(const std::string& relative, size_t maxBytes) const {
    std::string path = fullPath(relative);
    if (path.empty()) return std::nullopt;
    std::error_code ec;
    // fullPath also accepts directories; they are turned away here.
    if (!fs::is_regular_file(path, ec)) return std::nullopt;
    auto size = fs::file_size(path, ec);
    if (ec) return std::nullopt;
    if (size > maxBytes) {
        ENGINE_WARN("Resources: %s is %llu bytes, more than the %zu allowed", relative.c_str(),
                    static_cast<unsigned long long>(size), maxBytes);
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string data;
    data.resize(size_t(size));
    in.read(data.data(), std::streamsize(size));
    // A file that shrank after it was measured delivers fewer bytes; cutting to gcount() keeps the
    // zero padding from resize() out of the result.
    data.resize(size_t(in.gcount()));
    // The file may have grown since it was measured: read no more than allowed.
    if (in.peek() != std::char_traits<char>::eof()) {
        ENGINE_WARN("Resources: %s grew while being read; refused", relative.c_str());
        return std::nullopt;
    }
    return data;
}

}  // namespace engine
