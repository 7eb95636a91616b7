/*
 * Finds the resource folder by testing candidates in a fixed order, stopping at the first that is
 * a directory. An explicit setting ends the search whether it hits or misses; the places derived
 * from programDir fall through and collect in `tried`, which the final message prints.
 */
#include "ResourceRoot.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

std::string absoluteOf(const fs::path& p) {
    std::error_code ec;
    fs::path a = fs::absolute(p, ec);
    // Where absolute() fails, the path as given is used. Normalising is purely textual:
    // /opt/bin/../share/purrel becomes /opt/share/purrel.
    return (ec ? p : a).lexically_normal().string();
}

}  // namespace

std::string findResourceRoot(const ResourceSearch& where, const std::string& dataFromBin,
                             std::string& error) {
    if (!where.option.empty()) {
        if (isFolder(where.option)) return absoluteOf(where.option);
        error = "no resource tree at " + where.option + " (given by --resources)";
        return "";
    }
    if (!where.environment.empty()) {
        if (isFolder(where.environment)) return absoluteOf(where.environment);
        error = "no resource tree at " + where.environment + " (given by PURREL_RESOURCES)";
        return "";
    }
    std::string tried;
    if (!where.programDir.empty()) {
        fs::path bin(where.programDir);
        // parent_path() drops the last component, so programDir must have no trailing slash, or
        // this would stay in the same folder.
        fs::path buildTree = bin.parent_path();
        std::error_code ec;
        if (fs::is_regular_file(buildTree / "CMakeCache.txt", ec)) {
            if (isFolder(buildTree / "resources")) return absoluteOf(buildTree / "resources");
            tried += absoluteOf(buildTree / "resources") + ", ";
        }
        fs::path installed = bin / dataFromBin;
        if (isFolder(installed)) return absoluteOf(installed);
        tried += absoluteOf(installed);
    } else {
        tried = "(the program's own folder is unknown)";
    }
    error = "no resource tree found (looked in " + tried +
            "); pass --resources DIR or set PURREL_RESOURCES";
    return "";
}
