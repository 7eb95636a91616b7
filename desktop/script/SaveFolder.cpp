#include "script/SaveFolder.h"

#include <filesystem>

namespace fs = std::filesystem;

namespace playscript {

bool emptySaveFolder(const std::string& dir, std::string& kept, std::string& error) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) return true;
    if (!fs::is_directory(dir, ec)) {
        error = "the save folder " + dir + " is not a folder";
        return false;
    }
    // Only what the settings store writes: "settings.plist", its temporary file and the copies
    // it sets aside. A mistyped --save-dir must never cost anyone their files.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        bool ours = name.rfind("settings.plist", 0) == 0 || name.rfind(".settings.plist.tmp-", 0) == 0;
        if (ours && entry.is_regular_file(ec)) {
            fs::remove(entry.path(), ec);
            if (ec) {
                error = "cannot remove " + entry.path().string() + ": " + ec.message();
                return false;
            }
        } else {
            kept += (kept.empty() ? "" : ", ") + name;
        }
    }
    if (ec) {
        error = "cannot read the save folder " + dir + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace playscript
