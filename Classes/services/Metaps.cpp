/*
 * Opens the offer wall through a static Java call; no result comes back to the caller here.
 */
#include "Metaps.h"

#include "JavaClasses.h"
#include "engine/JavaBridge.h"

extern "C" void MetapsShowWallJni() {
    engine::JavaBridge::instance().callStaticVoid(javaclass::METAPS, "goMetapsOfferWall", "()V",
                                                  {});
}

namespace ext {

void Metaps::offerWall() {
    MetapsShowWallJni();
}

}  // namespace ext
