#pragma once

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/IFinishable.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleCollisionEvent.h"
#include "engine/render/ParticleSystemStopAction.h"

namespace engine {

class MeshRenderer;
class SkinnedMeshRenderer;
template <class T>
class TypeRegistration;

// Emits particles while it plays: `emissionRate` a second, each living `startLifetime` seconds of game
// time. A system that does not loop stops emitting after `duration`; it is alive while it emits or any
// particle lives, so the last particles go `startLifetime` after the last emission. Once stopped and
// empty it runs its stop action. Nothing is drawn headless; counts, times and hits are real.
class ParticleSystem : public Component, public IFinishable {
public:
    // Main module.
    float duration = 5.0f;
    bool looping = true;
    bool playOnAwake = true;  // plays each time it is enabled
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    bool startSize3D = false;
    Vector3 startSize3{1.0f, 1.0f, 1.0f};  // per-axis sizes, used with startSize3D
    int maxParticles = 1000;
    bool useUnscaledTime = false;
    ParticleSystemStopAction stopAction = ParticleSystemStopAction::None;
    // Shape module: where particles start. The meshes are only kept.
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    Handle<Mesh> shapeMesh;
    Handle<MeshRenderer> shapeMeshRenderer;
    Handle<SkinnedMeshRenderer> shapeSkinnedMeshRenderer;
    // Collision module: particles reach `startSpeed` x `startLifetime` along the forward.
    bool collisionEnabled = false;
    LayerMask collidesWith{-1};

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes every live particle; emission goes on if playing.
    void Clear(bool withChildren = true);
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    bool isPlaying() const { return _playing; }
    bool isEmitting() const { return _emitting; }
    bool isStopped() const { return !_playing && _particles.empty(); }
    bool IsAlive(bool withChildren = true) const;
    int particleCount() const { return static_cast<int>(_particles.size()); }
    // Seconds into the current cycle of `duration`.
    float time() const;

    // The size is a constant here, so its multiplier is that constant.
    float startSizeMultiplier() const { return startSize; }
    void SetStartSizeMultiplier(float multiplier) { startSize = multiplier; }

    float emissionRate() const { return _emissionRate; }
    void SetEmissionRate(float rate) { _emissionRate = rate < 0.0f ? 0.0f : rate; }
    // The rate the system was made with, before any code changed it.
    float authoredEmissionRate() const { return _authoredEmissionRate; }

    // The hits of the last update with `other`, appended to `events`; returns how many.
    int GetCollisionEvents(const GameObject& other, std::vector<ParticleCollisionEvent>& events) const;

    // Finishes when it does not loop, nor any system below it.
    bool CanFinish() const override;
    bool IsFinished() const override { return !IsAlive(true); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // One update to `now` after `seconds` passed, on the system's clock (game time, or unscaled).
    void Simulate(double now, double seconds);
    // The hits gathered in Simulate, delivered after every system moved on.
    void DeliverCollisions();

private:
    static const TypeRegistration<ParticleSystem> _registration;

    std::vector<ParticleSystem*> Systems(bool withChildren);
    double Now() const;
    void CastRays(int count);
    void RunStopAction();

    float _emissionRate = 10.0f;
    float _authoredEmissionRate = 10.0f;
    bool _playing = false;
    bool _emitting = false;
    bool _stopPending = false;      // played since the last stop action
    double _playTime = 0.0;         // since Play
    double _emitCarry = 0.0;        // fraction of a particle owed
    std::deque<double> _particles;  // death times, oldest first
    std::vector<ParticleCollisionEvent> _pendingHits;
    std::vector<ParticleCollisionEvent> _lastHits;
};

}  // namespace engine
