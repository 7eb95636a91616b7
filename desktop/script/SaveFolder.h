#pragma once
// --fresh-save: emptying a save folder of what the game keeps there.
#include <string>

namespace playscript {

/// Removes the settings file and its temporary and set-aside copies ("settings.plist*" and
/// ".settings.plist.tmp-*", plain files only) from `dir`. Anything else in the folder is left alone and named in `kept`
/// (comma-separated). A missing folder is already empty. False with `error` when `dir` is not a
/// folder or a file cannot be removed.
bool emptySaveFolder(const std::string& dir, std::string& kept, std::string& error);

}  // namespace playscript
