#include "framework/utils/Yielders.h"

#include "engine/math/Mathf.h"

const engine::WaitForEndOfFrame Yielders::_endOfFrame{};
const engine::WaitForFixedUpdate Yielders::_fixedUpdate{};

std::unordered_map<float, engine::WaitForSeconds>& Yielders::TimeInterval() {
    // Made on first use so no routine can reach it before it exists; only ever grows.
    static std::unordered_map<float, engine::WaitForSeconds> cache(32);
    return cache;
}

const engine::WaitForSeconds& Yielders::Get(float seconds) {
    const float key = engine::Mathf::RoundToDecimals(seconds, 2);
    auto& cache = TimeInterval();
    auto it = cache.find(key);
    if (it == cache.end()) it = cache.emplace(key, engine::WaitForSeconds(key)).first;
    return it->second;
}
