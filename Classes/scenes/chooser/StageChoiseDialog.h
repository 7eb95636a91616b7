#pragma once
// The unlock dialog of the stage selection: spend 5 bells to open the next group of five special
// stages. OK is only offered when the group is the next one and enough bells are owned; "not
// now" closes the dialog and changes nothing; a refused unlock is shown only by the greyed OK,
// with no message. A successful unlock opens the special tab of a new stage selection, which shows
// the released stages.
#include <string>

#include "ChooserCard.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"

class StageChoiseDialog : public ChooserCard {
  public:
    /// Bells one group of special stages costs, and the stages in a group.
    static constexpr int kUnlockCost = 5;
    static constexpr int kGroupSize = 5;

    /// The dialog for group `groupNo` (1: special stages 1 to 5), or nullptr.
    static StageChoiseDialog* createDialog(int groupNo);
    std::string className() const override { return "StageChoiseDialog"; }

    /// Plays the button sound and closes the dialog.
    void hide() override;
    virtual bool initDialog(int groupNo);

    /// The OK item: unlocks the group when it may, then closes the dialog.
    void onBtn(engine::Ref* sender);

    engine::MenuItem* getOkItem() const { return okItem_.get(); }
    engine::MenuItem* getNoItem() const { return noItem_.get(); }

  private:
    /// May group `groupNo` be released with what the store holds now?
    static bool mayUnlock(int groupNo);
    /// Is group `groupNo` the one that opens next?
    static bool isNextGroup(int groupNo);

    engine::RefPtr<engine::MenuItem> okItem_, noItem_;
};
