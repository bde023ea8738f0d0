#pragma once

#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Xorshift128.h"

namespace engine {

// The one seedable engine random source; every engine draw and every "unpredictable" seed comes from it,
// so a run repeats for its seed. Until InitState is called it runs as if seeded with 0.
class Random {
public:
    using State = Xorshift128::State;

    static void InitState(int seed);
    // Save and restore the generator (an all-zero state is refused and leaves it unchanged).
    static State state();
    static void SetState(const State& state);

    // [0, 1], both ends reachable.
    static float value();
    // [0, 1).
    static float Value01Exclusive();
    // Between a and b, both ends included, in either order.
    static float Range(float a, float b);
    // a ≤ n < b; a when a == b. With b < a it counts down from a: b < n ≤ a.
    static int Range(int a, int b);

    static Vector3 insideUnitSphere();
    static Vector3 onUnitSphere();
    static Vector2 insideUnitCircle();
    static Quaternion rotationUniform();

    // A full 32-bit draw, to seed generators of their own.
    static int DrawSeed();
    static std::uint32_t NextUInt();
};

}  // namespace engine
