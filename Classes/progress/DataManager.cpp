#include "DataManager.h"

#include <cstdio>

#include "engine/Settings.h"

namespace common {

namespace {
// Keys are short; the buffer matches what the saved files have always used.
struct Key {
    char text[50];
    Key(const char* fmt, int n) { std::snprintf(text, sizeof text, fmt, n); }
};
}  // namespace

DataManager* DataManager::sharedManager() {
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
    return store_->getInteger(Key(KEY_STAGE_HINT, stageNo).text, 0);
}

void DataManager::setHintStatus(int stageNo, int status) {
    store_->setInteger(Key(KEY_STAGE_HINT, stageNo).text, status);
    store_->flush();
}

int DataManager::getNormalClearStageNo() const { return store_->getInteger(KEY_NORMAL_CLEAR, 0); }

void DataManager::setNormalClearStageNo(int stageNo) {
    store_->setInteger(KEY_NORMAL_CLEAR, stageNo);
    store_->flush();
}

bool DataManager::getSpecialClearStageNo(int k) const {
    return store_->getBool(Key(KEY_SPECIAL_CLEAR, k).text, false);
}

void DataManager::setSpecialClearStageNo(int k, bool cleared) {
    store_->setBool(Key(KEY_SPECIAL_CLEAR, k).text, cleared);
    store_->flush();
}

int DataManager::getSpecialStatus() const { return store_->getInteger(KEY_SPECIAL_STATUS, 0); }

void DataManager::setSpecialStatus(int status) {
    store_->setInteger(KEY_SPECIAL_STATUS, status);
    store_->flush();
}

int DataManager::getSuzuCount() const { return store_->getInteger(KEY_SUZU, 0); }

void DataManager::setSuzu(int count) {
    store_->setInteger(KEY_SUZU, count);
    store_->flush();
}

}  // namespace common
