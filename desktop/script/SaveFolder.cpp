#include "script/SaveFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace playscript {

namespace {

// `name` is `prefix` followed by at least one character, each passing `ok`.
bool prefixThen(const std::string& name, const std::string& prefix, int (*ok)(int)) {
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!ok(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

}  // namespace

bool isStoreFile(const std::string& name) {
    return name == "settings.plist" || prefixThen(name, "settings.plist.corrupt-", ::isdigit) ||
           prefixThen(name, ".settings.plist.tmp-", ::isalnum);
}

bool emptySaveFolder(const std::string& dir, std::string& kept, std::string& error) {
    std::error_code ec;
    if (!fs::exists(dir, ec)) return true;
    if (!fs::is_directory(dir, ec)) {
        error = "the save folder " + dir + " is not a folder";
        return false;
    }
    // Only what the settings store writes. A mistyped --save-dir must never cost anyone their
    // files, nor a copy someone made of their save next to it.
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        if (name == kSaveLockName) continue;
        if (name == "screenshots") continue;  // the player's F12 pictures: kept, and expected here
        if (isStoreFile(name) && entry.is_regular_file(ec)) {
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

SaveFolderLock::~SaveFolderLock() {
    release();
}

bool SaveFolderLock::acquire(const std::string& dir, std::string& error) {
    release();
    const std::string path = (fs::path(dir) / kSaveLockName).string();
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "cannot open the lock file " + path + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int why = errno;
        char buf[32] = {};
        const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
        ::close(fd);
        if (why != EWOULDBLOCK) {
            error = "cannot lock the save folder " + dir + ": " + std::strerror(why);
            return false;
        }
        std::string holder;
        if (n > 0) {
            for (ssize_t i = 0; i < n && std::isdigit(static_cast<unsigned char>(buf[i])); ++i)
                holder += buf[i];
        }
        error = "the save folder " + dir + " is in use by another purrel" +
                (holder.empty() ? std::string() : " (process " + holder + ")") +
                "; close that one first, or pass another --save-dir";
        return false;
    }
    // Who holds it, for the message another game shows.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) (void)!::pwrite(fd, pid.data(), pid.size(), 0);
    fd_ = fd;
    return true;
}

void SaveFolderLock::release() {
    if (fd_ < 0) return;
    ::close(fd_);  // drops the lock; the file stays for the next game
    fd_ = -1;
}

}  // namespace playscript
