#pragma once
// The player's progress: clears, hints, the special-stage status and bells, kept in the engine's
// settings store. Every setter flushes at once. Setters store what they are given; the rules
// (hint status only grows, purchases need enough bells) are the callers'.
//
// Keys: "ud_normal_clear_stage_no", "ud_special_clear_stage_<k>" (k = 1..5, bool),
// "ud_special_stage_status", "ud_suzu_count", "ud_stage_hint_<stage number>" (negative for
// special stages).
#include <cstddef>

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

private:
    DataManager() = default;
    bool init();
    engine::Settings* store_ = nullptr;
};

}  // namespace common
