/*
 * Shows and hides the banner by calling static Java methods on the activity class; "()V" means no
 * arguments and no result.
 */
#include "ADG.h"

#include "JavaClasses.h"
#include "engine/JavaBridge.h"

extern "C" void ADGShowBannerJni() {
    engine::JavaBridge::instance().callStaticVoid(javaclass::ACTIVITY, "adgShowBanner", "()V", {});
}

extern "C" void ADGHideBannerJni() {
    engine::JavaBridge::instance().callStaticVoid(javaclass::ACTIVITY, "adgHideBanner", "()V", {});
}

namespace ext {

void ADG::showBanner() {
    ADGShowBannerJni();
}

// Does not fall back to the plain showBanner, so no Java call is made.
void ADG::showBanner(float, float) {}

void ADG::hideBanner() {
    ADGHideBannerJni();
}

}  // namespace ext
