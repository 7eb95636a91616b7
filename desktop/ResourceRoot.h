#pragma once
// Where the resource tree is, so that one binary runs from its build folder, after an install
// under any prefix, and from an unpacked package.
#include <string>
#include <vector>

struct ResourceSearch {
    std::string option;       // --resources DIR ("" when not given)
    std::string environment;  // $PURREL_RESOURCES ("" when unset)
    std::string programDir;   // the folder the running binary is in ("" when unknown)
};

/// The first usable tree, in this order: the option, the environment variable, the build tree's
/// resources/ when the binary sits in a build folder (its parent holds CMakeCache.txt), then
/// the installed tree at `dataFromBin` (e.g. "../share/purrel") relative to the binary. An
/// option or variable that is given but is not a folder is an error rather than a reason to
/// look further. Returns the absolute tree, or "" with `error` naming every place tried.
std::string findResourceRoot(const ResourceSearch& where, const std::string& dataFromBin,
                             std::string& error);
