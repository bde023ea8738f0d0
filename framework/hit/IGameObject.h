#pragma once

namespace engine {
class GameObject;
}

// Anything that lives on a scene object: Context is that object.
class IGameObject {
public:
    virtual ~IGameObject() = default;
    virtual engine::GameObject* Context() const = 0;
};
