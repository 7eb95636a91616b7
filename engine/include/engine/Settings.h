#pragma once
// The persistent key-value settings store: integers and booleans.
//
// Location: the save directory (Settings::setSaveDirectory; front ends pass --save-dir, else the
// environment variable PURREL_SAVE_DIR, else $XDG_DATA_HOME/purrel or ~/.local/share/purrel),
// file "settings.plist" (an XML plist dictionary). flush() writes atomically: a temporary file in
// the same directory, fsync, rename over the old file, fsync of the directory, so a crash leaves
// either the old or the new content. A failing step leaves the old file as it was, is logged and
// makes flush() return false.
//
// Reading goes through the engine's guarded property-list reader (PlistValue::parse): a file
// that cannot be parsed (malformed, nested too deep, larger than any save of ours) is logged,
// renamed aside to "settings.plist.corrupt-<n>" and replaced by defaults; it is never silently
// overwritten. The name of that copy stays available (setAsideFile) so the game can tell the
// player. Single values that cannot be a number (NaN, strings, arrays) are skipped with a log
// line; numbers outside the int range saturate.
#include <sys/types.h>

#include <map>
#include <string>
#include <variant>

namespace engine {

/// The system calls flush() goes through. Tests replace them to make any one step fail; the
/// defaults are the plain POSIX calls.
struct SettingsIo {
    ssize_t (*write)(int fd, const void* data, size_t len);
    int (*fsync)(int fd);
    int (*rename)(const char* from, const char* to);
    /// Syncs the directory itself (after the rename); the default opens it and fsyncs.
    int (*fsyncDir)(const char* dir);
    static const SettingsIo& system();
};

class Settings {
  public:
    static Settings& instance();

    /// Sets the directory and (re)loads the file from it.
    void setSaveDirectory(const std::string& dir);
    const std::string& saveDirectory() const { return dir_; }
    /// The default directory: PURREL_SAVE_DIR, else XDG data home + "/purrel".
    static std::string defaultSaveDirectory();

    int getInteger(const std::string& key, int fallback = 0) const;
    bool getBool(const std::string& key, bool fallback = false) const;
    void setInteger(const std::string& key, int v);
    void setBool(const std::string& key, bool v);
    bool has(const std::string& key) const;
    /// Writes everything to disk atomically. False (and logged) when it could not be written.
    bool flush();
    /// Forgets everything in memory (not on disk).
    void clear();
    /// Number of successful flushes (tests).
    long flushCount() const { return flushes_; }
    /// The file path in use ("" without a save directory).
    std::string filePath() const;
    /// The copy an unreadable file was moved to by the last load ("" when the file was fine).
    const std::string& setAsideFile() const;

    /// Replaces the system calls of flush() (tests); nullptr restores the defaults.
    void setIo(const SettingsIo* io) { io_ = io ? io : &SettingsIo::system(); }

  private:
    void load();
    /// The default folder is read on first use, so that a front end choosing another folder
    /// never touches the default one.
    void ensureLoaded() const;
    /// Moves an unusable file aside; when that fails, blocks flushes so it is never replaced.
    void setAside(const std::string& path, const char* why);
    std::string dir_;
    std::map<std::string, std::variant<int, bool>> values_;
    std::string setAside_;
    const SettingsIo* io_ = &SettingsIo::system();
    long flushes_ = 0;
    bool blocked_ = false;
    mutable bool pendingLoad_ = false;
};

}  // namespace engine
