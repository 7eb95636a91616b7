#include "SharedArt.h"

#include <iterator>

#include "engine/Caches.h"
#include "engine/Log.h"

using namespace engine;

namespace {

struct Picture {
    const char* path;  // an atlas plist, or a picture file
    bool atlas;
    bool resident;  // shared by every stage (and screens around it), kept to the end
};

constexpr Picture kPictures[] = {
    {"ccbResources/default.plist", true, true},
    {"ccbResources/comm.plist", true, true},
    {"ccbResources/closeup/closeup_poster_board.png", false, true},
    {"ccbResources/hint/hint_paper.png", false, true},
    {"ccbResources/other/top.plist", true, false},
    {"ccbResources/other/top_bg.png", false, false},
};

std::string texturePath(const Picture& p) {
    if (!p.atlas) return p.path;
    std::string path = p.path;
    return path.substr(0, path.size() - 6) + ".png";  // the plist beside its picture
}

}  // namespace

size_t SharedArt::count() {
    return std::size(kPictures);
}

void SharedArt::keepResident() {
    for (const Picture& p : kPictures)
        if (p.resident) TextureCache::instance().keepResident(texturePath(p));
}

bool SharedArt::step() {
    if (done()) return false;
    const Picture& p = kPictures[next_++];
    Texture* tex = nullptr;
    if (p.atlas) {
        const std::string texture = texturePath(p);
        if (SpriteFrameCache::instance().addSpriteFramesWithFile(p.path, texture))
            tex = TextureCache::instance().find(texture);
    } else {
        tex = TextureCache::instance().addImage(p.path);
    }
    if (!tex) {
        ENGINE_WARN("SharedArt: %s could not be loaded", p.path);
        return !done();
    }
    tex->handle();  // decoded now rather than on the first frame that shows it
    if (!p.resident) held_.emplace_back(tex);
    return !done();
}

void SharedArt::finish() {
    while (step()) {
    }
}
