/*
 * Asks the Java activity for the review prompt; the call reports nothing back about what the
 * player did.
 */
#include "Review.h"

#include "JavaClasses.h"
#include "engine/JavaBridge.h"

extern "C" void ReviewGoogleReviewJni() {
    engine::JavaBridge::instance().callStaticVoid(javaclass::ACTIVITY, "ReviewGoogleReview", "()V",
                                                  {});
}

namespace ext {

void Review::googleReview() {
    ReviewGoogleReviewJni();
}

}  // namespace ext
