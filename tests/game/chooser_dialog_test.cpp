// The unlock dialog of the special stages and the diary pages: what they allow, what they
// change, and that nothing underneath reacts while one is open.
#include "ChooserTestEnv.h"

using namespace engine;

// Builds the unlock dialog and the diary page, either directly through their createDialog
// functions or by tapping through a running screen, and checks what a tap leaves behind. Tests
// that open a screen set the stored bells or clear counts first, then record the scene and clear
// the recorded sounds once the dialog is open. Whatever is counted afterwards therefore belongs to
// the taps under test, and comparing scene pointers tells a replaced screen from one that stayed.
class ChooserDialog : public ChooserTestEnv {
  protected:
    /// The special tab of the stage selection with the unlock dialog opened from its cover.
    StageChoiseDialog* openUnlockDialog() {
        openSelect(1);
        // The cover is found by its selector name, and one is expected. An ASSERT cannot be used
        // in a function that returns a value, so the empty check below guards covers[0], and
        // callers must test the result for nullptr.
        auto covers = all<ControlButton>(
            page1(), [](ControlButton* b) { return b->selectorName() == "onUnlockBtn"; });
        EXPECT_EQ(covers.size(), 1u);
        if (covers.empty()) return nullptr;
        h->tapNode(covers[0]);
        return openDialog<StageChoiseDialog>();
    }
};

TEST_F(ChooserDialog, OkIsOfferedOnlyForTheNextGroupWithFiveBells) {
    // OK needs at least five bells and a group exactly one above the stored status. Four bells are
    // one short, status 1 with group 1 is already open, and status 0 with group 2 would skip a
    // group, so ten bells do not help there.
    struct Case {
        int bells, status, group;
        bool offered;
    } cases[] = {
        {4, 0, 1, false}, {5, 0, 1, true}, {30, 0, 1, true}, {10, 1, 1, false}, {10, 0, 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("bells " + std::to_string(c.bells) + ", status " + std::to_string(c.status) +
                     ", group " + std::to_string(c.group));
        data()->setSuzu(c.bells);
        data()->setSpecialStatus(c.status);
        // This dialog is never put into a scene, so the RefPtr holds a reference to it through the
        // checks.
        RefPtr<StageChoiseDialog> dialog = StageChoiseDialog::createDialog(c.group);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->getOkItem()->isEnabled(), c.offered);
        EXPECT_EQ(dialog->getOkItem()->getTag(), c.group);
    }
}

TEST_F(ChooserDialog, UnlockingSpendsFiveBellsAndOpensTheSpecialStages) {
    data()->setNormalClearStageNo(1);
    data()->setSuzu(5);
    StageChoiseDialog* dialog = openUnlockDialog();
    ASSERT_NE(dialog, nullptr);
    Scene* before = h->scene();
    // Opening the dialog took a tap of its own, so sounds and bridge calls are dropped here; the
    // exact lists below then hold only what OK causes.
    h->audio().clear();
    h->bridge().clearCalls();

    h->tapNode(dialog->getOkItem());
    h->step();
    EXPECT_EQ(data()->getSuzuCount(), 0);
    EXPECT_EQ(data()->getSpecialStatus(), 1);
    // The default of -1 tells a stored zero from a key that was never written.
    EXPECT_EQ(reloaded().getInteger("ud_suzu_count", -1), 0) << "written through to storage";
    // The order matters too: the unlock event is sent before the new stage selection reports its
    // view.
    EXPECT_EQ(analytics(), (std::vector<std::string>{
                               "trackEvent:Stage,SpStageLiberation,SP_STAGE_1-5_LIBERATION",
                               "trackView:StageChoise"}));
    EXPECT_EQ(played("sounds/commBtnSe.mp3"), 1);

    // A fresh stage selection on the special tab, with all five open and no dialog.
    ASSERT_NE(h->scene(), before);
    EXPECT_EQ(sceneClass(), "StageChoise");
    EXPECT_EQ(frame()->getTab(), 1);
    // Special stages carry negative tags here, so stage 1 of the special tab is -1.
    EXPECT_EQ(entryTags(), (std::vector<int>{-1, -2, -3, -4, -5}));
    EXPECT_EQ(openDialog<StageChoiseDialog>(), nullptr);
}

