#pragma once

namespace engine {

// Whether a query reports trigger colliders: as the settings say, always, or never.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

}  // namespace engine
