/*
 * Desktop handlers for Java calls turn requests for banners, walls and dialogs into flags on one
 * shared object, which a front end can read and clear. install() must run before a bridge call can
 * reach those flags. From then on, handlers raise or lower them, and answerOpenPanel() turns a
 * click into a close or a credit of points.
 */
#include "DesktopServices.h"

#include <string>
#include <variant>
#include <vector>

#include "JavaClasses.h"
#include "RewardObserver.h"
#include "engine/JavaBridge.h"
#include "engine/Log.h"

namespace {

// A missing argument or one of another type gives an empty string, so a malformed analytics call
// is still logged instead of throwing.
std::string stringArg(const std::vector<engine::JavaArg>& args, size_t i) {
    if (i < args.size())
        if (auto* s = std::get_if<std::string>(&args[i])) return *s;
    return "";
}

}  // namespace

DesktopServices& DesktopServices::instance() {
    // Allocated once and never deleted, so pointers held by bridge handlers stay valid through
    // static destruction at exit.
    static DesktopServices* services = new DesktopServices;
    return *services;
}

// Assigns over the existing object instead of replacing it, so the member addresses captured in
// install() still point at the live flags.
void DesktopServices::reset() {
    *this = DesktopServices();
}

void DesktopServices::creditOfferWall(int points) {
    offerWall_ = false;
    ENGINE_LOG("offer wall credits %d points", points);
    observer::RewardObserver::getRewardPoint(points);
}

int DesktopServices::answerOpenPanel(bool earn, int points) {
    // At most one panel is answered per click, the offer wall first. With offerWall_ and gameFeat_
    // both set, one click leaves the recommendation wall open for the next.
    if (offerWall_) {
        if (!earn) {
            closeOfferWall();
            return 0;
        }
        creditOfferWall(points);
        return points;
    }
    if (gameFeat_)
        closeRecommendationWall();
    else if (aidDialog_)
        closeDialogAd();
    return 0;
}

void DesktopServices::install(engine::RegistryBridge& bridge) {
    using Args = std::vector<engine::JavaArg>;
    const std::string activity = javaclass::ACTIVITY;
    auto flag = [&](const std::string& cls, const char* method, bool* target, bool value,
                    const char* logText) {
        // The handler keeps a pointer to the member and the bare text pointer, so this object must
        // outlive the registration and logText must be a string literal.
        bridge.registerMethod(cls, method, "()V", [target, value, logText](const Args&) {
            *target = value;
            ENGINE_LOG("%s", logText);
        });
    };
    flag(activity, "adgShowBanner", &banner_, true, "ads: banner shown");
    flag(activity, "adgHideBanner", &banner_, false, "ads: banner hidden");
    flag(activity, "NendStartIcons", &nendIcons_, true, "ads: icons shown");
    flag(activity, "NendStopIcons", &nendIcons_, false, "ads: icons hidden");
    flag(activity, "NendSartBanner", &nendBanner_, true, "ads: nend banner shown");
    flag(activity, "NendStopBanner", &nendBanner_, false, "ads: nend banner hidden");
    flag(javaclass::GAMEFEAT, "showWall", &gameFeat_, true, "ads: recommendation wall requested");
    flag(javaclass::METAPS, "goMetapsOfferWall", &offerWall_, true, "offer wall requested");
    flag(javaclass::AIDPLUGIN, "showDialogOnDemand", &aidDialog_, true, "ads: dialog requested");
    flag(javaclass::AIDPLUGIN, "showDialogOnExit", &aidDialog_, true, "ads: exit dialog requested");

    bridge.registerMethod(activity, "ReviewGoogleReview", "()V", [this](const Args&) {
        ++reviews_;
        ENGINE_LOG("review requested");
    });
    bridge.registerMethod(activity, "trackView", "(Ljava/lang/String;)V", [](const Args& a) {
        ENGINE_LOG("analytics view %s", stringArg(a, 0).c_str());
    });
    bridge.registerMethod(activity, "trackEvent",
                          "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
                          [](const Args& a) {
                              ENGINE_LOG("analytics event %s/%s/%s", stringArg(a, 0).c_str(),
                                         stringArg(a, 1).c_str(), stringArg(a, 2).c_str());
                          });
}
