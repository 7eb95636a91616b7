#pragma once
// The player's progress: clears, hints, the special-stage status and bells, kept in the engine's
// settings store. Every setter flushes at once. The rules (hint status only grows, purchases
// need enough bells) are the callers'; the store only keeps every number inside its range:
// getters clamp what a damaged or edited save holds (bells 0..INT_MAX, highest clear 0..20,
// special status 0..1, hint status 0..2) and setters clamp what they are given the same way.
//
// Keys: "ud_normal_clear_stage_no", "ud_special_clear_stage_<k>" (k = 1..5, bool),
// "ud_special_stage_status", "ud_suzu_count", "ud_stage_hint_<stage number>" (negative for
// special stages).
#include <cstddef>
#include <string>

#include "engine/Ref.h"

namespace engine {
class Settings;
}

namespace common {

class DataManager : public engine::Ref {
  public:
    static constexpr const char* KEY_NORMAL_CLEAR = "ud_normal_clear_stage_no";
    static constexpr const char* KEY_SPECIAL_CLEAR = "ud_special_clear_stage_%d";
    static constexpr const char* KEY_SPECIAL_STATUS = "ud_special_stage_status";
    static constexpr const char* KEY_SUZU = "ud_suzu_count";
    static constexpr const char* KEY_STAGE_HINT = "ud_stage_hint_%d";

    /// The process-wide instance (created and initialised on first use, never destroyed).
    static DataManager* sharedManager();

    /// 0 none, 1 normal hint bought, 2 extreme hint bought too.
    int getHintStatus(int stageNo) const;
    void setHintStatus(int stageNo, int status);
    /// Highest normal stage cleared (0: none).
    int getNormalClearStageNo() const;
    void setNormalClearStageNo(int stageNo);
    /// k is the special stage's own number, 1 to 5.
    bool getSpecialClearStageNo(int k) const;
    void setSpecialClearStageNo(int k, bool cleared);
    /// Number of unlocked groups of five special stages.
    int getSpecialStatus() const;
    void setSpecialStatus(int status);
    int getSuzuCount() const;
    void setSuzu(int count);
    /// Adds (or with a negative amount takes) bells, saturating at 0 and INT_MAX; flushes.
    /// Returns the new count.
    int addSuzu(int delta);

    /// Ranges of the stored numbers.
    static constexpr int kMaxNormalClear = 20;
    static constexpr int kMaxSpecialStatus = 1;
    static constexpr int kMaxHintStatus = 2;

    /// True when the last load found the save unreadable and started afresh (the unreadable
    /// file is kept; its name is in the log). Cleared by acknowledgeProgressReset.
    bool progressWasReset() const;
    void acknowledgeProgressReset();

  private:
    DataManager() = default;
    bool init();
    engine::Settings* store_ = nullptr;
    std::string acknowledged_;  // the set-aside copy the player has been told about
};

}  // namespace common
