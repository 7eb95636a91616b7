#pragma once
// The AidAd dialog advertisement.

extern "C" {
void AidAdShowDialogOnDemandJni();
void AidAdShowDialogOnExitJni();
}

namespace ext {

class AidAd {
  public:
    static void showDialogOnDemand();
    static void showDialogOnExit();
};

}  // namespace ext
