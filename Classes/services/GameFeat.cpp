/*
 * Opens the recommendation wall through a static Java call that takes and returns nothing.
 */
#include "GameFeat.h"

#include "JavaClasses.h"
#include "engine/JavaBridge.h"

extern "C" void GameFeatShowJni() {
    engine::JavaBridge::instance().callStaticVoid(javaclass::GAMEFEAT, "showWall", "()V", {});
}

namespace ext {

void GameFeat::show() {
    GameFeatShowJni();
}

}  // namespace ext
