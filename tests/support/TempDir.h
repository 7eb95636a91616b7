#pragma once
// Temporary folders for tests: made fresh under the system's temp folder, removed with all they
// hold. No shell is involved, so a path with quotes or spaces is no trouble.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

/// A new, empty folder whose name starts with `prefix` ("purrel-stage"); "" when none can be made.
inline std::string makeTempDir(const std::string& prefix) {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    const char* made = ::mkdtemp(tmpl.data());
    return made ? std::string(made) : std::string();
}

/// Removes `dir` and everything under it; quiet when it is already gone or empty.
inline void removeTree(const std::string& dir) {
    if (dir.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace testsupport
