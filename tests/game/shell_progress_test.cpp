// The progress store and the offer-wall credit: keys, types, defaults, flushing, clamping.
#include <climits>
#include <string>
#include <vector>

#include "DataManager.h"
#include "RewardObserver.h"
#include "ShellTestEnv.h"
#include "engine/NotificationCenter.h"

namespace {

using common::DataManager;

// Checks that DataManager and RewardObserver keep progress under fixed keys in the shared Settings
// store, flush each change and hold numbers inside their ranges. Most tests write through the
// manager or straight into Settings, read back through the manager, and then compare with
// reloaded(), a second Settings object that shows what reached the disk. Settings and the manager
// are shared by the whole process, so table-driven tests that depend on a starting value clear the
// store for each row.
class ProgressStore : public ShellTestEnv {};

TEST_F(ProgressStore, FreshInstallReadsDefaults) {
    DataManager* dm = DataManager::sharedManager();
    ASSERT_NE(dm, nullptr);
    EXPECT_EQ(dm, DataManager::sharedManager());
    EXPECT_EQ(dm->getNormalClearStageNo(), 0);
    EXPECT_EQ(dm->getSpecialStatus(), 0);
    EXPECT_EQ(dm->getSuzuCount(), 0);
    // Hint keys take normal stages as positive and special stages as negative numbers, while the
    // special clear flags below are asked for with positive numbers.
    for (int stage : {1, 20, -1, -5}) EXPECT_EQ(dm->getHintStatus(stage), 0) << stage;
    for (int k = 1; k <= 5; ++k) EXPECT_FALSE(dm->getSpecialClearStageNo(k)) << k;
    // Draining releases whatever was autoreleased so far. A manager that had only an autoreleased
    // reference would be gone here, and later calls would use a dead pointer.
    engine::AutoreleasePool::instance().drain();
    EXPECT_GE(dm->referenceCount(), 1) << "the shared manager is never released";
}

// Each setter writes one key of one type and flushes it to disk at once.
TEST_F(ProgressStore, EverySetterWritesItsKeyAndFlushes) {
    // The lambdas in the table capture nothing, which is what lets them convert to these plain
    // function pointers. A row that captured a local would not compile.
    struct Case {
        const char* what;
        void (*write)(DataManager*);
        int (*read)(DataManager*);
        const char* key;
        bool isBool;
        // The value expected both from the getter and on disk; for a bool key it is 0 or 1.
        int stored;
    };
    // The INT_MIN row gives the longest key: 14 characters of prefix and 11 of number make 25, so
    // a character buffer needs 26 with the terminator.
    const std::vector<Case> cases = {
        {"normal hint of stage 3", [](DataManager* d) { d->setHintStatus(3, 1); },
         [](DataManager* d) { return d->getHintStatus(3); }, "ud_stage_hint_3", false, 1},
        {"special stage -3 keeps its sign in the hint key",
         [](DataManager* d) { d->setHintStatus(-3, 2); },
         [](DataManager* d) { return d->getHintStatus(-3); }, "ud_stage_hint_-3", false, 2},
        {"highest normal clear", [](DataManager* d) { d->setNormalClearStageNo(7); },
         [](DataManager* d) { return d->getNormalClearStageNo(); }, "ud_normal_clear_stage_no",
         false, 7},
        {"special clear uses the positive number",
         [](DataManager* d) { d->setSpecialClearStageNo(3, true); },
         [](DataManager* d) { return int(d->getSpecialClearStageNo(3)); },
         "ud_special_clear_stage_3", true, 1},
        {"special status", [](DataManager* d) { d->setSpecialStatus(1); },
         [](DataManager* d) { return d->getSpecialStatus(); }, "ud_special_stage_status", false, 1},
        {"bells", [](DataManager* d) { d->setSuzu(12); },
         [](DataManager* d) { return d->getSuzuCount(); }, "ud_suzu_count", false, 12},
        {"widest stage number still fits the key buffer",
         [](DataManager* d) { d->setHintStatus(INT_MIN, 1); },
         [](DataManager* d) { return d->getHintStatus(INT_MIN); }, "ud_stage_hint_-2147483648",
         false, 1},
    };
    DataManager* dm = DataManager::sharedManager();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The counter keeps growing across rows, so the check compares against its value just
        // before this write.
        const long flushes = engine::Settings::instance().flushCount();
        c.write(dm);
        EXPECT_EQ(engine::Settings::instance().flushCount(), flushes + 1);
        EXPECT_EQ(c.read(dm), c.stored);
        engine::Settings disk = reloaded();
        // Presence is checked first because a getter returns its default for an absent key, which
        // for a bool could pass as a stored false.
        ASSERT_TRUE(disk.has(c.key)) << c.key;
        if (c.isBool)
            EXPECT_EQ(disk.getBool(c.key), c.stored != 0);
        else
            EXPECT_EQ(disk.getInteger(c.key, -99), c.stored);
    }
    // Neighbouring keys are untouched: stage 3 and stage -3 are different stages.
    EXPECT_FALSE(dm->getSpecialClearStageNo(2));
    // Rows above wrote stages 3, -3 and INT_MIN, so stage -2 must still read its default.
    EXPECT_EQ(dm->getHintStatus(-2), 0);
}

