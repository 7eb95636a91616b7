#pragma once
// The save folder in the browser: a folder of the in-memory file system backed by IndexedDB
// (IDBFS). open() mounts it and reads what the browser kept, then calls back; the settings store
// writes its file there as on the desktop (temporary file, rename), and persistAfterWrites(),
// called after every frame and script command, pushes each new flush to IndexedDB in one
// transaction, so a closed tab loses at most what was never flushed.
//
// Pushes are asynchronous; while one is under way, further flushes are pushed once it is done.
// The page can read the state in Module.purrelStore: { ready, pending, pushed, failed }.
#include <functional>
#include <string>

namespace backends {

class WebStorage {
  public:
    /// Mounts `folder` ("/save") and loads it; `ready(ok)` runs once that is done (ok false when
    /// the browser keeps nothing: the folder then lives in memory only, and says so in the log).
    static void open(const std::string& folder, std::function<void(bool ok)> ready);
    /// Removes every file in the folder (a fresh save), in memory and on the next push.
    static void empty(const std::string& folder);
    /// Pushes the folder to IndexedDB when the settings store flushed since the last push.
    static void persistAfterWrites();
};

}  // namespace backends
