/*
 * Keeps one NetworkReachability value per engine, seeded from the settings file when the service
 * is constructed. The static getter and Set both go through the current engine's service, so they
 * share that one field.
 */
#include "engine/sdk/Reachability.h"

#include "engine/core/Debug.h"
#include "engine/sdk/PlatformSettings.h"

namespace engine {

Reachability::Reachability(Engine& engine) {
    const std::string text = PlatformSettings::Text(engine, "reachability");
    // Parse leaves _current untouched when it fails, so the LAN default survives a bad text.
    // Matching is case-sensitive: "LAN" is reported.
    if (!text.empty() && !Parse(text, _current))
        Debug::LogError(PlatformSettings::Path(engine) + ": \"reachability\" is one of none, carrier, lan, not \"" +
                        text + "\"; the internet counts as reachable over LAN");
}

NetworkReachability Reachability::internetReachability() {
    return Engine::Current().Service<Reachability>()._current;
}

void Reachability::Set(NetworkReachability reachability) {
    Engine::Current().Service<Reachability>()._current = reachability;
}

bool Reachability::Parse(const std::string& text, NetworkReachability& out) {
    if (text == "none")
        out = NetworkReachability::NotReachable;
    else if (text == "carrier")
        out = NetworkReachability::ReachableViaCarrierDataNetwork;
    else if (text == "lan")
        out = NetworkReachability::ReachableViaLocalAreaNetwork;
    else
        return false;
    return true;
}

}  // namespace engine
