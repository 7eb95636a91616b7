/*
 * Keeps integer and boolean settings in memory and stores them as an XML property list in a save
 * directory. The shared instance reads its file on first access, while setSaveDirectory reads at
 * once. A file that turns out unreadable or corrupt is renamed aside, and if that fails flush
 * refuses to replace it. Setters change memory only; flush writes a temporary file, syncs it,
 * renames it over the old one and syncs the directory, so an interrupted save leaves the old or
 * the new file whole.
 */
#include "engine/Settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/Log.h"
#include "engine/Plist.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

constexpr const char* kFileName = "settings.plist";
// removeStaleTemps finds leftovers by this prefix, so the names flush creates must keep starting
// with it.
constexpr const char* kTempPrefix = ".settings.plist.tmp-";
// A save of ours is a few kilobytes; anything this large is not one, and is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = 4u << 20;

int syncDirectory(const char* dir) {
    int fd = ::open(dir, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return -1;
    int rc = ::fsync(fd);
    if (rc != 0 && errno == EINVAL) rc = 0;  // some file systems cannot sync directories
    // close() may change errno, which flush prints when the sync fails.
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return rc;
}

// write() may take fewer bytes than offered, so the loop carries on where it stopped: if 4096 of
// 5000 are taken, the next call offers the remaining 904. On false, errno holds the reason for
// flush to report.
bool writeAll(const SettingsIo& io, int fd, const char* data, size_t len) {
    while (len > 0) {
        ssize_t n = io.write(fd, data, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        if (n == 0) {  // nothing taken and no error: the device is full
            errno = ENOSPC;
            return false;
        }
        data += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

// Removes temporary files that an interrupted flush left behind.
void removeStaleTemps(const std::string& dir) {
    std::error_code ec;
    const std::string prefix(kTempPrefix);
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // rfind limited to position 0 can only match at the start, which makes this a starts-with
        // test.
        if (it->path().filename().string().rfind(prefix, 0) == 0) {
            std::error_code ignored;
            fs::remove(it->path(), ignored);
        }
    }
}

// Reads the file whole. False with `why` when it cannot be read or is too large to be ours;
// `missing` when there is no file at all.
bool readSave(const std::string& path, std::string& out, std::string& why, bool& missing) {
    std::error_code ec;
    missing = false;
    const fs::file_status st = fs::status(path, ec);
    if (!fs::exists(st)) {
        missing = true;
        return false;
    }
    if (!fs::is_regular_file(st)) {
        why = "not a regular file";
        return false;
    }
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    if (size > kMaxFileBytes) {
        why = "larger than any save (" + std::to_string(size) + " bytes)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        why = "read error";
        return false;
    }
    return true;
}

}  // namespace

const SettingsIo& SettingsIo::system() {
    static const SettingsIo io{::write, ::fsync, ::rename, syncDirectory};
    return io;
}

Settings& Settings::instance() {
    // Never destroyed, so settings can still be used by destructors that run at exit. Only the
    // directory is noted here; calling setSaveDirectory before the first access means the default
    // file is never read.
    static Settings* s = [] {
        auto* settings = new Settings;
        settings->dir_ = defaultSaveDirectory();
        settings->pendingLoad_ = true;
        return settings;
    }();
    return *s;
}

// The first variable that is set and not empty wins. PURREL_SAVE_DIR is used as it stands, the
// other two get a subdirectory. Nothing is created here; flush does that.
std::string Settings::defaultSaveDirectory() {
    if (const char* env = std::getenv("PURREL_SAVE_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::string(xdg) + "/purrel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/purrel";
    return "./purrel-save";
}

std::string Settings::filePath() const {
    return dir_.empty() ? std::string() : (fs::path(dir_) / kFileName).string();
}

const std::string& Settings::setAsideFile() const {
    ensureLoaded();
    return setAside_;
}

// Lets the const getters trigger the first read. The flag is cleared before loading, so a failed
// load is not repeated on each access.
void Settings::ensureLoaded() const {
    if (!pendingLoad_) return;
    pendingLoad_ = false;
    const_cast<Settings*>(this)->load();
}

// Replaces everything in memory with the contents of the new directory's file, so changes not yet
// flushed are dropped.
void Settings::setSaveDirectory(const std::string& dir) {
    pendingLoad_ = false;
    dir_ = dir;
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    load();
}

// Resets all state first, so each early return leaves an empty store and getters answer with their
// fallbacks. blocked_ is reset too, because it belongs to the file looked at before.
void Settings::load() {
    values_.clear();
    setAside_.clear();
    blocked_ = false;
    if (dir_.empty()) return;
    removeStaleTemps(dir_);
    const std::string path = filePath();
    std::string bytes, why;
    bool missing = false;
    if (!readSave(path, bytes, why, missing)) {
        if (missing) return;  // first start: nothing stored yet
        ENGINE_WARN("Settings: cannot read %s: %s", path.c_str(), why.c_str());
        setAside(path, "unreadable");
        return;
    }

    std::optional<PlistValue> root = PlistValue::parse(bytes);
    if (!root || !root->isDict()) {
        setAside(path, "corrupt");
        return;
    }
    for (const auto& [key, val] : root->dict()) {
        switch (val.type()) {
            case PlistValue::Type::Bool:
                values_[key] = val.asBool();
                break;
            case PlistValue::Type::Integer: {
                // Negative numbers are stored two's complement; the reader gives them back signed.
                const int64_t i = val.asInteger();
                // A stored 3000000000 loads as 2147483647 instead of wrapping to a negative
                // number.
                values_[key] = static_cast<int>(std::clamp<int64_t>(i, INT_MIN, INT_MAX));
                break;
            }
            case PlistValue::Type::Real: {
                // Fractions are cut towards zero: 2.9 loads as 2 and -2.9 as -2.
                const double d = val.asReal();
                // Clamping does not help with NaN, since its comparisons are all false and it
                // would reach the int conversion unchanged.
                if (std::isnan(d)) {
                    ENGINE_WARN("Settings: ignoring a value that is not a number for key %s",
                                key.c_str());
                    break;
                }
                // Clamped while still a double: the conversion of anything outside int is
                // undefined.
                values_[key] = static_cast<int>(std::clamp(d, double(INT_MIN), double(INT_MAX)));
                break;
            }
            default:
                ENGINE_WARN("Settings: ignoring value of unsupported type for key %s", key.c_str());
                break;
        }
    }
}

// Renames a bad file to the first free numbered name, so that the next flush cannot destroy it.
// With ".corrupt-1" taken, it becomes ".corrupt-2".
void Settings::setAside(const std::string& path, const char* why) {
    std::error_code ec;
    for (int n = 1; n < 100000; ++n) {
        const std::string aside = path + ".corrupt-" + std::to_string(n);
        // symlink_status looks at the name itself, so a dangling link counts as taken and is not
        // replaced by the rename.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(path, aside, ec);
        if (!ec) {
            syncDirectory(dir_.c_str());
            setAside_ = aside;
            ENGINE_WARN("Settings: %s file %s kept as %s; starting from defaults", why,
                        path.c_str(), aside.c_str());
            return;
        }
        // Only a taken name moves on to the next number; a failed rename ends the search.
        break;
    }
    // The file stays where it is and must not be replaced by defaults.
    blocked_ = true;
    ENGINE_WARN("Settings: %s file %s could not be moved aside (%s); it will not be overwritten",
                why, path.c_str(), ec ? ec.message().c_str() : "no free name");
}

int Settings::getInteger(const std::string& key, int fallback) const {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
    // Values are stored as int or bool, so what is not an int here is a bool.
    return std::get<bool>(it->second) ? 1 : 0;
}

bool Settings::getBool(const std::string& key, bool fallback) const {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* b = std::get_if<bool>(&it->second)) return *b;
    return std::get<int>(it->second) != 0;
}

void Settings::setInteger(const std::string& key, int v) {
    // Must come before the assignment: a load run later would clear values_ and lose the new
    // value.
    ensureLoaded();
    values_[key] = v;
}

void Settings::setBool(const std::string& key, bool v) {
    ensureLoaded();
    values_[key] = v;
}

bool Settings::has(const std::string& key) const {
    ensureLoaded();
    return values_.count(key) != 0;
}

// Cancels a pending load, otherwise the next access would bring the stored values back. The file
// itself keeps its contents until flush replaces them.
void Settings::clear() {
    pendingLoad_ = false;
    values_.clear();
}

bool Settings::flush() {
    // Without this, a flush before any other access would replace the stored settings with an
    // empty set.
    ensureLoaded();
    if (dir_.empty()) {
        ENGINE_WARN("Settings: no save directory; nothing written");
        return false;
    }
    if (blocked_) {
        ENGINE_WARN("Settings: %s could not be read or moved aside; not overwriting it",
                    filePath().c_str());
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir_, ec);
    // Judged by whether the directory is there now, which also overwrites the error from
    // create_directories.
    if (!fs::is_directory(dir_, ec)) {
        ENGINE_WARN("Settings: cannot create save directory %s: %s", dir_.c_str(),
                    ec ? ec.message().c_str() : "a file of that name is in the way");
        return false;
    }

    PlistValue root = PlistValue::makeDict();
    for (const auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            root.dict()[k] = PlistValue::makeInteger(*i);
        else
            root.dict()[k] = PlistValue::makeBool(std::get<bool>(v));
    }
    const std::string data = root.toXml();
    if (data.empty()) {
        ENGINE_WARN("Settings: could not serialise the settings");
        return false;
    }

    // Placed in the save directory itself because rename cannot replace a file across file
    // systems. mkstemp fills in the X characters in place, so tmpl holds the real name afterwards.
    std::string tmpl = (fs::path(dir_) / (std::string(kTempPrefix) + "XXXXXX")).string();
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        ENGINE_WARN("Settings: cannot create a temporary file in %s: %s", dir_.c_str(),
                    std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    const std::string finalPath = filePath();
    const char* step = "write";
    bool ok = writeAll(*io_, fd, data.data(), data.size());
    // Synced before the rename; otherwise a power cut could leave the final name on a file whose
    // data never reached the disk.
    if (ok && io_->fsync(fd) != 0) {
        ok = false;
        step = "fsync";
    }
    // Kept now because close() and unlink() may change errno before the message is printed.
    int saved = errno;
    // Closed whether or not writing worked, but a close error counts only when nothing failed
    // earlier, so the first failure is the one reported.
    if (::close(fd) != 0 && ok) {
        ok = false;
        step = "close";
        saved = errno;
    }
    if (ok && io_->rename(tmpl.c_str(), finalPath.c_str()) != 0) {
        ok = false;
        step = "rename";
        saved = errno;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        ENGINE_WARN("Settings: saving %s failed at %s (%s); the previous progress is kept",
                    finalPath.c_str(), step, std::strerror(saved));
        return false;
    }
    if (io_->fsyncDir(dir_.c_str()) != 0) {
        // The new file is in place but may not survive a power cut: not a success.
        ENGINE_WARN("Settings: could not sync directory %s (%s); the save may not last a power cut",
                    dir_.c_str(), std::strerror(errno));
        return false;
    }
    // Counts only saves that passed every step, the directory sync included.
    ++flushes_;
    return true;
}

}  // namespace engine
