#pragma once
// nend icon and banner advertisements.

extern "C" {
void NendStartIconsJni();
void NendStopIconsJni();
void NendStartBannerJni();
void NendStopBannerJni();
/// Positioned forms: the Android side places the ads itself, so these return at once.
void NendShowIconsJni(float x, float y);
void NendShowBannerJni(float x, float y);
}

namespace androidAds {

class Nend {
  public:
    static void startIcons();
    static void stopIcons();
    static void startBanner();
    static void stopBanner();
    /// These do nothing (kept for the positioned advertisement interface).
    static void showIcons(float x, float y);
    static void showBanner(float x, float y);
};

}  // namespace androidAds
