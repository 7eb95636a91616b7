#include "RewardObserver.h"

#include <algorithm>
#include <climits>

#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Settings.h"

namespace observer {

void RewardObserver::getRewardPoint(int points) {
    auto& store = engine::Settings::instance();
    // Same key as common::DataManager's bells.
    // A damaged save may hold a negative count; it counts as none.
    const int before = std::max(store.getInteger("ud_suzu_count", 0), 0);
    long long sum = static_cast<long long>(before) + points;
    if (sum < 0) sum = 0;
    if (sum > INT_MAX) sum = INT_MAX;
    store.setInteger("ud_suzu_count", static_cast<int>(sum));
    store.flush();
    ENGINE_LOG("RewardObserver getRewardPoint:%d suzu:%d -> %d", points, before,
               static_cast<int>(sum));
    engine::NotificationCenter::instance().post("Reward", nullptr);
}

}  // namespace observer
