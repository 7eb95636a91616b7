#pragma once
// The ADG banner along the screen edge.

extern "C" {
void ADGShowBannerJni();
void ADGHideBannerJni();
}

namespace ext {

class ADG {
  public:
    static void showBanner();
    /// Positioned form of the banner interface; the banner has a fixed place, so this does nothing.
    static void showBanner(float x, float y);
    static void hideBanner();
};

}  // namespace ext
