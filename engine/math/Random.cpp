/*
 * Draws every value from one shared generator: each method pulls bits through Source() and shapes
 * them into floats, ranges, directions or rotations. Because the state is shared, each draw shifts
 * all later ones, so the number and order of draws inside a method are part of what a seed
 * reproduces.
 */
#include "engine/math/Random.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

namespace {

// Built with seed 0 on first use, so draws made during static initialisation already find it
// ready.
Xorshift128& Source() {
    static Xorshift128 source(0);
    return source;
}

}  // namespace

void Random::InitState(int seed) {
    Source().Seed(static_cast<std::uint32_t>(seed));
}

Random::State Random::state() {
    return Source().state();
}

void Random::SetState(const State& state) {
    Source().SetState(state);
}

std::uint32_t Random::NextUInt() {
    return Source().Next();
}

int Random::DrawSeed() {
    return static_cast<int>(Source().Next());
}

float Random::value() {
    // Keeps 23 bits, which a float holds exactly; the largest, 8388607, divides to exactly 1.
    return static_cast<float>(Source().Next() >> 9) / 8388607.0f;
}

float Random::Value01Exclusive() {
    // Keeps 24 bits, so the largest result is 16777215/16777216, still below 1.
    return static_cast<float>(Source().Next() >> 8) * (1.0f / 16777216.0f);
}

float Random::Range(float a, float b) {
    const float v = value();
    // This form hits a and b exactly at v = 0 and 1; the clamp keeps rounding inside the bounds.
    const float r = a * (1.0f - v) + b * v;
    return std::clamp(r, std::min(a, b), std::max(a, b));
}

int Random::Range(int a, int b) {
    // Widened to 64 bits because the span of two ints can exceed an int. Equal bounds return
    // without consuming a draw. Range(5, 2) has span -3 and yields 5, 4 or 3.
    const std::int64_t span = static_cast<std::int64_t>(b) - a;
    if (span == 0) return a;
    if (span > 0)
        return static_cast<int>(
            a + static_cast<std::int64_t>(Source().NextBelow(static_cast<std::uint32_t>(span))));
    return static_cast<int>(a -
                            static_cast<std::int64_t>(Source().NextBelow(static_cast<std::uint32_t>(-span))));
}

Vector3 Random::onUnitSphere() {
    // Slices of equal height cut equal areas from a sphere, so a uniform z with a uniform angle
    // covers it evenly.
    const float z = Range(-1.0f, 1.0f);
    const float angle = Value01Exclusive() * 2.0f * Mathf::PI;
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(angle), r * std::sin(angle), z};
}

Vector3 Random::insideUnitSphere() {
    const Vector3 direction = onUnitSphere();
    // Cube root of a uniform radius fills the ball evenly.
    return direction * std::cbrt(value());
}

Vector2 Random::insideUnitCircle() {
    const float angle = Value01Exclusive() * 2.0f * Mathf::PI;
    // Area grows with the radius squared: a draw of 0.25 gives radius 0.5, whose disc holds a
    // quarter of the area.
    const float r = std::sqrt(value());
    return {r * std::cos(angle), r * std::sin(angle)};
}

Quaternion Random::rotationUniform() {
    // Shoemake's uniform rotation from three uniform draws.
    const float u1 = value();
    const float a = Value01Exclusive() * 2.0f * Mathf::PI;
    const float b = Value01Exclusive() * 2.0f * Mathf::PI;
    const float s1 = std::sqrt(1.0f - u1);
    const float s2 = std::sqrt(u1);
    return Quaternion::Normalize({s1 * std::sin(a), s1 * std::cos(a), s2 * std::sin(b), s2 * std::cos(b)});
}

}  // namespace engine
