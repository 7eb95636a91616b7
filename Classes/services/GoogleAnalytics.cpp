/*
 * Sends screen views and events to the activity class as Java strings, passing from the C++ class
 * through C functions that take plain character pointers.
 */
#include "GoogleAnalytics.h"

#include "JavaClasses.h"
#include "engine/JavaBridge.h"

namespace {
// Building a std::string from a null pointer is undefined, so null becomes an empty string before
// it reaches the bridge.
std::string orEmpty(const char* s) {
    return s ? s : "";
}
}  // namespace

extern "C" void trackViewJNI(const char* name) {
    engine::JavaBridge::instance().callStaticVoid(javaclass::ACTIVITY, "trackView",
                                                  "(Ljava/lang/String;)V", {orEmpty(name)});
}

// The signature lists three strings, matching the three arguments in order; a change to one needs
// the other changed too.
extern "C" void trackEventJNI(const char* category, const char* action, const char* label, int) {
    engine::JavaBridge::instance().callStaticVoid(
        javaclass::ACTIVITY, "trackEvent",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        {orEmpty(category), orEmpty(action), orEmpty(label)});
}

namespace ext {

void GoogleAnalytics::trackView(const std::string& name) {
    trackViewJNI(name.c_str());
}

void GoogleAnalytics::trackEvent(const std::string& category, const std::string& action,
                                 const std::string& label, int value) {
    trackEventJNI(category.c_str(), action.c_str(), label.c_str(), value);
}

}  // namespace ext
