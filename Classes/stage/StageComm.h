#pragma once
// The room container: holds room A and room B (one shown at a time), their close-up
// containers, the poster close-up, the hint view, the cat figure with its bubble, the hand
// pointer that follows the finger, and the stage's puzzle layers.
//
// It implements TrickDelegate for the puzzle layers and RoomDelegate for the rooms and the hint
// view, and reports items and close-ups to the stage scene layer (its parent) through
// StageDelegate. The stage's puzzle is assembled once, when the container first enters the
// scene (StageAssembly); leaving the scene drops the stage delegate and removes every child.
#include <functional>

#include "StageDelegates.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

class RoomA;
class RoomB;
class RoomH;
class Stage;

class StageComm : public engine::Layer, public TrickDelegate, public RoomDelegate {
  public:
    /// The cat figure's scale while a room is shown (a close-up shows it at 1).
    static constexpr float kCatFigureScale = 0.65f;

    static StageComm* create(int stageNo);
    std::string className() const override { return "StageComm"; }

    void setDelegate(StageDelegate* d) { delegate_ = d; }
    StageDelegate* getDelegate() const { return delegate_; }

    /// The stage scene layer this container belongs to (nullptr outside one).
    Stage* getStage() const;

    /// Called after every use of the light switch with the number of uses so far; a stage whose
    /// dark pictures change with the switch sets it in its assembly.
    void setLightSwitchListener(std::function<void(StageComm&, int toggles)> listener) {
        lightSwitchListener_ = std::move(listener);
    }

    /// Shows room 1 (A) or 2 (B); any other value shows A and hides B and the poster close-up.
    /// Close-ups stay as they are.
    void changeShowRoom(int room);
    /// Closes the open close-up (zoomRoom / zoomTag of the stage scene layer; a room other than
    /// 1 means B), gives the item bar its change-room button back and shows the cat at
    /// kCatFigureScale.
    void closeZoom();
    /// Closes the open close-up only; the item bar and the cat figure stay as they are.
    void moreZoomNowClose();
    /// Gives the "clearCat" of both rooms' ways out the picture of the stage's cat.
    void initClearCat(int stageNo);
    /// Builds the five light-off overlays and the stage's dark-only layers.
    void createLightOffView();

    // TrickDelegate
    void TrickSelector(int itemNo) override;
    void TrickThrowAwayItemSelector(int itemNo) override;
    void TrickClearControlSelector() override;
    void TrickNotClearControlSelector() override;
    void TrickClearBControlSelector() override;
    void TrickNotClearBControlSelector() override;
    void TrickClockHourHandChangeSelector() override;
    void TrickCatActionSelector() override;
    void TrickCatActionStage11Selector() override;
    void TrickSetZoomInfo(int room, int tag) override;
    void TrickStage19WhiteOutAnimeSelector() override;
    // RoomDelegate
    void RoomLightSelector(bool lightOn) override;
    void RoomCloseZoomZelector(int room, int tag) override;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* t) override;
    void onTouchMoved(engine::Touch* t) override;
    void onTouchEnded(engine::Touch* t) override;

    int getStageNo() const { return stageNo_; }
    int getShowRoomNo() const { return showRoomNo_; }
    /// Copy of the item bar's selection, written by the item bar on every change.
    int getSelectedItemNo() const { return selectedItemNo_; }
    void setSelectedItemNo(int n) { selectedItemNo_ = n; }
    int getLightToggleCount() const { return lightToggles_; }

    RoomA* getRoomA() const { return roomA_.get(); }
    RoomB* getRoomB() const { return roomB_.get(); }
    RoomH* getRoomH() const { return roomH_.get(); }
    engine::Sprite* getCatFigure() const { return cat_.get(); }
    engine::Sprite* getDarkCat() const { return darkCat_.get(); }
    engine::Sprite* getActionBubble() const { return bubble_.get(); }
    engine::Layer* getCommentLayer() const { return comment_.get(); }
    engine::Sprite* getHandPointer() const { return hand_.get(); }
    /// Stage 19's white flash layer (set by that stage's assembly; added to the container there).
    void setWhiteOutLayer(engine::ColorLayer* l) { whiteOut_ = l; }
    engine::ColorLayer* getWhiteOutLayer() const { return whiteOut_.get(); }

    StageComm() = default;
    ~StageComm() override;
    bool init() override;

  private:
    engine::RefPtr<RoomA> roomA_;
    engine::RefPtr<RoomB> roomB_;
    engine::RefPtr<RoomH> roomH_;
    engine::RefPtr<engine::ColorLayer> whiteOut_;
    engine::RefPtr<engine::Sprite> cat_, darkCat_, bubble_;
    engine::RefPtr<engine::Layer> comment_;
    engine::RefPtr<engine::Sprite> hand_;
    int stageNo_ = 1;
    int showRoomNo_ = 1;
    int selectedItemNo_ = 0;
    int lightToggles_ = 0;
    StageDelegate* delegate_ = nullptr;
    bool assembled_ = false;
    std::function<void(StageComm&, int)> lightSwitchListener_;
};
