// The native wrappers reach the Java methods by the right class, name and signature, and the
// desktop stand-ins keep the state the desktop front end draws.
#include <string>
#include <vector>

#include "ADG.h"
#include "AidAd.h"
#include "DataManager.h"
#include "GameFeat.h"
#include "GoogleAnalytics.h"
#include "Metaps.h"
#include "Nend.h"
#include "Review.h"
#include "ShellTestEnv.h"

namespace {

// Calls the static service wrappers and checks both ends of the path: the class, method, signature
// and arguments recorded by the bridge, and the state DesktopServices keeps when its registered
// methods answer. The bridge looks methods up by strings, so a wrong name shows up only at run
// time, as a call that was not found. Offer-wall tests follow the credit further, into the bell
// count and onto the disk. DesktopServices is shared, and its panels stay open from one step of a
// test to the next.
class ServiceBridges : public ShellTestEnv {};

TEST_F(ServiceBridges, EveryWrapperCallsItsJavaMethod) {
    const std::string activity = "jp/tolv/escape/purrel/Tabbyvault";
    struct Case {
        void (*call)();
        std::string classPath, method, signature;
    };
    // Names must match the Java side letter for letter, NendSartBanner included. In a signature,
    // ()V means no arguments and no result, and each Ljava/lang/String; is one string argument.
    // trackEvent has three of them, so its number 5 has no place in the call.
    const std::vector<Case> cases = {
        {[] { ext::ADG::showBanner(); }, activity, "adgShowBanner", "()V"},
        {[] { ext::ADG::hideBanner(); }, activity, "adgHideBanner", "()V"},
        {[] { ext::GameFeat::show(); }, "jp/tolv/escape/purrel/GameFeat", "showWall", "()V"},
        {[] { androidAds::Nend::startIcons(); }, activity, "NendStartIcons", "()V"},
        {[] { androidAds::Nend::stopIcons(); }, activity, "NendStopIcons", "()V"},
        {[] { androidAds::Nend::startBanner(); }, activity, "NendSartBanner", "()V"},
        {[] { androidAds::Nend::stopBanner(); }, activity, "NendStopBanner", "()V"},
        {[] { ext::Metaps::offerWall(); }, "jp/tolv/escape/purrel/Metaps", "goMetapsOfferWall",
         "()V"},
        {[] { ext::Review::googleReview(); }, activity, "ReviewGoogleReview", "()V"},
        {[] { ext::AidAd::showDialogOnDemand(); }, "jp/tolv/escape/purrel/AidPlugin",
         "showDialogOnDemand", "()V"},
        {[] { ext::AidAd::showDialogOnExit(); }, "jp/tolv/escape/purrel/AidPlugin",
         "showDialogOnExit", "()V"},
        {[] { ext::GoogleAnalytics::trackView("Top"); }, activity, "trackView",
         "(Ljava/lang/String;)V"},
        {[] { ext::GoogleAnalytics::trackEvent("MainGame", "Clear", "STAGE_1_CLEAR", 5); },
         activity, "trackEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.method);
        // Leaves only this row's call in the record, so the size check also catches a wrapper that
        // calls Java twice.
        bridge.clearCalls();
        c.call();
        // Stops the test before index 0 is read from an empty list.
        ASSERT_EQ(bridge.calls().size(), 1u);
        const auto& call = bridge.calls()[0];
        EXPECT_EQ(call.classPath, c.classPath);
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.signature, c.signature);
        EXPECT_TRUE(call.found) << "a desktop stand-in answers every method the game calls";
    }
    // The positioned forms do nothing at all.
    bridge.clearCalls();
    ext::ADG::showBanner(0, 0);
    androidAds::Nend::showBanner(10, 20);
    androidAds::Nend::showIcons(10, 20);
    EXPECT_TRUE(bridge.calls().empty());
}

TEST_F(ServiceBridges, AnalyticsSendsOnlyTheStringsAndLogsThem) {
    ext::GoogleAnalytics::trackEvent("MainGame", "Clear", "STAGE_1_CLEAR", 5);
    ASSERT_EQ(bridge.calls().size(), 1u);
    const std::vector<engine::JavaArg> three{std::string("MainGame"), std::string("Clear"),
                                             std::string("STAGE_1_CLEAR")};
    // Compares type, value and order at once; the 5 passed to trackEvent must not appear as a
    // fourth argument.
    EXPECT_EQ(bridge.calls()[0].args, three);
    EXPECT_TRUE(logged("analytics event MainGame/Clear/STAGE_1_CLEAR"));
    ext::GoogleAnalytics::trackView("Top");
    EXPECT_TRUE(logged("analytics view Top"));
    ext::Review::googleReview();
    EXPECT_TRUE(logged("review requested"));
    EXPECT_EQ(DesktopServices::instance().reviewRequests(), 1);
}

TEST_F(ServiceBridges, DesktopStandInsTrackWhatIsShown) {
    auto& ds = DesktopServices::instance();
    EXPECT_FALSE(ds.bannerVisible());
    ext::ADG::showBanner();
    EXPECT_TRUE(ds.bannerVisible());
    ext::ADG::hideBanner();
    EXPECT_FALSE(ds.bannerVisible());
    androidAds::Nend::startIcons();
    EXPECT_TRUE(ds.nendIconsVisible());
    androidAds::Nend::stopIcons();
    EXPECT_FALSE(ds.nendIconsVisible());
    ext::AidAd::showDialogOnDemand();
    EXPECT_TRUE(ds.dialogAdOpen());
    ext::GameFeat::show();
    EXPECT_TRUE(ds.recommendationWallOpen());

    // The offer-wall panel credits through the same path as the Android receiver.
    common::DataManager::sharedManager()->setSuzu(3);
    ext::Metaps::offerWall();
    ASSERT_TRUE(ds.offerWallOpen());
    // Credits 10 points onto the 3 bells and closes the panel in the same step, giving 13 in the
    // manager and on disk.
    ds.creditOfferWall(10);
    EXPECT_FALSE(ds.offerWallOpen());
    EXPECT_EQ(common::DataManager::sharedManager()->getSuzuCount(), 13);
    EXPECT_EQ(reloaded().getInteger("ud_suzu_count"), 13);
}

// A click on the open panel (the desktop strip, the page's panel): the offer wall earns or only
// closes; the other walls close, the offer wall first when several are up.
TEST_F(ServiceBridges, AnsweringThePanelEarnsOnlyOnTheOfferWall) {
    auto& ds = DesktopServices::instance();
    common::DataManager::sharedManager()->setSuzu(3);
    ext::Metaps::offerWall();
    ext::GameFeat::show();
    // A refused offer returns 0, the points earned, and closes the offer wall alone. The
    // recommendation wall stays open beneath it, and the 3 bells are unchanged.
    EXPECT_EQ(ds.answerOpenPanel(false, 10), 0);
    EXPECT_FALSE(ds.offerWallOpen());
    EXPECT_TRUE(ds.recommendationWallOpen());
    EXPECT_EQ(common::DataManager::sharedManager()->getSuzuCount(), 3);

    ext::Metaps::offerWall();
    // Two walls are open again and the offer wall answers first, so this click earns: 3 + 10 = 13.
    EXPECT_EQ(ds.answerOpenPanel(true, 10), 10);
    EXPECT_FALSE(ds.offerWallOpen());
    EXPECT_EQ(reloaded().getInteger("ud_suzu_count"), 13);

    ext::AidAd::showDialogOnDemand();
    EXPECT_EQ(ds.answerOpenPanel(true, 10), 0);  // the recommendation wall closes first
    EXPECT_FALSE(ds.recommendationWallOpen());
    EXPECT_TRUE(ds.dialogAdOpen());
    // With both walls closed, the dialog is the last panel left. Accepting it closes it but earns
    // nothing, so the bells stay at 13.
    EXPECT_EQ(ds.answerOpenPanel(true, 10), 0);
    EXPECT_FALSE(ds.dialogAdOpen());
    EXPECT_EQ(common::DataManager::sharedManager()->getSuzuCount(), 13);
}

TEST_F(ServiceBridges, AMissingJavaMethodIsASilentNoOp) {
    // Has to come after the fixture's set-up, which registers the desktop methods.
    bridge.unregisterAll();  // an Android side without any of the services
    ext::Review::googleReview();
    ext::GoogleAnalytics::trackView("Result");
    // A call is recorded even when no method answers it, so both attempts are listed, each with
    // found set to false.
    ASSERT_EQ(bridge.calls().size(), 2u);
    EXPECT_FALSE(bridge.calls()[0].found);
    EXPECT_FALSE(bridge.calls()[1].found);
}

}  // namespace
