#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldCodec.h"

namespace engine {

// The animation data of the park, read once per run from assets/anim/: clips/<name>.json,
// controllers/<name>.json, timelines/<name>.json and skeletons/<name>.json (names may contain
// folders, "Npc/Wave"). One shared instance per name; a file that cannot be read is reported once
// and reads as null from then on.
class AnimationAssets : public EngineService {
public:
    explicit AnimationAssets(Engine& engine);
    ~AnimationAssets() override;

    const AnimationClip* Clip(const std::string& name);
    const AnimatorController* Controller(const std::string& name);
    const TimelineAsset* Timeline(const std::string& name);
    const SkeletonData* Skeleton(const std::string& name);

    // Data made in code (tests, defaults), under its name; replaces what that name held.
    const AnimationClip* Add(AnimationClip clip);
    const AnimatorController* Add(AnimatorController controller);
    const TimelineAsset* Add(TimelineAsset timeline);
    const SkeletonData* Add(SkeletonData skeleton);

    // Lookup by type, for the field codecs.
    template <class T>
    const T* Get(const std::string& name);

private:
    template <class T>
    using Store = std::unordered_map<std::string, std::unique_ptr<T>>;

    Engine& _engine;
    Store<AnimationClip> _clips;
    Store<AnimatorController> _controllers;
    Store<TimelineAsset> _timelines;
    Store<SkeletonData> _skeletons;
};

template <>
inline const AnimationClip* AnimationAssets::Get<AnimationClip>(const std::string& name) {
    return Clip(name);
}
template <>
inline const AnimatorController* AnimationAssets::Get<AnimatorController>(const std::string& name) {
    return Controller(name);
}
template <>
inline const TimelineAsset* AnimationAssets::Get<TimelineAsset>(const std::string& name) {
    return Timeline(name);
}
template <>
inline const SkeletonData* AnimationAssets::Get<SkeletonData>(const std::string& name) {
    return Skeleton(name);
}

namespace codec {
// Animation data referenced from scene fields by name ("Wave" or {"asset": "Wave"}).
template <class T>
struct AnimationAssetCodec {
    static void Read(const nlohmann::json& j, const T*& v, ReadContext& c) {
        std::string name;
        if (!codec::ReadAssetName(j, name, c, "the name of animation data")) return;
        if (name.empty()) {
            v = nullptr;
            return;
        }
        Engine* engine = Engine::TryCurrent();
        v = engine ? engine->Service<AnimationAssets>().Get<T>(name) : nullptr;
        if (!v) c.Warn("animation data \"" + name + "\" could not be loaded");
    }
    static nlohmann::json Write(const T* const& v, WriteContext&) {
        if (!v) return nullptr;
        return v->name;
    }
};
}  // namespace codec

template <>
struct FieldCodec<const AnimationClip*> : codec::AnimationAssetCodec<AnimationClip> {};
template <>
struct FieldCodec<const AnimatorController*> : codec::AnimationAssetCodec<AnimatorController> {};
template <>
struct FieldCodec<const TimelineAsset*> : codec::AnimationAssetCodec<TimelineAsset> {};
template <>
struct FieldCodec<const SkeletonData*> : codec::AnimationAssetCodec<SkeletonData> {};

}  // namespace engine
