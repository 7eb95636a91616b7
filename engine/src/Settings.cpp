#include "engine/Settings.h"

#include <dirent.h>
#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/Log.h"

namespace engine {

namespace {

constexpr const char* kFileName = "settings.plist";
constexpr const char* kTempPrefix = ".settings.plist.tmp-";

bool exists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

// mkdir -p
bool makeDirs(const std::string& dir) {
    if (dir.empty()) return false;
    std::string cur;
    size_t pos = 0;
    while (pos != std::string::npos) {
        size_t next = dir.find('/', pos + 1);
        cur = dir.substr(0, next);
        if (!cur.empty() && cur != "/") {
            if (::mkdir(cur.c_str(), 0755) != 0 && errno != EEXIST) return false;
        }
        pos = next;
    }
    struct stat st;
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool readWhole(const std::string& path, std::string& out, int& err) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        return false;
    }
    out.clear();
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return true;
}

bool writeAll(int fd, const char* data, size_t len) {
    while (len > 0) {
        ssize_t n = ::write(fd, data, len);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        len -= static_cast<size_t>(n);
    }
    return true;
}

bool fsyncDir(const std::string& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0 || errno == EINVAL;  // some file systems cannot sync directories
    ::close(fd);
    return ok;
}

// Removes temporary files that an interrupted flush left behind.
void removeStaleTemps(const std::string& dir) {
    DIR* d = ::opendir(dir.c_str());
    if (!d) return;
    const std::string_view prefix(kTempPrefix);
    while (dirent* e = ::readdir(d)) {
        std::string_view name(e->d_name);
        if (name.substr(0, prefix.size()) == prefix) ::unlink((dir + "/" + std::string(name)).c_str());
    }
    ::closedir(d);
}

}  // namespace

Settings& Settings::instance() {
    static Settings* s = [] {
        auto* settings = new Settings;
        settings->dir_ = defaultSaveDirectory();
        settings->pendingLoad_ = true;
        return settings;
    }();
    return *s;
}

std::string Settings::defaultSaveDirectory() {
    if (const char* env = std::getenv("PURREL_SAVE_DIR"); env && *env) return env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/purrel";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/purrel";
    return "./purrel-save";
}

void Settings::ensureLoaded() const {
    if (!pendingLoad_) return;
    pendingLoad_ = false;
    const_cast<Settings*>(this)->load();
}

void Settings::setSaveDirectory(const std::string& dir) {
    pendingLoad_ = false;
    dir_ = dir;
    while (dir_.size() > 1 && dir_.back() == '/') dir_.pop_back();
    load();
}

void Settings::load() {
    values_.clear();
    blocked_ = false;
    if (dir_.empty()) return;
    removeStaleTemps(dir_);
    const std::string path = dir_ + "/" + kFileName;
    std::string bytes;
    int err = 0;
    if (!readWhole(path, bytes, err)) {
        if (err == ENOENT) return;  // first start: nothing stored yet
        ENGINE_WARN("Settings: cannot read %s: %s", path.c_str(), std::strerror(err));
        setAside(path, "unreadable");
        return;
    }

    plist_t root = nullptr;
    if (!bytes.empty() && bytes.size() < UINT32_MAX)
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &root);
    if (!root || plist_get_node_type(root) != PLIST_DICT) {
        if (root) plist_free(root);
        setAside(path, "corrupt");
        return;
    }

    plist_dict_iter it = nullptr;
    plist_dict_new_iter(root, &it);
    for (;;) {
        char* key = nullptr;
        plist_t val = nullptr;
        plist_dict_next_item(root, it, &key, &val);
        if (!key) break;
        std::string k(key);
        std::free(key);
        if (!val) continue;
        switch (plist_get_node_type(val)) {
        case PLIST_BOOLEAN: {
            uint8_t b = 0;
            plist_get_bool_val(val, &b);
            values_[k] = b != 0;
            break;
        }
        case PLIST_UINT: {
            uint64_t u = 0;
            plist_get_uint_val(val, &u);
            auto i = static_cast<int64_t>(u);  // negative numbers are stored two's complement
            if (i > INT_MAX) i = INT_MAX;
            if (i < INT_MIN) i = INT_MIN;
            values_[k] = static_cast<int>(i);
            break;
        }
        case PLIST_REAL: {
            double d = 0;
            plist_get_real_val(val, &d);
            if (d > INT_MAX) d = INT_MAX;
            if (d < INT_MIN) d = INT_MIN;
            values_[k] = static_cast<int>(d);
            break;
        }
        default:
            ENGINE_WARN("Settings: ignoring value of unsupported type for key %s", k.c_str());
            break;
        }
    }
    std::free(it);
    plist_free(root);
}