TEST_F(ProgressStore, ValuesComeBackAfterARestart) {
    DataManager* dm = DataManager::sharedManager();
    dm->setNormalClearStageNo(5);
    dm->setSuzu(4);
    dm->setSpecialClearStageNo(1, true);
    // A new process: the store reloads from the same folder.
    engine::Settings::instance().setSaveDirectory(saveDir);
    // The test never calls flush() itself, so these values survive the reload only because each
    // setter did.
    EXPECT_EQ(dm->getNormalClearStageNo(), 5);
    EXPECT_EQ(dm->getSuzuCount(), 4);
    EXPECT_TRUE(dm->getSpecialClearStageNo(1));
}

// The credit is a read-add-write of the same key the store reads, kept inside 0..INT_MAX.
TEST_F(ProgressStore, RewardPointsAreAddedToTheBellsWithoutCorruptingThem) {
    struct Case {
        int stored;  // -1: key absent
        int points;
        int expected;
    };
    // The sum is clamped, not wrapped. 2 - 10 gives -8 and is stored as 0; INT_MAX - 1 + 5 would
    // pass the top by 4 and is stored as INT_MAX. The row with INT_MAX twice needs arithmetic
    // wider than int or a check before adding, since signed overflow is undefined.
    const std::vector<Case> cases = {
        {3, 10, 13},
        {-1, 4, 4},
        {0, 0, 0},
        {5, -3, 2},
        {2, -10, 0},
        {0, INT_MIN, 0},
        {INT_MAX - 1, 5, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX},
        {INT_MAX, -1, INT_MAX - 1},
    };
    int rewards = 0;
    // Only its address matters: it identifies this observer when it is removed at the end.
    int observerTag = 0;
    engine::NotificationCenter::instance().addObserver(&observerTag, "Reward", [&](engine::Ref* o) {
        EXPECT_EQ(o, nullptr);
        ++rewards;
    });
    for (const auto& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored) + " + " + std::to_string(c.points));
        auto& store = engine::Settings::instance();
        store.clear();
        // A row with -1 skips this write and leaves the key absent, so the credit has to start
        // from the default of 0.
        if (c.stored >= 0) store.setInteger("ud_suzu_count", c.stored);
        // Puts the starting value on disk first, so the later disk check sees a change only if the
        // credit flushes.
        store.flush();
        const int before = rewards;
        observer::RewardObserver::getRewardPoint(c.points);
        EXPECT_EQ(common::DataManager::sharedManager()->getSuzuCount(), c.expected);
        EXPECT_EQ(reloaded().getInteger("ud_suzu_count", -99), c.expected) << "flushed at once";
        EXPECT_EQ(rewards, before + 1) << "\"Reward\" posted";
    }
    // A damaged save holding a negative count: it counts as none.
    engine::Settings::instance().setInteger("ud_suzu_count", -10);
    observer::RewardObserver::getRewardPoint(4);
    EXPECT_EQ(reloaded().getInteger("ud_suzu_count", -99), 4);
    // The callback holds a reference to the local counter, so it must be gone before this function
    // returns; a later post would write to a dead variable.
    engine::NotificationCenter::instance().removeAllObservers(&observerTag);
}

