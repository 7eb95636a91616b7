#pragma once
// What the fuzz targets share: a quiet log, a temporary folder of their own (removed at exit),
// and for the readers that make nodes the Director drawing into the tests' fake backend.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Caches.h"
#include "engine/Director.h"
#include "engine/FakeBackend.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Resources.h"

namespace fuzzworld {

inline const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        // In memory where there is such a folder: the settings target writes a file an input.
        std::error_code ec;
        const auto base = std::filesystem::is_directory("/dev/shm", ec)
                              ? std::filesystem::path("/dev/shm")
                              : std::filesystem::temp_directory_path();
        auto d = base / ("purrel-fuzz-" + std::to_string(::getpid()));
        std::filesystem::remove_all(d);
        std::filesystem::create_directories(d);
        engine::Log::instance().setEcho(false);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(folder(), ec);
        });
        return d;
    }();
    return dir;
}

inline void writeFile(const std::filesystem::path& p, const std::string& bytes) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

/// The Director on a fake backend, a resource root in the fuzz folder (set up once).
inline enginetest::FakeBackend& drawing() {
    static enginetest::FakeBackend* fake = [] {
        auto* f = new enginetest::FakeBackend;
        f->imageWidth = 256;
        f->imageHeight = 256;
        auto& d = engine::Director::instance();
        d.setBackend(f);
        d.setFrameSize(640, 1136);
        d.setDesignResolution(640, 1136, engine::ResolutionPolicy::FixedWidth);
        engine::Resources::instance().setRoot((folder() / "res").string());
        std::filesystem::create_directories(folder() / "res");
        return f;
    }();
    return *fake;
}

/// Drops what one input left in the caches and the pool, so that inputs stay independent.
inline void settle() {
    engine::AutoreleasePool::instance().drain();
    engine::SpriteFrameCache::instance().removeAll();
    engine::TextureCache::instance().removeAll();
    engine::Log::instance().clear();
}

}  // namespace fuzzworld
