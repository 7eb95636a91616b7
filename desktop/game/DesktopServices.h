#pragma once
// Stand-ins for the Android side's Java services, for desktop runs and tests.
//
// install() registers a handler on a RegistryBridge for every Java method the game calls. The
// handlers keep the state a desktop front end needs to imitate the Android screen: whether the
// ADG banner and the nend icons or banner are up (drawn as placeholder strips outside the game
// picture), and whether an offer wall, recommendation wall or dialog advertisement was asked
// for. The offer-wall panel credits points through observer::RewardObserver, the same path as
// the Android receiver. Analytics and review requests are written to the log.
#include <string>

namespace engine {
class RegistryBridge;
}

class DesktopServices {
  public:
    static DesktopServices& instance();
    /// Registers every stand-in on the bridge (replacing earlier registrations of those names).
    void install(engine::RegistryBridge& bridge);
    /// Back to the state of a fresh start: nothing shown, nothing asked for.
    void reset();

    bool bannerVisible() const { return banner_; }
    bool nendIconsVisible() const { return nendIcons_; }
    bool nendBannerVisible() const { return nendBanner_; }

    /// The offer wall was asked for and its panel is open.
    bool offerWallOpen() const { return offerWall_; }
    /// The panel's "earn" action: credits the points as the Android receiver does and closes it.
    void creditOfferWall(int points);
    void closeOfferWall() { offerWall_ = false; }

    /// What a click on the panel of whatever wall or dialog is open does: on the offer wall,
    /// `earn` credits `points` (returned) and closes it, else it only closes; the recommendation
    /// wall and the dialog advertisement close. Returns the points credited (0 for none).
    int answerOpenPanel(bool earn, int points);

    bool recommendationWallOpen() const { return gameFeat_; }
    void closeRecommendationWall() { gameFeat_ = false; }
    bool dialogAdOpen() const { return aidDialog_; }
    void closeDialogAd() { aidDialog_ = false; }
    int reviewRequests() const { return reviews_; }

  private:
    bool banner_ = false, nendIcons_ = false, nendBanner_ = false;
    bool offerWall_ = false, gameFeat_ = false, aidDialog_ = false;
    int reviews_ = 0;
};
