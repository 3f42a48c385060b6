#pragma once
// The ad settings file: the delay and test switch the library is given and
// each network's Sort and unit ids, kept out of the code so a release can
// change them without a build.
//
//   {"DELAY_ADS": 30, "TEST_ADS": true,
//    "ADS_ADMOB": {"Sort": 1, "BANNER": "...", "INTER": "...", "REWARD": "..."},
//    "ADS_APPLOVIN": {...}, "ADS_UNITY": {...}}
//
// A missing, oversized or damaged file, or a member of the wrong shape, is a
// log line; what cannot be read keeps the controller's default (no unit id).
#include <string>

namespace game {

class AdsPlatformController;

// data/ads/ads.json of the game's data folder.
std::string ShippedAdsSettingsFile();
// False when the file could not be read at all.
bool ReadAdsSettings(const std::string& path, AdsPlatformController& into);

}  // namespace game
