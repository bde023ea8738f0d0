#include "framework/ui/PlayScreen.h"

#include "engine/core/TypeRegistration.h"

namespace {
const engine::TypeRegistration<PlayScreen> registration("PlayScreen", [](auto& t) {
    t.template Base<engine::MonoBehaviour>();
});
}  // namespace
