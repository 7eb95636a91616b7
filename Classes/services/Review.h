#pragma once
// The store-review prompt.

extern "C" void ReviewGoogleReviewJni();

namespace ext {

class Review {
  public:
    static void googleReview();
};

}  // namespace ext
