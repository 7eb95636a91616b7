#pragma once
// The Metaps offer wall, through which bells are earned (credited by observer::RewardObserver).

extern "C" void MetapsShowWallJni();

namespace ext {

class Metaps {
  public:
    static void offerWall();
};

}  // namespace ext
