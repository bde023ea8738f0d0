#pragma once

namespace engine {

// Stands in for the runtime's forced garbage collection and the unloading of assets nothing references.
// The engine frees its objects as they go, so both are no-ops; they only count their calls, so the
// game's loading code can be checked for making them.
class MemoryHooks {
public:
    static void Collect();
    static void UnloadUnusedAssets();
    static int collectCount();
    static int unloadCount();
};

}  // namespace engine
