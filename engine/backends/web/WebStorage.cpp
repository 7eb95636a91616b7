/*
 * Keeps a folder of the in-memory file system in step with IndexedDB. Opening mounts it and reads
 * the stored files, then a JavaScript callback enters C++ again through an exported function and
 * runs the stored `ready`. A push before that first read has ended is ignored, so open() has to
 * come first. Only one push runs at a time.
 */
#include "web/WebStorage.h"

#include <emscripten.h>

#include <utility>

#include "engine/Settings.h"

// clang-format off
EM_JS(void, purrel_store_open, (const char* folder), {
    var dir = UTF8ToString(folder);
    var s = { ready: false, pending: false, busy: false, pushed: 0, failed: 0, dir: dir };
    Module.purrelStore = s;
    try { FS.mkdir(dir); } catch (e) {}
    var done = function(ok) { s.ready = true; Module._purrel_store_ready(ok ? 1 : 0); };
    try { FS.mount(IDBFS, {}, dir); } catch (e) {
        console.warn("purrel: no IndexedDB here; progress lasts only while the page is open"); done(false); return;
    }
    FS.syncfs(true, function(err) {
        if (err) console.warn("purrel: could not read the saved progress: " + err);
        // A failed read is reported as false, yet the store counts as ready, so later pushes are
        // tried.
        done(!err);
    });
});
// clang-format on

// clang-format off
EM_JS(void, purrel_store_push, (), {
    var s = Module.purrelStore; if (!s || !s.ready) return;
    if (s.busy) { s.pending = true; return; }
    s.busy = true; s.pending = false;
    FS.syncfs(false, function(err) {
        s.busy = false;
        if (err) { s.failed++; console.warn("purrel: could not keep the progress: " + err); }
        else s.pushed++;
        // One more push covers all requests made meanwhile, because it takes the folder as it is
        // then.
        if (s.pending) Module._purrel_store_repush();
    });
});
// clang-format on

namespace {
std::function<void(bool)> g_ready;
long g_pushedFlushes = -1;
}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void purrel_store_ready(int ok) {
    // Taken out before the call, so the callback may itself call open() without its new callback
    // being wiped.
    auto ready = std::move(g_ready);
    g_ready = nullptr;
    if (ready) ready(ok != 0);
}
EMSCRIPTEN_KEEPALIVE void purrel_store_repush() {
    purrel_store_push();
}
}

namespace backends {

void WebStorage::open(const std::string& folder, std::function<void(bool ok)> ready) {
    // Stored first: when mounting fails, `ready` runs before purrel_store_open returns.
    g_ready = std::move(ready);
    purrel_store_open(folder.c_str());
}

void WebStorage::empty(const std::string& folder) {
    // clang-format off
    EM_ASM(
        {
            var dir = UTF8ToString($0);
            try {
                FS.readdir(dir).forEach(function(n) {
                    if (n === "." || n === "..") return;
                    var p = dir + "/" + n;
                    // Subfolders and what is in them stay.
                    if (!FS.isDir(FS.stat(p).mode)) FS.unlink(p);
                });
            } catch (e) {}
        },
        folder.c_str());
    // clang-format on
    purrel_store_push();
}

void WebStorage::persistAfterWrites() {
    long n = engine::Settings::instance().flushCount();
    if (n == g_pushedFlushes) return;
    g_pushedFlushes = n;
    purrel_store_push();
}

}  // namespace backends
