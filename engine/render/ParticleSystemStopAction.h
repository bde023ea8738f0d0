#pragma once

namespace engine {

// What a particle system does once it has stopped and its last particle has died.
enum class ParticleSystemStopAction { None = 0, Disable = 1, Destroy = 2, Callback = 3 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemShapeType {
    Sphere = 0,
    Hemisphere = 1,
    Cone = 4,
    Box = 5,
    Mesh = 6,
    Circle = 10,
    Edge = 12,
    MeshRenderer = 13,
    SkinnedMeshRenderer = 14
};

}  // namespace engine
