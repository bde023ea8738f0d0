/*
 * Implements the scalar helpers too long for inline code: decimal rounding, a damped spring step,
 * gradient noise and the nearest power of two. None of them keeps state between calls; SmoothDamp
 * hands its velocity back through the caller's variable. PerlinNoise hashes the four corners of a
 * cell, takes a gradient at each and blends them with faded weights.
 */
#include "engine/math/Mathf.h"

#include <charconv>
#include <cstdint>
#include <string>

namespace engine {

namespace {

// Ken Perlin's reference permutation; repeated once so lookups never wrap.
constexpr std::uint8_t kPermutation[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,
    69,  142, 8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,
    94,  252, 219, 203, 117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136,
    171, 168, 68,  175, 74,  165, 71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122,
    60,  211, 133, 230, 220, 105, 92,  41,  55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161,
    1,   216, 80,  73,  209, 76,  132, 187, 208, 89,  18,  169, 200, 196, 135, 130, 116, 188, 159, 86,
    164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250, 124, 123, 5,   202, 38,  147, 118, 126,
    255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189, 28,  42,  223, 183, 170, 213,
    119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,   129, 22,  39,  253,
    19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,  242, 193,
    238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,
    222, 114, 67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

// The mask wraps any index into 0..255, so the noise repeats every 256 units along x and y.
int Hash(int i) {
    return kPermutation[i & 255];
}

// Runs from 0 to 1 with zero first and second derivatives at both ends, which hides the seams
// between cells.
float Fade(float t) {
    return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

// The 3D gradient set with z = 0.
float Grad(int hash, float x, float y) {
    // The low four bits of the hash pick the gradient: 0 gives x + y, 1 gives -x + y and 5 gives
    // just -x.
    const int h = hash & 15;
    const float u = h < 8 ? x : y;
    const float v = h < 4 ? y : (h == 12 || h == 14 ? x : 0.0f);
    return ((h & 1) ? -u : u) + ((h & 2) ? -v : v);
}

}  // namespace

float Mathf::RoundToDecimals(float value, int decimals) {
    if (!std::isfinite(value)) return value;
    char text[64];
    const auto written = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed);
    std::string digits;
    bool negative = false;
    int pointPos = -1;
    for (const char* c = text; c != written.ptr; ++c) {
        if (*c == '-') {
            negative = true;
        } else if (*c == '.') {
            pointPos = static_cast<int>(digits.size());
        } else {
            digits.push_back(*c);
        }
    }
    if (pointPos < 0) pointPos = static_cast<int>(digits.size());
    // Counts the leading digits that survive. For 1.25 with 1 decimal the digits are "125", the
    // point sits at 1 and keep is 2. The dropped 5 is a tie after an even 2, so the result is 1.2.
    const int keep = pointPos + decimals;
    if (keep >= static_cast<int>(digits.size())) return value;

    std::string kept = keep > 0 ? digits.substr(0, keep) : std::string();
    bool roundUp = false;
    // When keep is 0 the first digit alone decides: to hundreds, 67 gives 100 and 50 gives 0.
    // Below 0 the value is too small to round up and becomes zero.
    if (keep >= 0) {
        const char first = digits[keep];
        const bool restNonZero = digits.find_first_not_of('0', keep + 1) != std::string::npos;
        const bool lastOdd = keep > 0 && ((digits[keep - 1] - '0') & 1) != 0;
        roundUp = first > '5' || (first == '5' && (restNonZero || lastOdd));
    }
    if (kept.empty()) kept = "0";
    if (roundUp) {
        int i = static_cast<int>(kept.size()) - 1;
        // Carries through trailing nines: 9.96 with 1 decimal keeps "99", which turns into "00",
        // gains a leading 1 and reads back as 100e-1 = 10.
        while (i >= 0 && kept[i] == '9')
            kept[i--] = '0';
        if (i < 0) {
            kept.insert(kept.begin(), '1');
        } else {
            ++kept[i];
        }
    }
    const std::string rounded = (negative ? "-" : "") + kept + "e" + std::to_string(-decimals);
    // from_chars leaves its output untouched on failure, so a result rounded up past the float
    // range returns the original value.
    float result = value;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), result);
    return result;
}

float Mathf::SmoothDamp(float current, float target, float& currentVelocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    // Written as a negation so that a NaN step also returns early.
    if (!(deltaTime > 0.0f)) return current;
    // The lower limit keeps the division below away from zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: at x = 1 it gives about 0.3683 against 0.3679.
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Caps the distance the spring acts on, which limits the speed; an infinite maxSpeed leaves it
    // uncapped. The working target then moves to match, so the real one is saved for the overshoot
    // test.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float originalTarget = target;
    target = current - change;
    const float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // Never overshoot: land on the target and stop there.
    if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
        output = originalTarget;
        // Without this the leftover velocity would carry the next call past the target.
        currentVelocity = 0.0f;
    }
    return output;
}

float Mathf::PerlinNoise(float x, float y) {
    const float fx = std::floor(x);
    const float fy = std::floor(y);
    // Floor and mask together handle negatives: -0.25 lies in cell -1, which maps to 255, and
    // leaves a fraction of 0.75.
    const int xi = static_cast<int>(static_cast<std::int64_t>(fx) & 255);
    const int yi = static_cast<int>(static_cast<std::int64_t>(fy) & 255);
    x -= fx;
    y -= fy;
    const float u = Fade(x);
    const float v = Fade(y);
    const int a = Hash(xi) + yi;
    const int b = Hash(xi + 1) + yi;
    // z = 0, so only the z-cell's front corners matter.
    const int aa = Hash(Hash(a));
    const int ab = Hash(Hash(a + 1));
    const int ba = Hash(Hash(b));
    const int bb = Hash(Hash(b + 1));
    // Blends along x on the lower and upper edges of the cell, then along y. Each corner's
    // gradient takes the offset from that corner.
    const float n = LerpUnclamped(LerpUnclamped(Grad(aa, x, y), Grad(ba, x - 1.0f, y), u),
                                  LerpUnclamped(Grad(ab, x, y - 1.0f), Grad(bb, x - 1.0f, y - 1.0f), u), v);
    return Clamp01((n + 1.0f) * 0.5f);
}

int Mathf::ClosestPowerOfTwo(int value) {
    if (value <= 0) return 0;
    int lower = 1;
    // Comparing with value / 2 avoids overflow from doubling lower. For 6 the loop stops at 4, and
    // the tie between 4 and 8 goes up to 8.
    while (lower <= value / 2)
        lower *= 2;
    // 1 << 30 is the largest power of two an int holds, so doubling it below would overflow.
    if (lower == value || lower == (1 << 30)) return lower;
    const int upper = lower * 2;
    return (value - lower) < (upper - value) ? lower : upper;
}

}  // namespace engine
