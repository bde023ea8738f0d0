/*
 * Pins down the random sources: the static Random generator, SeededRandom objects, and Guid, which
 * draws from Random. Random's state is shared by its callers, so tests that use it reseed with
 * InitState first and the order of their draws matters. Bounds are checked over many draws and
 * distributions by their means. With fixed seeds, a statistical check gives the same answer on
 * each run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

#include "engine/math/Guid.h"
#include "engine/math/Random.h"
#include "engine/math/SeededRandom.h"

using engine::Guid;
using engine::Quaternion;
using engine::Random;
using engine::SeededRandom;
using engine::Vector2;
using engine::Vector3;

namespace {

// For a uniform draw in 0 to 1 the mean of 20000 values has a standard error of about 0.002, so a
// tolerance of 0.01 leaves some five standard errors.
constexpr int kDraws = 20000;

// Reseeds the shared generator, so the result depends on the arguments alone; the generator is
// left count draws past the seed.
std::vector<float> Draw(int seed, int count) {
    Random::InitState(seed);
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random::value());
    return values;
}

TEST(Random, SameSeedSameSequence) {
    EXPECT_EQ(Draw(42, 50), Draw(42, 50));
    EXPECT_NE(Draw(42, 50), Draw(43, 50));
    // The sequence for a seed is pinned (xorshift128 from the seeded words), so saved runs replay anywhere.
    Random::InitState(1);
    // Three consecutive raw draws cover both the seeding and the step function; a change to either
    // shifts these numbers.
    EXPECT_EQ(Random::NextUInt(), 3690984874u);
    EXPECT_EQ(Random::NextUInt(), 2346916618u);
    EXPECT_EQ(Random::NextUInt(), 2899782266u);
}

TEST(Random, StateSaveAndRestoreReplaysDraws) {
    Random::InitState(7);
    // One draw moves the generator off its freshly seeded state, so the state saved next comes
    // from the middle of a sequence.
    Random::Range(0, 100);
    const Random::State saved = Random::state();
    const float a = Random::value();
    const int b = Random::Range(-50, 50);
    const Vector3 c = Random::insideUnitSphere();
    Random::SetState(saved);
    // Exact equality is right here, because the same state yields the same bits. The calls must
    // repeat in the order used above, as each one advances the state for the next.
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(-50, 50), b);
    EXPECT_TRUE(Random::insideUnitSphere() == c);
    // An all-zero state would stall the generator; it is refused.
    const Random::State before = Random::state();
    Random::SetState(Random::State{});
    EXPECT_EQ(Random::state(), before);
}

TEST(Random, IntegerRangeIsMinInclusiveMaxExclusive) {
    Random::InitState(3);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
        const int v = Random::Range(-2, 3);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The range holds five values, -2 to 2, and 20000 draws must turn up each of them.
    EXPECT_EQ(seen.size(), 5u);
    // An empty range has no value below its maximum, so the bound itself is returned.
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed bounds count down from a: b < n <= a.
    seen.clear();
    for (int i = 0; i < kDraws; ++i) {
        const int v = Random::Range(5, 2);
        ASSERT_GT(v, 2);
        ASSERT_LE(v, 5);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    // The widest span does not overflow.
    for (int i = 0; i < 1000; ++i) {
        // The span is 4294967295, which fits 32 unsigned bits but not an int. The lower bound
        // needs no check, since no int lies below INT32_MIN.
        const int v = Random::Range(INT32_MIN, INT32_MAX);
        ASSERT_LT(v, INT32_MAX);
    }
}

TEST(Random, FloatDrawsStayInsideTheirBounds) {
    Random::InitState(11);
    double sum = 0.0;
    bool hitsZero = false, hitsOne = false;
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // Unlike value(), this draw must never reach 1.0, which matters to callers that scale it
        // into an index.
        const float e = Random::Value01Exclusive();
        ASSERT_GE(e, 0.0f);
        ASSERT_LT(e, 1.0f);
        const float r = Random::Range(-3.0f, 7.0f);
        ASSERT_GE(r, -3.0f);
        ASSERT_LE(r, 7.0f);
        const float reversed = Random::Range(7.0f, -3.0f);
        ASSERT_GE(reversed, -3.0f);
        ASSERT_LE(reversed, 7.0f);
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
    // Both ends of value() are reachable: 23-bit draws land on them once in ~8 million.
    Random::InitState(0);
    // 40 million draws give each end nearly five expected hits. The loop stops as soon as both
    // have been seen.
    for (int i = 0; i < 40000000 && !(hitsZero && hitsOne); ++i) {
        const float v = Random::value();
        hitsZero |= v == 0.0f;
        hitsOne |= v == 1.0f;
    }
    EXPECT_TRUE(hitsZero);
    EXPECT_TRUE(hitsOne);
}

TEST(Random, IntegerMeanIsCentred) {
    Random::InitState(5);
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i)
        sum += Random::Range(0, 10);
    // The mean of 0 to 9 is 4.5; a range that included its maximum would average 5.0 and fail.
    EXPECT_NEAR(sum / kDraws, 4.5, 0.1);
}

TEST(Random, GeometricDraws) {
    Random::InitState(9);
    Vector3 sphereSum, onSum;
    double radiusSum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 in = Random::insideUnitSphere();
        // The slack of 1e-6 covers rounding in the magnitude of points close to the surface.
        ASSERT_LE(in.magnitude(), 1.0f + 1e-6f);
        sphereSum += in;
        radiusSum += in.magnitude();
        const Vector3 on = Random::onUnitSphere();
        ASSERT_NEAR(on.magnitude(), 1.0f, 1e-5f);
        onSum += on;
        const Vector2 circle = Random::insideUnitCircle();
        ASSERT_LE(circle.magnitude(), 1.0f + 1e-6f);
        const Quaternion q = Random::rotationUniform();
        ASSERT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
    }
    // Evenly spread directions cancel out, so the average vector has to be close to zero; a bias
    // towards one side would leave a longer one.
    EXPECT_LT((sphereSum / kDraws).magnitude(), 0.02f);
    EXPECT_LT((onSum / kDraws).magnitude(), 0.02f);
    // Volume grows with the cube of the radius, which puts the mean at 3/4. Drawing the radius
    // itself uniformly would crowd the centre and give 0.5.
    EXPECT_NEAR(radiusSum / kDraws, 0.75, 0.01);  // mean radius of a uniform ball
}

TEST(SeededRandom, RepeatsForItsSeedAndHoldsRanges) {
    // a and b share a seed and must receive the same calls in the same order; c has another seed
    // and serves to show that the seed matters.
    SeededRandom a(1234), b(1234), c(99);
    bool differs = false;
    double sum = 0.0;
    for (int i = 0; i < kDraws; ++i) {
        const int x = a.Next(10);
        ASSERT_EQ(x, b.Next(10));
        ASSERT_GE(x, 0);
        ASSERT_LT(x, 10);
        differs |= x != c.Next(10);
        const int y = a.Next(-5, 5);
        // The result is dropped, but the call keeps b in step with a, so the next comparison of x
        // looks at the same place in both sequences.
        b.Next(-5, 5);
        ASSERT_GE(y, -5);
        ASSERT_LT(y, 5);
        const double d = a.NextDouble();
        b.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
        sum += d;
        const int n = a.Next();
        b.Next();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, INT32_MAX);
    }
    EXPECT_TRUE(differs);
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    // Limits of zero or below give 0, and an empty range gives its minimum. Reversed bounds also
    // give the minimum, 6 for (6, 2), where Random::Range would count down instead.
    EXPECT_EQ(a.Next(0), 0);
    EXPECT_EQ(a.Next(-3), 0);
    EXPECT_EQ(a.Next(4, 4), 4);
    EXPECT_EQ(a.Next(6, 2), 6);
}

TEST(SeededRandom, UnseededGeneratorsFollowTheEngineSeed) {
    Random::InitState(77);
    // An unseeded generator takes its seed from Random at construction, so the order here matters.
    // The second one gets a different seed from the first, while one built straight after the
    // reseed repeats the first.
    SeededRandom first;
    SeededRandom second;
    Random::InitState(77);
    SeededRandom again;
    std::vector<int> x, y, z;
    for (int i = 0; i < 20; ++i) {
        x.push_back(first.Next());
        y.push_back(second.Next());
        z.push_back(again.Next());
    }
    EXPECT_EQ(x, z);
    EXPECT_NE(x, y);
}

TEST(Guid, NewGuidsAreVersionFourLowerCaseText) {
    Random::InitState(21);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string text = Guid::NewGuid().ToString();
        ASSERT_EQ(text.size(), 36u);
        for (std::size_t p = 0; p < text.size(); ++p) {
            // Hyphen positions in the 8-4-4-4-12 layout.
            if (p == 8 || p == 13 || p == 18 || p == 23) {
                ASSERT_EQ(text[p], '-');
            } else {
                ASSERT_TRUE((text[p] >= '0' && text[p] <= '9') || (text[p] >= 'a' && text[p] <= 'f')) << text;
            }
        }
        // Offset 14 opens the third group and holds the version digit. Offset 19 opens the fourth,
        // where the two top variant bits are 10, which leaves 8, 9, a or b.
        EXPECT_EQ(text[14], '4');
        EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos);
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 200u);
    // Drawn from the engine source, so a reseed repeats them.
    Random::InitState(21);
    const std::string first = Guid::NewGuid().ToString();
    Random::InitState(21);
    EXPECT_EQ(Guid::NewGuid().ToString(), first);
}

TEST(Guid, ParsesItsTextAndRejectsGarbage) {
    Random::InitState(5);
    const Guid g = Guid::NewGuid();
    Guid parsed;
    ASSERT_TRUE(Guid::TryParse(g.ToString(), parsed));
    EXPECT_EQ(parsed, g);

    // Upper case, braces, missing hyphens and surrounding white space are all accepted, and each
    // form prints back as the same plain lower-case text.
    const char* good[] = {"0f8fad5b-d9cb-469f-a165-70867728950e", "0F8FAD5B-D9CB-469F-A165-70867728950E",
                          "{0f8fad5b-d9cb-469f-a165-70867728950e}", "0f8fad5bd9cb469fa16570867728950e",
                          "  0f8fad5b-d9cb-469f-a165-70867728950e \n"};
    for (const char* text : good) {
        ASSERT_TRUE(Guid::TryParse(text, parsed)) << text;
        EXPECT_EQ(parsed.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    }
    // Empty text, one digit too few, one too many, a wrong separator, a non-hex digit, an unclosed
    // brace and plain prose.
    const char* bad[] = {"",
                         "0f8fad5b-d9cb-469f-a165-70867728950",
                         "0f8fad5b-d9cb-469f-a165-70867728950e0",
                         "0f8fad5b_d9cb-469f-a165-70867728950e",
                         "0g8fad5b-d9cb-469f-a165-70867728950e",
                         "{0f8fad5b-d9cb-469f-a165-70867728950e",
                         "not a guid at all, really, no no no!!"};
    for (const char* text : bad) {
        // Refilled with a real id each time, so the check below proves that a failed parse
        // overwrites the output with the empty id.
        parsed = g;
        EXPECT_FALSE(Guid::TryParse(text, parsed)) << text;
        EXPECT_EQ(parsed, Guid::Empty());
    }
    EXPECT_EQ(Guid::Empty().ToString(), "00000000-0000-0000-0000-000000000000");
    EXPECT_NE(g, Guid::Empty());
}

}  // namespace
