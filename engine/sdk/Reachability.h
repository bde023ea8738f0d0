#pragma once

#include "engine/core/Engine.h"

namespace engine {

enum class NetworkReachability { NotReachable = 0, ReachableViaCarrierDataNetwork = 1, ReachableViaLocalAreaNetwork = 2 };

// Stands in for the platform's report of how the internet can be reached. Headless there is no radio to
// ask, so the answer is a setting: "reachability" in assets/project/platform.json ("none", "carrier" or
// "lan"; LAN when absent), and tests or the game's scripts change it at run time with Set.
class Reachability : public EngineService {
public:
    explicit Reachability(Engine& engine);

    static NetworkReachability internetReachability();
    static void Set(NetworkReachability reachability);

    // "none", "carrier", "lan"; false when the text is none of them.
    static bool Parse(const std::string& text, NetworkReachability& out);

private:
    NetworkReachability _current = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace engine
