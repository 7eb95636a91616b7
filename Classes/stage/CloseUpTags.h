#pragma once
// The tags under which close-ups sit in a room's zoom container, and the fixed ones of the
// framework. A puzzle opens its close-up by the tag the assembly placed it with.
namespace closeup {
constexpr int kFirst = 88;    // a room's first close-up
constexpr int kSecond = 188;  // its second
constexpr int kThird = 288;   // further close-ups
constexpr int kFourth = 388;
constexpr int kPoster = 99;  // the poster close-up (RoomH) in room B's zoom container
constexpr int kHint = 100;   // the hint view's container in room A's zoom container
}  // namespace closeup
