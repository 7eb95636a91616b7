#pragma once
// Stage 11: a board in room B has four hollows shaped like a collar, a mushroom, a star and a
// fish bone. Filling all four with the matching items unlocks the cat door in room A.
//
//   the collar        lies in room A's lower drawer
//   the goldfish      swims in room A's bowl: a tap makes it leap, a tap while it is in the air
//                     catches it (the fish)
//   the mist sprayer  stands on the plant shelf of room B (first close-up)
//   the mushroom      grows in room B's bowl once it is misted with the sprayer
//   the star          glows on room B's wall, and can be taken, only while the light is off
//   the fish bone     what a hungry cat (in either room) leaves of the fish
//
//   Trick11        container class: reads the four layers below, never shown
//   Trick11A       room A: cat door, drawers, collar, goldfish, a cat ("ccbi/trick_11_a.ccbi")
//   Trick11B       room B: bowl, mushroom, a cat, the shelf and the board ("ccbi/trick_11_b.ccbi")
//   Trick11BZoom   close-up 88 of room B: the mist sprayer ("ccbi/trick_11_b_zoom.ccbi")
//   Trick11BZoom1  close-up 188 of room B: the board with the hollows
//   ("ccbi/trick_11_b_zoom_1.ccbi") Trick11BOff    room B in the dark: the star
//   ("ccbi/trick_11_b_off.ccbi")
//
// Layout contract: item buttons carry the item they give as tag (collar 4, fish 5, sprayer 6,
// mushroom 7, star 8), the hollows the item they take (4, 7, 8, 9); the board's fixture in room
// B carries tag 1, the shelf's any other; the drawer buttons -1 (closed); the keyhole button a
// tag other than 1 (locked). Whether an item still lies is its sprite's visibility.
#include <string>

#include "StageDelegates.h"
#include "Trick/kit/PuzzleLayer.h"
#include "engine/ControlButton.h"
#include "engine/Layer.h"
#include "engine/Layout.h"
#include "engine/Sprite.h"

class StageComm;

/// Implemented by room A's layer: the board is complete; the fish was given in room B.
class Trick11ADelegate {
  public:
    virtual ~Trick11ADelegate() = default;
    virtual void Trick11ACatActionSelector() {}
    virtual void Trick11AKingyoBoneGetSelector() {}
};

/// Implemented by room B's layer: the fish was given in room A.
class Trick11BDelegate {
  public:
    virtual ~Trick11BDelegate() = default;
    virtual void Trick11BKingyoBoneGetSelector() {}
};

/// Room A of stage 11.
class Trick11A : public PuzzleLayer, public Trick11ADelegate {
  public:
    /// How far above its resting height the goldfish must be to be caught.
    static constexpr float kCatchHeight = 10;

    static Trick11A* create() { return engine::make<Trick11A>(); }
    std::string className() const override { return "Trick11A"; }
    void setBDelegate(Trick11BDelegate* d) { bDelegate_ = d; }
    /// The timelines of this layer's file ("kingyoAnime", the goldfish's leap).
    void setAnimationManager(engine::AnimationManager* m) { animations_ = m; }

    /// Locked (tag other than 1): the lock sound. Unlocked: opens the door, shows the way out.
    void onCatKeyHole(engine::Ref* sender);
    /// The drawers: tag -1 closed (shows the open picture and sets 1), anything else closes.
    void onRackTopBtn(engine::Ref* sender);
    void onRackBottomBtn(engine::Ref* sender);
    /// The collar: given once, then its button goes too.
    void onItem(engine::Ref* sender);
    /// Resting goldfish: it leaps. In the air: caught.
    void onItemKingyo(engine::Ref* sender);
    /// With the fish selected, the hungry cat eats it and leaves the bone (once, in either room).
    void onCat(engine::Ref* sender);

    /// The board is complete: the cat reacts and the keyhole unlocks at once.
    void Trick11ACatActionSelector() override;
    /// The fish went to room B's cat.
    void Trick11AKingyoBoneGetSelector() override { fishGiven_ = true; }
    /// Shows the unlocked keyhole and marks its button unlocked.
    void trickClearSelector();

    engine::Sprite* getCatDoor() const { return catDoor_.get(); }
    engine::Sprite* getCatDoorKeyhole() const { return keyhole_.get(); }
    engine::ControlButton* getCatKeyHoleControl() const { return keyholeControl_.get(); }
    engine::Sprite* getRackOpenTop() const { return rackOpenTop_.get(); }
    engine::Sprite* getRackOpenBottom() const { return rackOpenBottom_.get(); }
    engine::Sprite* getItemKubiwa() const { return kubiwa_.get(); }
    engine::Sprite* getKingyo() const { return kingyo_.get(); }
    engine::AnimationManager* getAnimationManager() const { return animations_.get(); }
    float getKingyoStartY() const { return kingyoStartY_; }
    bool isFishGiven() const { return fishGiven_; }

