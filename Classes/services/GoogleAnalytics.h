#pragma once
// Analytics screen views and events. Views: "Top", "StageChoise", "CatDiary", "MainGame",
// "Result". Events are sent with value 0; the value never reaches the Java side.
#include <string>

extern "C" {
void trackViewJNI(const char* name);
/// Passes category, action and label on; `value` is accepted and dropped.
void trackEventJNI(const char* category, const char* action, const char* label, int value);
}

namespace ext {

class GoogleAnalytics {
  public:
    static void trackView(const std::string& name);
    static void trackEvent(const std::string& category, const std::string& action,
                           const std::string& label, int value);
};

}  // namespace ext
