/*
 * Starts and stops icon and banner advertisements through argument-free static methods of the Java
 * activity, while the positioned forms end in empty C functions.
 */
#include "Nend.h"

#include "JavaClasses.h"
#include "engine/JavaBridge.h"

namespace {
// Only for Java methods without arguments or result, as "()V" is fixed here. The name must match
// the Java method exactly, since it is looked up at run time.
void callActivity(const char* method) {
    engine::JavaBridge::instance().callStaticVoid(javaclass::ACTIVITY, method, "()V", {});
}
}  // namespace

extern "C" void NendStartIconsJni() {
    callActivity("NendStartIcons");
}

extern "C" void NendStopIconsJni() {
    callActivity("NendStopIcons");
}

// The Java side names this method "NendSartBanner"; the name is what the Java class exports.
extern "C" void NendStartBannerJni() {
    callActivity("NendSartBanner");
}

extern "C" void NendStopBannerJni() {
    callActivity("NendStopBanner");
}

extern "C" void NendShowIconsJni(float, float) {}

extern "C" void NendShowBannerJni(float, float) {}

namespace androidAds {

void Nend::startIcons() {
    NendStartIconsJni();
}

void Nend::stopIcons() {
    NendStopIconsJni();
}

void Nend::startBanner() {
    NendStartBannerJni();
}

void Nend::stopBanner() {
    NendStopBannerJni();
}

void Nend::showIcons(float x, float y) {
    NendShowIconsJni(x, y);
}

void Nend::showBanner(float x, float y) {
    NendShowBannerJni(x, y);
}

}  // namespace androidAds
