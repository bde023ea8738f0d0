#include "framework/core/QzMonoBehaviour.h"

#include "framework/config/ConfigManager.h"
#include "framework/events/EventGlobalManager.h"
#include "framework/flow/GameManager.h"

namespace {
// HasInstance is false while quitting, so a cached manager is not handed out during shutdown either.
template <class T>
T* Cached(engine::Handle<T>& cache) {
    if (cache && T::HasInstance()) return cache.get();
    cache = T::Instance();
    return cache.get();
}
}  // namespace

GameManager* QzMonoBehaviour::Gm() const {
    return Cached(_gameManager);
}
EventGlobalManager* QzMonoBehaviour::Evm() const {
    return Cached(_eventGlobalManager);
}
ConfigManager* QzMonoBehaviour::Cfg() const {
    return Cached(_cfg);
}
