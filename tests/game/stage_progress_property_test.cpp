// The stored numbers under random play: from hostile starting saves, random sequences of clears,
// offer-wall rewards, hint purchases and special unlocks, each through the game's own handler.
// After every step bells, the highest clear, the special status and hint statuses are in range,
// and the bells changed by exactly what the rules allow for that step.
#include <climits>
#include <random>

#include "RewardObserver.h"
#include "StageChoiseDialog.h"
#include "StageTestEnv.h"
#include "engine/Menu.h"

namespace {

// Runs random steps against a small model of the bell rules and compares the game with it. A
// snapshot taken before each step feeds the model: `expected` starts from its bells and changes by
// what the step allows. Afterwards the game's count, the count in the save directory and the
// ranges are checked. The generator has a fixed seed, so the same steps come up on each run.
class StoredNumbers : public StageTestEnv {
  protected:
    struct Snapshot {
        // Wider than int, so that a sum can pass INT_MAX before it is cut back: INT_MAX + INT_MAX
        // is 4294967294 here but would overflow an int.
        long long bells;
        int cleared, status;
    };
    Snapshot snap() const {
        return {data()->getSuzuCount(), data()->getNormalClearStageNo(),
                data()->getSpecialStatus()};
    }
    // An ASSERT leaves only the function it stands in, so a failure here is recorded but the
    // calling test goes on.
    void checkRanges(const std::string& step) {
        SCOPED_TRACE(step);
        const Snapshot s = snap();
        ASSERT_GE(s.bells, 0);
        ASSERT_LE(s.bells, INT_MAX);
        ASSERT_GE(s.cleared, 0);
        ASSERT_LE(s.cleared, 20);
        ASSERT_GE(s.status, 0);
        ASSERT_LE(s.status, 1);
        for (int stageNo : {1, 9, 20, -1, -5}) {
            ASSERT_GE(data()->getHintStatus(stageNo), 0);
            ASSERT_LE(data()->getHintStatus(stageNo), 2);
        }
    }
    // Limits a count to what can be stored: -5 becomes 0 and 2147483648 becomes 2147483647.
    static long long saturate(long long v) { return std::clamp<long long>(v, 0, INT_MAX); }
};

TEST_F(StoredNumbers, RandomPlayFromHostileSavesKeepsEveryCountInRange) {
    // The values lie around the limits the rules use: 0, the price of five bells, the last stage
    // 20, and both ends of int.
    const int extremes[] = {INT_MIN, -1000000000, -5, -1, 0,          1,           4,
                            5,       19,          20, 21, 1000000000, INT_MAX - 1, INT_MAX};
    const int stages[] = {1, 2, 5, 12, 20, -1, -3, -5};
    const int rewards[] = {INT_MIN, -7, 0, 1, 3, 100, INT_MAX};
    std::mt19937 rng(20261225);
    // The list is taken by reference to keep its array type; passed by value it would decay to a
    // pointer and std::size would not compile.
    auto any = [&](auto& list) { return list[rng() % std::size(list)]; };
    constexpr int kSequences = 6, kSteps = 25;
    for (int seq = 0; seq < kSequences; ++seq) {
        // A hostile starting save, read back as the game would at start.
        {
            // A separate Settings object writes the save, which must be flushed before the game's
            // own instance is pointed at the directory below.
            engine::Settings disk;
            disk.setSaveDirectory(saveDir);
            for (const char* key :
                 {"ud_suzu_count", "ud_normal_clear_stage_no", "ud_special_stage_status",
                  "ud_stage_hint_1", "ud_stage_hint_-3", "ud_stage_hint_12"})
                disk.setInteger(key, any(extremes));
            for (int k = 1; k <= 5; ++k)
                disk.setBool("ud_special_clear_stage_" + std::to_string(k), rng() % 2);
            ASSERT_TRUE(disk.flush());
        }
        engine::Settings::instance().setSaveDirectory(saveDir);
        checkRanges("start of sequence " + std::to_string(seq));

        for (int step = 0; step < kSteps; ++step) {
            const Snapshot before = snap();
            long long expected = before.bells;
            std::string what;
            switch (rng() % 4) {
                case 0: {  // clear a stage: a bell on the first clear only
                    const int n = any(stages);
                    what = "clear " + std::to_string(n);
                    // Must be worked out before the clear is recorded. A special stage has its own
                    // flag under its positive number. A normal one counts as new only above the
                    // highest clear: with 12 cleared, stage 5 earns nothing and 20 earns a bell.
                    const bool first =
                        n < 0 ? !data()->getSpecialClearStageNo(-n) : before.cleared < n;
                    ASSERT_TRUE(open(n));
                    stage->onClearStage(comm()->getRoomA()->getClearControl());
                    if (first) expected = saturate(expected + 1);
                    if (n > 0) {
                        // Clearing a lower stage never lowers the stored number.
                        ASSERT_EQ(data()->getNormalClearStageNo(), std::max(before.cleared, n))
                            << what;
                    }
                    break;
                }
                case 1: {  // offer-wall points
                    const int points = any(rewards);
                    what = "reward " + std::to_string(points);
                    observer::RewardObserver::getRewardPoint(points);
                    // Rewards can be negative: 3 bells and a reward of -7 end at 0.
                    expected = saturate(expected + points);
                    break;
                }
                case 2: {  // a hint, as the hint view offers it: the normal one, then the extreme
                           // one
                    const int n = any(stages);
                    ASSERT_TRUE(open(n));
                    const int hint = data()->getHintStatus(n);
                    what = "hint of " + std::to_string(n) + " at status " + std::to_string(hint);
                    // Leaves only the switch, so the checks after it still confirm that no bell
                    // was taken.
                    if (hint == 2) break;  // nothing left to offer
                    auto* btn =
                        testsupport::Harness::find(comm()->getRoomA(), [](engine::Node* node) {
                            auto* b = dynamic_cast<engine::ControlButton*>(node);
                            return b && b->selectorName() == "onHintBtn";
                        });
                    ASSERT_NE(btn, nullptr);
                    h->tapNode(btn);
                    ASSERT_NE(hintView(), nullptr);
                    // The answer is given by calling the handler directly with a bare node; its
                    // tag 1 means yes.
                    engine::RefPtr<engine::Node> yes(engine::Node::create());
                    yes->setTag(1);
                    if (hint == 0)
                        hintView()->onAlert(yes.get());
                    else
                        hintView()->onExtremeAlert(yes.get());
                    if (before.bells >= 1) {
                        expected -= 1;
                        ASSERT_EQ(data()->getHintStatus(n), hint + 1) << what;
                    } else {
                        ASSERT_EQ(data()->getHintStatus(n), hint)
                            << what << ": bought without bells";
                    }
                    break;
                }
                case 3: {  // unlock the special group
                    what = "unlock";
                    engine::RefPtr<StageChoiseDialog> dialog = StageChoiseDialog::createDialog(1);
                    ASSERT_NE(dialog, nullptr);
                    // Exactly five bells are enough and leave 0. At status 1 nothing more is
                    // charged, however many bells there are.
                    const bool allowed = before.status == 0 && before.bells >= 5;
                    dialog->onBtn(dialog->getOkItem());
                    if (allowed) expected -= 5;
                    ASSERT_EQ(data()->getSpecialStatus(), allowed ? 1 : before.status) << what;
                    break;
                }
            }
            ASSERT_EQ(data()->getSuzuCount(), expected) << what << " from " << before.bells;
            {
                engine::Settings disk;  // what a fresh process would read
                disk.setSaveDirectory(saveDir);
                // The raw number is limited first because a step that writes nothing can leave the
                // hostile value on disk: a saved -5 counts as 0 in the game.
                ASSERT_EQ(saturate(disk.getInteger("ud_suzu_count")), expected)
                    << what << ": not what was saved";
            }
            checkRanges(what);
            h->step();
        }
    }
}

}  // namespace
