#pragma once

#include <cstdint>

namespace engine {

// Counts changes to which components exist where and which of them are on: a component added or
// removed, a parent change, an object switched on or off, a component enabled or disabled. Services
// that cache lookups along the hierarchy (the body a collider rides) redo them only when it moved.
class StructureChanges {
public:
    static uint64_t count() { return s_count; }
    // The core calls this on every such change.
    static void Note() { ++s_count; }

private:
    static inline uint64_t s_count = 0;
};

}  // namespace engine
