#pragma once
// The root layer of the scene in which one stage is played.
//
// Children, in this order: the room container (StageComm), the item-bar holder (StageUiLayer)
// and the navigation-bar holder (StageNaviLayer); the fields only refer to them, the node tree
// owns them. Stage moves items into and out of the four item-bar slots (StageDelegate), switches
// rooms and closes close-ups for the item bar (StageUiDelegate), records a clear in the progress
// store and opens the result, and sends the back key to the stage selection.
#include <string>

#include "StageDelegates.h"
#include "engine/Layer.h"

class StageComm;
class StageUi;
class StageUiLayer;
class StageNaviLayer;

class Stage : public engine::Layer, public StageDelegate, public StageUiDelegate {
  public:
    /// A new scene holding the stage's layer (nullptr when the layer cannot be set up).
    static engine::Scene* scene(int stageNo);
    /// The layer alone, initialised for the stage; nullptr on failure.
    static Stage* create(int stageNo);
    std::string className() const override { return "Stage"; }

    /// Thumbnail picture of an item-bar slot holding `itemNo`; 0 and unknown numbers give the
    /// empty-slot picture.
    static std::string getItemPathName(int itemNo);

    // StageDelegate
    void StageItemGetSelector(int itemNo) override;
    void StageThrowAwayItem(int itemNo) override;
    void StageBackBtnEnableSelector(int room, int tag) override;
    // StageUiDelegate
    void StageUiChangeRoomSelector() override;
    void StageUiBackSelector() override;

    /// Bound to the rooms' clear controls; the sender's tag is the stage number.
    void onClearStage(engine::Ref* sender);

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    int getStageNo() const { return stageNo_; }
    void setStageNo(int n) { stageNo_ = n; }
    /// Room (1 = A, 2 = B) and tag of the close-up that is open or was opened last.
    int getZoomRoom() const { return zoomRoom_; }
    int getZoomTag() const { return zoomTag_; }
    void setZoomRoom(int r) { zoomRoom_ = r; }
    void setZoomTag(int t) { zoomTag_ = t; }
    /// A close-up (room, tag) has opened: the item bar's back button takes the place of the
    /// room-change button, and the close-up is noted as the one open.
    void markZoomOpen(int room, int tag);

    StageComm* getStageComm() const { return comm_; }
    StageUiLayer* getItemBarLayer() const { return itemBar_; }
    StageNaviLayer* getNaviLayer() const { return navi_; }
    /// The item bar inside its holder (nullptr when it could not be read).
    StageUi* getStageUi() const;

    Stage() = default;
    ~Stage() override;
    bool init() override;

  private:
    StageNaviLayer* navi_ = nullptr;
    StageUiLayer* itemBar_ = nullptr;
    int stageNo_ = 0;
    StageComm* comm_ = nullptr;
    int zoomRoom_ = 0;
    int zoomTag_ = 0;
};
