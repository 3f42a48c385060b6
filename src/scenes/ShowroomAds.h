#pragma once
// The Showroom's window on the ads, until the driving screen and dialogs call
// them: F5 toggles the banner, F6 shows an interstitial, F7 a rewarded video,
// also as three small buttons at the top of the lot's canvas. With
// --autopilot each is shown once in the first seconds.
namespace eng {
class GameObject;
}

namespace scenes {

// Adds the buttons to the lot's `canvas` root, and the keys.
void AddShowroomAds(eng::GameObject& canvas);

}  // namespace scenes
