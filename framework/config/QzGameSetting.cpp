/*
 * Registers the app's identity, version numbers and ad unit ids as named fields of one asset type.
 * Each entry pairs a string with a member pointer, so a member added to the class stays
 * unregistered until it gets an entry here. The starting values are not set here but by the member
 * initialisers in the class.
 */
#include "framework/config/QzGameSetting.h"

#include "engine/core/TypeRegistration.h"

namespace {
// The unnamed namespace gives this object internal linkage, so other source files can use the same
// name for theirs without a clash.
const engine::TypeRegistration<QzGameSetting> registration("QzGameSetting", [](auto& t) {
    t.template Base<engine::ScriptableObject>();
    t.Field("gameName", &QzGameSetting::gameName)
        .Field("packageName", &QzGameSetting::packageName)
        .Field("gameIcon", &QzGameSetting::gameIcon)
        .Field("majorVersion", &QzGameSetting::majorVersion)
        .Field("minorVersion", &QzGameSetting::minorVersion)
        .Field("patchVersion", &QzGameSetting::patchVersion)
        .Field("testVersion", &QzGameSetting::testVersion)
        .Field("appstoreId", &QzGameSetting::appstoreId)
        .Field("aoaId", &QzGameSetting::aoaId)
        .Field("interId", &QzGameSetting::interId)
        .Field("rewardId", &QzGameSetting::rewardId)
        .Field("bannerId", &QzGameSetting::bannerId)
        .Field("admobId", &QzGameSetting::admobId)
        .Field("admobInterId", &QzGameSetting::admobInterId)
        .Field("admobRewardId", &QzGameSetting::admobRewardId)
        .Field("admobBannerId", &QzGameSetting::admobBannerId)
        .Field("admobAOAId", &QzGameSetting::admobAOAId)
        .Field("nativeAdId", &QzGameSetting::nativeAdId)
        .Field("admobNativeBannerId", &QzGameSetting::admobNativeBannerId)
        .Field("nativeAdPlacementIdMap", &QzGameSetting::nativeAdPlacementIdMap)
        .Field("pangleAppId", &QzGameSetting::pangleAppId)
        .Field("pangleRewardId", &QzGameSetting::pangleRewardId);
});
}  // namespace