// What a damaged or edited save holds is read inside each number's range, so that nothing
// downstream (five times the special status, the next group, the shown bells) can overflow or
// lock the player out.
TEST_F(ProgressStore, StoredNumbersAreReadInsideTheirRanges) {
    struct Case {
        const char* key;
        int stored;
        int (*read)(DataManager*);
        int expected;
    };
    auto bells = [](DataManager* d) { return d->getSuzuCount(); };
    auto cleared = [](DataManager* d) { return d->getNormalClearStageNo(); };
    auto status = [](DataManager* d) { return d->getSpecialStatus(); };
    auto hint = [](DataManager* d) { return d->getHintStatus(4); };
    // The rows fix the ranges: bells 0 to INT_MAX, highest normal clear 0 to 20, special status 0
    // to 1, hint status 0 to 2. A status of 1000000000 reads as 1; five times the raw number would
    // be 5000000000, above the int limit of 2147483647.
    const std::vector<Case> cases = {
        {"ud_suzu_count", -10, bells, 0},
        {"ud_suzu_count", INT_MIN, bells, 0},
        {"ud_suzu_count", INT_MAX, bells, INT_MAX},
        {"ud_normal_clear_stage_no", -3, cleared, 0},
        {"ud_normal_clear_stage_no", 99, cleared, 20},
        {"ud_normal_clear_stage_no", 12, cleared, 12},
        {"ud_special_stage_status", 1000000000, status, 1},
        {"ud_special_stage_status", INT_MAX, status, 1},
        {"ud_special_stage_status", -1, status, 0},
        {"ud_stage_hint_4", 7, hint, 2},
        {"ud_stage_hint_4", -2, hint, 0},
    };
    DataManager* dm = DataManager::sharedManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.stored));
        auto& store = engine::Settings::instance();
        store.clear();
        store.setInteger(c.key, c.stored);
        // The value was put into Settings behind the manager's back, so this passes only if the
        // getter reads the store at each call and clamps there. A cached copy in the manager would
        // break it.
        EXPECT_EQ(c.read(dm), c.expected);
    }
}

// Every change of the bells saturates: a full purse stays full, an empty one stays empty.
TEST_F(ProgressStore, BellChangesSaturateAtBothEnds) {
    struct Case {
        // The stored value is clamped first, then the sum. -10 + 1 becomes 0 + 1 = 1, while
        // INT_MAX + INT_MIN is exactly -1 and becomes 0.
        int stored, delta, expected;
    } cases[] = {
        {INT_MAX, 1, INT_MAX},
        {INT_MAX - 1, 5, INT_MAX},
        {-10, 1, 1},
        {0, -1, 0},
        {3, -5, 0},
        {INT_MAX, INT_MIN, 0},
        {7, -1, 6},
        {0, INT_MAX, INT_MAX},
    };
    DataManager* dm = DataManager::sharedManager();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " + " + std::to_string(c.delta));
        engine::Settings::instance().clear();
        engine::Settings::instance().setInteger("ud_suzu_count", c.stored);
        // One flush is expected even in rows where the count does not move, such as 0 - 1 or
        // INT_MAX + 1.
        const long flushes = engine::Settings::instance().flushCount();
        // The return value is the new clamped count, not the amount that was really added.
        EXPECT_EQ(dm->addSuzu(c.delta), c.expected);
        EXPECT_EQ(engine::Settings::instance().flushCount(), flushes + 1);
        EXPECT_EQ(reloaded().getInteger("ud_suzu_count", -99), c.expected);
    }
}

}  // namespace
