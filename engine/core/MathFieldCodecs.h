#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/core/SerializationContext.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Spline.h"

namespace engine {

// {"keys": [[time, value, inTangent, outTangent], ...] or [{"time":..., "value":...}], "preWrapMode": 2, ...}
template <>
struct FieldCodec<AnimationCurve> {
    static void Read(const nlohmann::json& j, AnimationCurve& v, ReadContext& c);
    static nlohmann::json Write(const AnimationCurve& v, WriteContext& c);
};

// {"closed": false, "knots": [{"position": [..], "tangentIn": [..], "tangentOut": [..], "rotation": [..]}]}
template <>
struct FieldCodec<Spline> {
    static void Read(const nlohmann::json& j, Spline& v, ReadContext& c);
    static nlohmann::json Write(const Spline& v, WriteContext& c);
};

}  // namespace engine
