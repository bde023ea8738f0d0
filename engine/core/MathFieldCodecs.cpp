/*
 * Reads and writes animation curves and splines as JSON. Reading is lenient: a malformed key or
 * knot is reported through the context and dropped while the rest is kept, and a value whose
 * overall shape is wrong is left untouched. Both readers build a fresh object and assign it to the
 * target at the end. The writers emit one full form that the readers accept.
 */
#include "engine/core/MathFieldCodecs.h"

#include "engine/core/FieldCodec.h"

namespace engine {

namespace {
bool ReadKey(const nlohmann::json& j, Keyframe& key, ReadContext& c) {
    if (j.is_array()) {
        float f[4] = {0, 0, 0, 0};
        // The short form [time, value] leaves both tangents at 0, so [1, 5] becomes the key (1, 5,
        // 0, 0). Any other length is read as four numbers.
        if (j.size() == 2) {
            if (!codec::ReadFloats(j, f, 2, c)) return false;
        } else if (!codec::ReadFloats(j, f, 4, c)) {
            return false;
        }
        key = Keyframe(f[0], f[1], f[2], f[3]);
        return true;
    }
    if (j.is_object()) {
        // A missing or non-numeric member keeps the key's default, and the key is still accepted.
        auto number = [&](const char* name, float& out) {
            auto it = j.find(name);
            if (it == j.end()) return;
            if (it->is_number())
                out = it->get<float>();
            else
                c.Warn(std::string(name) + " must be a number");
        };
        number("time", key.time);
        number("value", key.value);
        number("inTangent", key.inTangent);
        number("outTangent", key.outTangent);
        return true;
    }
    c.Warn("a key is [time, value, inTangent, outTangent] or an object");
    return false;
}

void ReadWrapMode(const nlohmann::json& j, const char* name, WrapMode& mode, ReadContext& c) {
    auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_number_integer())
        mode = static_cast<WrapMode>(it->get<int>());
    else
        c.Warn(std::string(name) + " must be a wrap mode number");
}
}  // namespace

void FieldCodec<AnimationCurve>::Read(const nlohmann::json& j, AnimationCurve& v, ReadContext& c) {
    // The key list may be the value itself or sit under "keys" in an object.
    const nlohmann::json* keys = &j;
    if (j.is_object()) {
        auto it = j.find("keys");
        if (it == j.end()) {
            c.Warn("a curve needs \"keys\"");
            return;
        }
        keys = &*it;
    }
    if (!keys->is_array()) {
        c.Warn("curve keys must be a list");
        return;
    }
    std::vector<Keyframe> read;
    for (size_t i = 0; i < keys->size(); ++i) {
        PathScope scope(c, "[" + std::to_string(i) + "]");
        Keyframe key;
        // A rejected key leaves no gap: if the second of three is bad, the curve gets two keys.
        if (ReadKey((*keys)[i], key, c)) read.push_back(key);
    }
    AnimationCurve curve(read);
    // Wrap modes missing from the object keep the target's current values. A bare list has no
    // place for them, so there the new curve's own defaults apply.
    if (j.is_object()) {
        curve.preWrapMode = v.preWrapMode;
        curve.postWrapMode = v.postWrapMode;
        ReadWrapMode(j, "preWrapMode", curve.preWrapMode, c);
        ReadWrapMode(j, "postWrapMode", curve.postWrapMode, c);
    }
    v = std::move(curve);
}

nlohmann::json FieldCodec<AnimationCurve>::Write(const AnimationCurve& v, WriteContext&) {
    nlohmann::json keys = nlohmann::json::array();
    for (const Keyframe& k : v.keys())
        keys.push_back({k.time, k.value, k.inTangent, k.outTangent});
    // Wrap modes go out as integers because ReadWrapMode accepts nothing else.
    return {{"keys", keys},
            {"preWrapMode", static_cast<int>(v.preWrapMode)},
            {"postWrapMode", static_cast<int>(v.postWrapMode)}};
}

void FieldCodec<Spline>::Read(const nlohmann::json& j, Spline& v, ReadContext& c) {
    if (!j.is_object() || !j.contains("knots") || !j["knots"].is_array()) {
        c.Warn("a spline needs a \"knots\" list");
        // The target spline keeps its old knots and closed flag here.
        return;
    }
    std::vector<BezierKnot> knots;
    const nlohmann::json& list = j["knots"];
    for (size_t i = 0; i < list.size(); ++i) {
        PathScope scope(c, "knots[" + std::to_string(i) + "]");
        const nlohmann::json& k = list[i];
        if (!k.is_object()) {
            c.Warn("a knot must be an object");
            // Dropping the entry moves later knots down, so indices in the spline can differ from
            // those in the JSON.
            continue;
        }
        // Members absent from the JSON keep the defaults of a new knot.
        BezierKnot knot;
        if (k.contains("position")) FieldCodec<Vector3>::Read(k["position"], knot.position, c);
        if (k.contains("tangentIn")) FieldCodec<Vector3>::Read(k["tangentIn"], knot.tangentIn, c);
        if (k.contains("tangentOut")) FieldCodec<Vector3>::Read(k["tangentOut"], knot.tangentOut, c);
        if (k.contains("rotation")) FieldCodec<Quaternion>::Read(k["rotation"], knot.rotation, c);
        knots.push_back(knot);
    }
    // Unlike a curve's wrap modes, this does not start from the target's value: without "closed"
    // the spline becomes open.
    bool closed = false;
    if (j.contains("closed")) FieldCodec<bool>::Read(j["closed"], closed, c);
    v = Spline(std::move(knots), closed);
}

nlohmann::json FieldCodec<Spline>::Write(const Spline& v, WriteContext& c) {
    nlohmann::json knots = nlohmann::json::array();
    for (const BezierKnot& k : v.knots())
        knots.push_back({{"position", FieldCodec<Vector3>::Write(k.position, c)},
                         {"tangentIn", FieldCodec<Vector3>::Write(k.tangentIn, c)},
                         {"tangentOut", FieldCodec<Vector3>::Write(k.tangentOut, c)},
                         {"rotation", FieldCodec<Quaternion>::Write(k.rotation, c)}});
    return {{"closed", v.closed()}, {"knots", knots}};
}

}  // namespace engine
