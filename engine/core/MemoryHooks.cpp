/*
 * Counts collect and unload requests in process-wide counters; the calls themselves free nothing.
 */
#include "engine/core/MemoryHooks.h"

namespace engine {

namespace {
int g_collects = 0;
int g_unloads = 0;
}  // namespace

void MemoryHooks::Collect() {
    ++g_collects;
}
void MemoryHooks::UnloadUnusedAssets() {
    ++g_unloads;
}
int MemoryHooks::collectCount() {
    return g_collects;
}
int MemoryHooks::unloadCount() {
    return g_unloads;
}

}  // namespace engine