    bool init() override;
    void onEnter() override;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> catDoor_, keyhole_;
    engine::RefPtr<engine::ControlButton> keyholeControl_;
    engine::RefPtr<engine::Sprite> rackOpenBottom_, rackOpenTop_, kubiwa_, kingyo_;
    engine::RefPtr<engine::AnimationManager> animations_;
    float kingyoStartY_ = 0;
    bool fishGiven_ = false;
    Trick11BDelegate* bDelegate_ = nullptr;
};

/// Room B of stage 11.
class Trick11B : public PuzzleLayer, public Trick11BDelegate {
  public:
    static Trick11B* create() { return engine::make<Trick11B>(); }
    std::string className() const override { return "Trick11B"; }
    void setADelegate(Trick11ADelegate* d) { aDelegate_ = d; }

    /// Opens close-up 188 (the board) for a fixture tagged 1, else close-up 88 (the shelf).
    void onZoomControl(engine::Ref* sender);
    /// With the mist sprayer selected the sprayer is used up and the mushroom comes up.
    void onBowl(engine::Ref* sender);
    /// The mushroom, once grown: given once.
    void onItem(engine::Ref* sender);
    /// As Trick11A::onCat, without the meow.
    void onCat(engine::Ref* sender);

    /// The fish went to room A's cat.
    void Trick11BKingyoBoneGetSelector() override { fishGiven_ = true; }

    engine::Sprite* getItemKinoko() const { return kinoko_.get(); }
    engine::ControlButton* getBowlControl() const { return bowlControl_.get(); }
    bool isFishGiven() const { return fishGiven_; }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> kinoko_;
    engine::RefPtr<engine::ControlButton> bowlControl_;
    bool fishGiven_ = false;
    Trick11ADelegate* aDelegate_ = nullptr;
};

/// Close-up 88 of room B: the plant shelf with the mist sprayer.
class Trick11BZoom : public PuzzleLayer {
  public:
    static Trick11BZoom* create() { return engine::make<Trick11BZoom>(); }
    std::string className() const override { return "Trick11BZoom"; }

    /// The sprayer: given once.
    void onItem(engine::Ref* sender);

    engine::Sprite* getItemKirifuki() const { return kirifuki_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> kirifuki_;
};

/// Close-up 188 of room B: the board with four hollows (collar 4, mushroom 7, star 8, bone 9).
class Trick11BZoom1 : public PuzzleLayer {
  public:
    static Trick11BZoom1* create() { return engine::make<Trick11BZoom1>(); }
    std::string className() const override { return "Trick11BZoom1"; }
    void setADelegate(Trick11ADelegate* d) { aDelegate_ = d; }

    /// Fills the touched hollow when its item is selected; the fourth one unlocks the door.
    void onItemHollow(engine::Ref* sender);

    /// The filled picture of a hollow by the item it takes (nullptr for other numbers).
    engine::Sprite* getWallPicture(int itemNo) const;
    bool isComplete() const;

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> wallKinoko_, wallFish_, wallKubiwa_, wallStar_;
    Trick11ADelegate* aDelegate_ = nullptr;
};

/// Room B in the dark (on its light-off overlay): the glowing star, which can be taken then.
class Trick11BOff : public PuzzleLayer {
  public:
    static Trick11BOff* create() { return engine::make<Trick11BOff>(); }
    std::string className() const override { return "Trick11BOff"; }

    /// The star: given once.
    void onItem(engine::Ref* sender);

    engine::Sprite* getItemStar() const { return star_.get(); }

    bool onAssignMember(engine::Ref* target, const char* memberName, engine::Node* node) override;
    engine::ControlCallback onResolveControlSelector(engine::Ref* target,
                                                     const char* name) override;

  private:
    engine::RefPtr<engine::Sprite> star_;
};

/// Container class: reads the stage's four layout files in order and keeps their roots (without
/// owning them) until the room container has placed them.
class Trick11 : public engine::Layer {
  public:
    static Trick11* create() { return engine::make<Trick11>(); }
    bool init() override;
    /// The assembly row of stage 11: A and B in their rooms' main views, the shelf (88) and the
    /// board (188) in room B's zoom container, the delegates crossed between the layers; room
    /// A's own goldfish bowl goes, and the cat's "Yum!" goes on the comment layer.
    static void assemble(StageComm& comm);
    /// Puts the star's dark view on room B's light-off overlay.
    static void addDarkLayers(StageComm& comm);

    Trick11A* a = nullptr;
    Trick11B* b = nullptr;
    Trick11BZoom* zoom = nullptr;
    Trick11BZoom1* zoom1 = nullptr;
    /// The timelines of room A's file, handed to Trick11A.
    engine::RefPtr<engine::AnimationManager> aAnimations;
};

class Trick11ALoader : public engine::LayerLoader<Trick11A> {};
class Trick11BLoader : public engine::LayerLoader<Trick11B> {};
class Trick11BZoomLoader : public engine::LayerLoader<Trick11BZoom> {};
class Trick11BZoom1Loader : public engine::LayerLoader<Trick11BZoom1> {};
class Trick11BOffLoader : public engine::LayerLoader<Trick11BOff> {};