TEST_F(ChooserDialog, ARefusedUnlockChangesNothingAndNotNowJustCloses) {
    // Four bells is the highest count that still cannot pay.
    data()->setSuzu(4);
    StageChoiseDialog* dialog = openUnlockDialog();
    ASSERT_NE(dialog, nullptr);
    Scene* before = h->scene();
    h->audio().clear();

    h->tapNode(dialog->getOkItem());  // disabled: nothing happens
    h->step();
    EXPECT_EQ(data()->getSuzuCount(), 4);
    EXPECT_EQ(data()->getSpecialStatus(), 0);
    // The same pointer shows that the refused tap neither closed the dialog nor replaced it.
    EXPECT_EQ(openDialog<StageChoiseDialog>(), dialog);
    EXPECT_EQ(played("sounds/commBtnSe.mp3"), 0);

    h->tapNode(dialog->getNoItem());
    h->step();
    EXPECT_EQ(openDialog<StageChoiseDialog>(), nullptr);
    EXPECT_EQ(h->scene(), before);
    // The sounds were last cleared before both taps, so this one sound is the "not now" button's.
    EXPECT_EQ(played("sounds/commBtnSe.mp3"), 1);
    EXPECT_EQ(data()->getSuzuCount(), 4);
    EXPECT_EQ(data()->getSpecialStatus(), 0);
    // A default of 0 is right here, because a refused unlock may leave the key unwritten.
    EXPECT_EQ(reloaded().getInteger("ud_special_stage_status", 0), 0);

    // Closed again, the screen underneath answers once more.
    h->tapNode(frame()->getNormalTab());
    h->step();
    EXPECT_EQ(frame()->getTab(), 0);
}

TEST_F(ChooserDialog, TouchesUnderAnOpenDialogDoNothing) {
    data()->setNormalClearStageNo(3);
    // Two bells cannot pay for a group, yet the dialog must still open.
    data()->setSuzu(2);
    struct Case {
        const char* dialog;
    } cases[] = {{"unlock"}, {"diary"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        bool unlock = std::string(c.dialog) == "unlock";
        if (unlock) {
            ASSERT_NE(openUnlockDialog(), nullptr);
        } else {
            openDiary(0);
            h->tapNode(entryButtons()[0]);
            ASSERT_NE(openDialog<CatDiaryDialog>(), nullptr);
        }
        Scene* before = h->scene();
        // Counted with the dialog already open, so an unchanged count means that nothing was
        // stacked on it and it was not closed.
        const size_t layers = before->getChildrenCount();
        h->audio().clear();
        // The tab, the home button and an entry underneath, each away from the dialog's own button.
        ChoiseBase* f = frame();
        // The inactive tab is chosen for each screen, since the active one ignores touches even
        // without a dialog.
        std::vector<Node*> under = {unlock ? f->getNormalTab() : f->getSpecialTab(),
                                    menuItem(ChoiseBase::TitleMenu), f->getLeftBtn()};
        // Three cleared stages give three cat buttons, so index 2 exists.
        if (!unlock) under.push_back(entryButtons()[2]);
        for (Node* n : under) {
            h->tapNode(n);
            h->step();
        }
        EXPECT_EQ(h->scene(), before);
        EXPECT_EQ(before->getChildrenCount(), layers) << "no second dialog";
        EXPECT_EQ(played("sounds/commBtnSe.mp3"), 0);
    }
}

TEST_F(ChooserDialog, DiaryPagesShowTheCatsLargePicture) {
    // The number is not padded in these names: entry 12 gives diary_cat12 and special entry 3
    // gives diary_catsp3.
    struct Case {
        int entry, tab;
        const char* picture;
    } cases[] = {{12, 0, "ccbResources/cat/diary/diary_cat12.png"},
                 {3, 1, "ccbResources/cat/diary/diary_catsp3.png"}};
    for (const Case& c : cases) {
        RefPtr<CatDiaryDialog> page = CatDiaryDialog::createDialog(c.entry, c.tab);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->getCatPicture(), nullptr);
        EXPECT_EQ(page->getCatPicture()->frameName(), c.picture);
        // It hangs from the top edge of the card.
        EXPECT_EQ(page->getCatPicture()->getAnchorPoint(), Vec2(0.5f, 1));
        // With the anchor at the middle of its top edge, a y equal to the card's height lines up
        // both top edges, however tall the picture is.
        EXPECT_FLOAT_EQ(page->getCatPicture()->getPositionY(),
                        page->getDialogPicture()->getContentSize().height);
    }
}

TEST_F(ChooserDialog, ClosingADiaryPagePlaysTheButtonSoundOnce) {
    data()->setNormalClearStageNo(1);
    openDiary(0);
    h->tapNode(entryButtons()[0]);
    CatDiaryDialog* page = openDialog<CatDiaryDialog>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getCatPicture()->frameName(), "ccbResources/cat/diary/diary_cat1.png");
    // Opening the page plays the same button sound, so it must be cleared before closing is
    // counted.
    h->audio().clear();
    h->tapNode(page->getCloseItem());
    h->step();
    EXPECT_EQ(openDialog<CatDiaryDialog>(), nullptr);
    EXPECT_EQ(played("sounds/commBtnSe.mp3"), 1);
    EXPECT_EQ(sceneClass(), "CatDiary");
}
