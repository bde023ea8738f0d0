/*
 * Checks four configuration references when the manager awakes and replaces each null one with a
 * default-constructed object. The manager keeps only a raw pointer to it, and the engine's asset
 * store takes the ownership.
 */
#include "framework/config/ConfigManager.h"

#include <memory>

#include "engine/core/Assets.h"
#include "engine/core/Debug.h"
#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<ConfigManager> registration("ConfigManager", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
    t.Field("audioCfg", &ConfigManager::audioCfg)
        .Field("gameCfg", &ConfigManager::gameCfg)
        .Field("uiConfig", &ConfigManager::uiConfig)
        .Field("iapConfig", &ConfigManager::iapConfig);
});

// The slot is a reference to the manager's own pointer, so the assignment below changes the field
// itself.
template <class T>
void FillMissing(T*& slot, const char* field, const char* type, int64_t owner) {
    if (slot) return;
    engine::Debug::LogError(std::string("ConfigManager: no ") + type + " set in \"" + field +
                            "\"; the built-in defaults are used");
    // Owned by the asset store like any loaded asset, so it lives as long as the run.
    auto made = std::make_unique<T>();
    // The pointer is taken before the move below, which leaves `made` null.
    slot = made.get();
    // The manager's instance id is part of the name, as in "GameConfig (built-in 42)", which keeps
    // the objects of two managers apart.
    engine::Engine::Current().assets().Add(std::string(type) + " (built-in " + std::to_string(owner) + ")",
                                           std::move(made));
}
}  // namespace

void ConfigManager::Awake() {
    Singleton<ConfigManager>::Awake();
    const int64_t id = GetInstanceID();
    FillMissing(audioCfg, "audioCfg", "SoundConfig", id);
    FillMissing(gameCfg, "gameCfg", "GameConfig", id);
    FillMissing(uiConfig, "uiConfig", "UiConfig", id);
    FillMissing(iapConfig, "iapConfig", "IapConfig", id);
}