void Settings::setAside(const std::string& path, const char* why) {
    for (int n = 1; n < 100000; ++n) {
        std::string aside = path + ".corrupt-" + std::to_string(n);
        if (exists(aside)) continue;
        if (::rename(path.c_str(), aside.c_str()) == 0) {
            fsyncDir(dir_);
            ENGINE_WARN("Settings: %s file %s kept as %s; starting from defaults", why, path.c_str(),
                       aside.c_str());
            return;
        }
        break;
    }
    // The file stays where it is and must not be replaced by defaults.
    blocked_ = true;
    ENGINE_WARN("Settings: %s file %s could not be moved aside (%s); it will not be overwritten",
               why, path.c_str(), std::strerror(errno));
}

int Settings::getInteger(const std::string& key, int fallback) const {
    ensureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    if (auto* i = std::get_if<int>(&it->second)) return *i;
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

void Settings::clear() {
    pendingLoad_ = false;
    values_.clear();
}

bool Settings::flush() {
    ensureLoaded();
    if (dir_.empty()) {
        ENGINE_WARN("Settings: no save directory; nothing written");
        return false;
    }
    if (blocked_) {
        ENGINE_WARN("Settings: %s/%s could not be read or moved aside; not overwriting it",
                   dir_.c_str(), kFileName);
        return false;
    }
    if (!makeDirs(dir_)) {
        ENGINE_WARN("Settings: cannot create save directory %s: %s", dir_.c_str(), std::strerror(errno));
        return false;
    }

    plist_t root = plist_new_dict();
    for (const auto& [k, v] : values_) {
        if (auto* i = std::get_if<int>(&v))
            plist_dict_set_item(root, k.c_str(), plist_new_uint(static_cast<uint64_t>(static_cast<int64_t>(*i))));
        else
            plist_dict_set_item(root, k.c_str(), plist_new_bool(std::get<bool>(v) ? 1 : 0));
    }
    char* xml = nullptr;
    uint32_t len = 0;
    plist_to_xml(root, &xml, &len);
    plist_free(root);
    if (!xml) {
        ENGINE_WARN("Settings: could not serialise the settings");
        return false;
    }
    std::string data(xml, len);
    plist_to_xml_free(xml);

    std::string tmpl = dir_ + "/" + kTempPrefix + "XXXXXX";
    int fd = ::mkstemp(tmpl.data());
    if (fd < 0) {
        ENGINE_WARN("Settings: cannot create a temporary file in %s: %s", dir_.c_str(), std::strerror(errno));
        return false;
    }
    ::fchmod(fd, 0644);
    const std::string finalPath = dir_ + "/" + kFileName;
    bool ok = writeAll(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    int saved = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        saved = errno;
    }
    if (ok && ::rename(tmpl.c_str(), finalPath.c_str()) != 0) {
        ok = false;
        saved = errno;
    }
    if (!ok) {
        ::unlink(tmpl.c_str());
        ENGINE_WARN("Settings: writing %s failed: %s", finalPath.c_str(), std::strerror(saved));
        return false;
    }
    if (!fsyncDir(dir_)) ENGINE_WARN("Settings: could not sync directory %s", dir_.c_str());
    ++flushes_;
    return true;
}

}  // namespace engine
