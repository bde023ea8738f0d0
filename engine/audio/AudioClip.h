#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/FieldCodec.h"
#include "engine/core/Object.h"

namespace engine {

// A sound as data: its name and length in seconds. Nothing is decoded headless; the length is what
// the clip table says, and it is all a source needs to know when a play ends.
class AudioClip : public Object {
public:
    AudioClip(std::string name, float length);

    float length() const { return _length; }

private:
    float _length;
};

// Scene fields name a clip of the clip table: "Button" or {"asset": "Button"}; null for none.
template <>
struct FieldCodec<AudioClip*> {
    static void Read(const nlohmann::json& j, AudioClip*& v, ReadContext& c);
    static nlohmann::json Write(AudioClip* const& v, WriteContext&) {
        return v ? nlohmann::json(v->name()) : nlohmann::json(nullptr);
    }
};

}  // namespace engine
