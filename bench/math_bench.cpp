/*
 * Times spline queries, curve evaluation and random ranges on data that is computed or seeded the
 * same way in each run. Query positions come from cheap counters that wrap, and results go through
 * DoNotOptimize so the compiler cannot drop the calls.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Random.h"
#include "engine/math/Spline.h"

using namespace engine;

namespace {

// Knots lie 3 apart along x, so 20 of them span 0 to 57, while y and z wave.
Spline WindingSpline(int knotCount) {
    std::vector<BezierKnot> knots;
    for (int i = 0; i < knotCount; ++i) {
        knots.emplace_back(Vector3(i * 3.0f, std::cos(i * 0.4f), std::sin(i * 0.9f) * 4.0f),
                           Vector3(-1, 0, 0), Vector3(1, 0, 0));
    }
    return Spline(knots);
}

void BM_SplineNearestPoint20Knots(benchmark::State& state) {
    const Spline spline = WindingSpline(20);
    spline.GetLength();  // length tables built once, as after the first query in play
    Vector3 nearest;
    float t = 0.0f;
    float x = 0.0f;
    for (auto _ : state) {
        // Goes back to 0 once past 57, the x of the last knot, so queries sweep the whole spline.
        x = x > 57.0f ? 0.0f : x + 0.7f;
        benchmark::DoNotOptimize(spline.GetNearestPoint({x, 1.0f, 2.0f}, nearest, t));
    }
}
BENCHMARK(BM_SplineNearestPoint20Knots);

void BM_SplineLengthRebuild20Knots(benchmark::State& state) {
    Spline spline = WindingSpline(20);
    for (auto _ : state) {
        // The knot gets its own value back, so the shape is the same in each pass.
        spline.SetKnot(3, spline.knot(3));
        benchmark::DoNotOptimize(spline.GetLength());
    }
}
BENCHMARK(BM_SplineLengthRebuild20Knots);

void BM_AnimationCurveEvaluate(benchmark::State& state) {
    AnimationCurve curve;
    for (int i = 0; i < state.range(0); ++i)
        curve.AddKey(i * 0.1f, std::sin(i * 0.5f));
    // Smoothing waits until all keys are in, because a smoothed tangent depends on the
    // neighbouring keys.
    for (int i = 0; i < curve.length(); ++i)
        curve.SmoothTangents(i, 0.5f);
    const float end = curve[curve.length() - 1].time;
    float time = 0.0f;
    for (auto _ : state) {
        // The test precedes the step, so time may pass the end once, by at most one step of 0.013,
        // before it returns to 0.
        time = time > end ? 0.0f : time + 0.013f;
        benchmark::DoNotOptimize(curve.Evaluate(time));
    }
}
BENCHMARK(BM_AnimationCurveEvaluate)->Arg(2)->Arg(8)->Arg(64);

void BM_RandomRangeInt(benchmark::State& state) {
    Random::InitState(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Random::Range(0, 100));
}
BENCHMARK(BM_RandomRangeInt);

void BM_RandomRangeFloat(benchmark::State& state) {
    Random::InitState(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(Random::Range(-5.0f, 5.0f));
}
BENCHMARK(BM_RandomRangeFloat);

}  // namespace
