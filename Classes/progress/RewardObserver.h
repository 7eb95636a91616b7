#pragma once
// Credits offer-wall reward points as bells. The Android side reports them through the native
// method MetapsReceiver.GetRewardPoint (delivered on the engine's thread); the desktop offer-wall
// stand-in calls the same function.

namespace observer {

class RewardObserver {
  public:
    /// Adds the points to the stored bells ("ud_suzu_count"), flushes, and posts "Reward".
    /// The count stays within 0..INT_MAX: a negative report lowers it no further than 0 and an
    /// overflowing one stops at INT_MAX.
    static void getRewardPoint(int points);
};

}  // namespace observer
