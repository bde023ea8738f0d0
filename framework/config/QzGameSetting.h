#pragma once

#include <string>

#include "engine/core/ScriptableObject.h"
#include "framework/data/SerializedDictionary.h"

// The app's identity and its ad units. Every value is the build's own, kept in the asset data (the
// code holds only the empty defaults); ids and keys are never written to the log.
class QzGameSetting : public engine::ScriptableObject {
public:
    std::string gameName = "Prototype";
    std::string packageName = "com.company.product";
    // Name of the icon image shown in the consent popup.
    std::string gameIcon;
    int majorVersion = 0;
    int minorVersion = 0;
    int patchVersion = 0;
    int testVersion = 0;
    std::string appstoreId;

    // Units of the mediation SDK.
    std::string aoaId;
    std::string interId;
    std::string rewardId;
    std::string bannerId;

    // App id and units of the main ad network.
    std::string admobId;
    std::string admobInterId;
    std::string admobRewardId;
    std::string admobBannerId;
    std::string admobAOAId;
    std::string nativeAdId;
    std::string admobNativeBannerId;
    // Native unit per placement name; placements without an entry use nativeAdId.
    SerializedDictionary<std::string, std::string> nativeAdPlacementIdMap;

    // The second rewarded network.
    std::string pangleAppId;
    std::string pangleRewardId;
};
