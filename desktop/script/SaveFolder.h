#pragma once
// The save folder from the desktop's side: --fresh-save emptying it of what the game keeps
// there, and the lock that keeps a second purrel off a folder in use.
#include <string>

namespace playscript {

/// The lock file's name inside a save folder.
constexpr const char* kSaveLockName = ".purrel.lock";

/// True for the names the settings store writes: "settings.plist", its temporary files
/// (".settings.plist.tmp-" and letters or digits) and the copies it sets aside
/// ("settings.plist.corrupt-" and digits). "settings.plist.bak" and the like are not ours.
bool isStoreFile(const std::string& name);

/// Removes the store's own files (isStoreFile, plain files only) from `dir`. The lock file and
/// the screenshots/ folder that F12 fills are left alone silently; anything else is left alone
/// and named in `kept` (comma-separated). A missing folder is already empty. False with `error`
/// when `dir` is not a folder or a file cannot be removed.
bool emptySaveFolder(const std::string& dir, std::string& kept, std::string& error);

/// Holds an exclusive lock on a save folder while it lives, so that two games never write over
/// each other's progress (each would rewrite the whole file from what it has in memory). The
/// lock is the kernel's (flock) on kSaveLockName: it goes when the process does, even killed.
class SaveFolderLock {
  public:
    SaveFolderLock() = default;
    ~SaveFolderLock();
    SaveFolderLock(const SaveFolderLock&) = delete;
    SaveFolderLock& operator=(const SaveFolderLock&) = delete;

    /// Takes the lock on `dir` (which must exist). False with `error` naming the folder, and
    /// the holder's process id when it is known, when another game has it.
    bool acquire(const std::string& dir, std::string& error);
    void release();
    bool held() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};

}  // namespace playscript
