/*
 * Reads and writes progress directly in the settings store, without keeping copies of the numbers,
 * so a change made to the store elsewhere shows at the next read. Numbers are clamped on the way
 * in and on the way out, and every setter ends with a flush.
 */
#include "DataManager.h"

#include <algorithm>
#include <climits>
#include <cstdio>

#include "engine/Settings.h"

namespace common {

namespace {
// Keys are short; the buffer matches what the saved files have always used.
struct Key {
    // The longest key, the special-clear prefix of 23 characters with an 11-character int, still
    // fits with its terminator.
    char text[50];
    Key(const char* fmt, int n) { std::snprintf(text, sizeof text, fmt, n); }
};
}  // namespace

DataManager* DataManager::sharedManager() {
    // The initialiser runs once, and init sets store_ before the pointer is handed out, so the
    // other methods use store_ unchecked.
    static DataManager* shared = [] {
        auto* m = new DataManager;  // keeps its initial reference for the whole process
        m->init();
        return m;
    }();
    return shared;
}

bool DataManager::init() {
    store_ = &engine::Settings::instance();
    return true;
}

int DataManager::getHintStatus(int stageNo) const {
    // The temporary Key lives until the full expression ends, so its text stays valid during the
    // store call.
    return std::clamp(store_->getInteger(Key(KEY_STAGE_HINT, stageNo).text, 0), 0, kMaxHintStatus);
}

void DataManager::setHintStatus(int stageNo, int status) {
    store_->setInteger(Key(KEY_STAGE_HINT, stageNo).text, std::clamp(status, 0, kMaxHintStatus));
    store_->flush();
}

int DataManager::getNormalClearStageNo() const {
    return std::clamp(store_->getInteger(KEY_NORMAL_CLEAR, 0), 0, kMaxNormalClear);
}

void DataManager::setNormalClearStageNo(int stageNo) {
    store_->setInteger(KEY_NORMAL_CLEAR, std::clamp(stageNo, 0, kMaxNormalClear));
    store_->flush();
}

bool DataManager::getSpecialClearStageNo(int k) const {
    // k is not checked: passing -3 instead of 3 would read a different key and normally give
    // false.
    return store_->getBool(Key(KEY_SPECIAL_CLEAR, k).text, false);
}

void DataManager::setSpecialClearStageNo(int k, bool cleared) {
    store_->setBool(Key(KEY_SPECIAL_CLEAR, k).text, cleared);
    store_->flush();
}

int DataManager::getSpecialStatus() const {
    return std::clamp(store_->getInteger(KEY_SPECIAL_STATUS, 0), 0, kMaxSpecialStatus);
}

void DataManager::setSpecialStatus(int status) {
    store_->setInteger(KEY_SPECIAL_STATUS, std::clamp(status, 0, kMaxSpecialStatus));
    store_->flush();
}

// RewardObserver writes this same key without going through this class, so the key and its range
// must stay the same in both.
int DataManager::getSuzuCount() const {
    return std::max(store_->getInteger(KEY_SUZU, 0), 0);
}

void DataManager::setSuzu(int count) {
    store_->setInteger(KEY_SUZU, std::max(count, 0));
    store_->flush();
}

int DataManager::addSuzu(int delta) {
    // Summed in long long so that INT_MAX plus 5 cannot overflow before the clamp; 3 bells with a
    // delta of -5 give -2, stored and returned as 0.
    const long long sum = static_cast<long long>(getSuzuCount()) + delta;
    const int count = static_cast<int>(std::clamp<long long>(sum, 0, INT_MAX));
    setSuzu(count);
    return count;
}

// Compares file names, so a set-aside file with another name counts as a new reset even after an
// earlier one was acknowledged. The acknowledged name is held in memory only.
bool DataManager::progressWasReset() const {
    const std::string& aside = store_->setAsideFile();
    return !aside.empty() && aside != acknowledged_;
}

void DataManager::acknowledgeProgressReset() {
    acknowledged_ = store_->setAsideFile();
}

}  // namespace common
