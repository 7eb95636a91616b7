#pragma once
// The GameFeat recommendation wall.

extern "C" void GameFeatShowJni();

namespace ext {

class GameFeat {
  public:
    static void show();
};

}  // namespace ext
