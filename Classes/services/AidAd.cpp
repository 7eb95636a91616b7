/*
 * Passes both dialog requests through C functions to static methods of the Java plugin class, one
 * for a dialog on demand and one for leaving; neither returns a result.
 */
#include "AidAd.h"

#include "JavaClasses.h"
#include "engine/JavaBridge.h"

extern "C" void AidAdShowDialogOnDemandJni() {
    engine::JavaBridge::instance().callStaticVoid(javaclass::AIDPLUGIN, "showDialogOnDemand", "()V",
                                                  {});
}

extern "C" void AidAdShowDialogOnExitJni() {
    engine::JavaBridge::instance().callStaticVoid(javaclass::AIDPLUGIN, "showDialogOnExit", "()V",
                                                  {});
}

namespace ext {

void AidAd::showDialogOnDemand() {
    AidAdShowDialogOnDemandJni();
}

void AidAd::showDialogOnExit() {
    AidAdShowDialogOnExitJni();
}

}  // namespace ext
