/*
 * Keeps each system as a queue of death times plus a few flags. Play opens emission, Simulate
 * turns elapsed time into births, expires old entries and runs the stop action once emission is
 * over and the queue is empty. Hits travel separately: CastRays fills _pendingHits during
 * Simulate, and DeliverCollisions later moves them to _lastHits, where GetCollisionEvents reads
 * them. The manager must therefore call Simulate before DeliverCollisions in each update.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistration.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystemManager.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

namespace {
// Sums of float frame times fall a hair short of exact ends.
constexpr double kTolerance = 1e-6;

const EnumRegistration<ParticleSystemStopAction> stopActionNames(
    {{"None", 0}, {"Disable", 1}, {"Destroy", 2}, {"Callback", 3}});
const EnumRegistration<ParticleSystemShapeType> shapeNames({{"Sphere", 0},
                                                            {"Hemisphere", 1},
                                                            {"Cone", 4},
                                                            {"Box", 5},
                                                            {"Mesh", 6},
                                                            {"Circle", 10},
                                                            {"Edge", 12},
                                                            {"MeshRenderer", 13},
                                                            {"SkinnedMeshRenderer", 14}});

// Particle hits go to every script of the object, switched on or not, so a hit can wake one up.
void SendParticleCollision(GameObject& to, GameObject& other) {
    // Handles are collected before any call because a callback may add, remove or destroy
    // components, which would upset a loop over the live list. Each handle is tested again just
    // before its use.
    std::vector<Handle<Component>> receivers;
    for (const auto& c : to.components())
        if (c->isBehaviour()) receivers.emplace_back(c.get());
    Handle<GameObject> otherHandle(&other);
    for (const Handle<Component>& c : receivers)
        if (c && otherHandle) c->OnParticleCollision(*otherHandle);
}
}  // namespace

// As a static member of the class, the registration can reach the private _emissionRate. Loaded
// data is written straight to that field, past the clamp in SetEmissionRate.
const TypeRegistration<ParticleSystem> ParticleSystem::_registration("ParticleSystem", [](auto& t) {
    t.template Base<Component>();
    t.Field("duration", &ParticleSystem::duration)
        .Field("looping", &ParticleSystem::looping)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("startLifetime", &ParticleSystem::startLifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("startSize3D", &ParticleSystem::startSize3D)
        .Field("startSize3", &ParticleSystem::startSize3)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
        .Field("stopAction", &ParticleSystem::stopAction)
        .Field("emissionRate", &ParticleSystem::_emissionRate)
        .Field("shapeType", &ParticleSystem::shapeType)
        .Field("shapeMeshRenderer", &ParticleSystem::shapeMeshRenderer)
        .Field("shapeSkinnedMeshRenderer", &ParticleSystem::shapeSkinnedMeshRenderer)
        .Field("collisionEnabled", &ParticleSystem::collisionEnabled)
        .Field("collidesWith", &ParticleSystem::collidesWith)
        .Method("Emit", &ParticleSystem::Emit);
    // Called by name with the defaults: children included, stopped particles left to die.
    auto byName = [&t](const char* name, void (*call)(ParticleSystem&)) {
        // A pointer to a member function carries no default arguments, so small lambdas make the
        // calls. The argument passed by name is ignored.
        t.info().methods.push_back(
            {name, [call](void* p, const MethodArg&) { call(*static_cast<ParticleSystem*>(p)); }});
    };
    byName("Play", [](ParticleSystem& s) { s.Play(); });
    byName("Stop", [](ParticleSystem& s) { s.Stop(); });
    byName("Clear", [](ParticleSystem& s) { s.Clear(); });
});

void ParticleSystem::Awake() {
    // Repeats the clamp of SetEmissionRate for a rate that came from data, before it is recorded
    // as the authored one.
    _emissionRate = std::max(0.0f, _emissionRate);
    _authoredEmissionRate = _emissionRate;
}

void ParticleSystem::OnEnable() {
    Engine::Current().Service<ParticleSystemManager>().Add(this);
    // Starts this system alone; systems below it have their own playOnAwake.
    if (playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Engine::Current().Service<ParticleSystemManager>().Remove(this);
    // Switched off, the effect is gone: nothing lives on and no stop action runs.
    _playing = false;
    _emitting = false;
    // Dropping the flag here is what keeps a later Simulate from running a stop action for the
    // play that was cut short.
    _stopPending = false;
    _particles.clear();
    _pendingHits.clear();
}

double ParticleSystem::Now() const {
    const Clock& clock = Engine::Current().clock();
    return useUnscaledTime ? clock.unscaledTime() : clock.time();
}

std::vector<ParticleSystem*> ParticleSystem::Systems(bool withChildren) {
    if (!withChildren) return {this};
    return GetComponentsInChildren<ParticleSystem>(true);
}

// A system that is still emitting is skipped, so a second Play does not rewind it. One that has
// stopped emitting but still has live particles starts again from time zero and keeps those
// particles.
void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren)) {
        if (!s->isActiveAndEnabled() || s->_emitting) continue;
        s->_playing = true;
        s->_emitting = true;
        s->_stopPending = true;
        s->_playTime = 0.0;
        s->_emitCarry = 0.0;
    }
}

// Leaves _stopPending alone, so the stop action runs from a later Simulate, once the queue is
// empty, and not inside this call. Even with StopEmittingAndClear the action waits for that
// update.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (ParticleSystem* s : Systems(withChildren)) {
        s->_playing = false;
        s->_emitting = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) s->_particles.clear();
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* s : Systems(withChildren))
        s->_particles.clear();
}

// Fills only the room left under maxParticles: with 995 alive of 1000, Emit(20) adds 5. A negative
// count adds none. It neither casts rays nor sets _stopPending, so a burst without Play leads to
// no stop action.
void ParticleSystem::Emit(int count) {
    const double death = Now() + startLifetime;
    const int room = std::max(0, maxParticles - particleCount());
    for (int i = 0; i < std::min(count, room); ++i)
        _particles.push_back(death);
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // _playing and _emitting are both tested because they part ways: at the natural end of a play
    // emission stops first, and _playing holds until the last particle is gone.
    if (_playing || _emitting || !_particles.empty()) return true;
    if (!withChildren) return false;
    for (const ParticleSystem* s : GetComponentsInChildren<ParticleSystem>(true))
        if (s != this && s->IsAlive(false)) return true;
    return false;
}

// With a duration of 5 and 12 seconds played, a looping system reads 2 and any other reads 5. The
// early return for a zero duration keeps fmod from dividing by zero.
float ParticleSystem::time() const {
    if (duration <= 0.0f) return 0.0f;
    if (looping) return static_cast<float>(std::fmod(_playTime, static_cast<double>(duration)));
    return static_cast<float>(std::min(_playTime, static_cast<double>(duration)));
}

bool ParticleSystem::CanFinish() const {
    for (const ParticleSystem* s : GetComponentsInChildren<ParticleSystem>(true))
        if (s->looping) return false;
    return true;
}

void ParticleSystem::Simulate(double now, double seconds) {
    if (_emitting) {
        const double windowStart = now - seconds;
        double window = seconds;
        const double before = _playTime;
        _playTime += seconds;
        // Only the part of the frame inside the duration emits. With a duration of 5, 4.9 seconds
        // played and a frame of 0.2, the window is 0.1, so a rate of 10 adds one particle to what
        // is owed, not two.
        if (!looping && _playTime + kTolerance >= duration) {
            window = std::max(0.0, static_cast<double>(duration) - before);
            _emitting = false;
        }
        // Particles are laid at the exact moments the rate says, so their deaths fall on time too.
        const double rate = _emissionRate;
        if (rate > 0.0) {
            const double owedBefore = _emitCarry;
            _emitCarry += rate * window;
            const int count = static_cast<int>(std::floor(_emitCarry + kTolerance));
            // The tolerance can round the count up past the carry, as when 2.9999995 counts as 3;
            // the clamp keeps the tiny negative remainder from being carried on.
            _emitCarry = std::max(0.0, _emitCarry - count);
            int emitted = 0;
            for (int k = 1; k <= count; ++k) {
                // Particles refused for lack of room are lost, not postponed, since the carry has
                // already been reduced by the full count.
                if (particleCount() >= maxParticles) break;
                // Particle k is born when the amount owed reaches k. At a rate of 10 with 0.5
                // owed, a frame of 0.25 seconds brings the total to 3, with births 0.05, 0.15 and
                // 0.25 seconds after the window starts.
                const double born = windowStart + (k - owedBefore) / rate;
                _particles.push_back(born + startLifetime);
                ++emitted;
            }
            if (collisionEnabled && emitted > 0) CastRays(emitted);
        }
    }
    // Runs after emission, so a particle whose whole life fits in one long frame is born and
    // removed in the same call. Testing only the front relies on the queue being in order of
    // death.
    while (!_particles.empty() && _particles.front() <= now + kTolerance)
        _particles.pop_front();
    if (!_emitting && _particles.empty()) {
        _playing = false;
        if (_stopPending) {
            // Cleared before the action runs, because a callback may call Play, and clearing
            // afterwards would wipe the flag that Play has just set.
            _stopPending = false;
            RunStopAction();
        }
    }
}

void ParticleSystem::CastRays(int count) {
    const ParticleCollisionProbe& probe = Engine::Current().Service<ParticleSystemManager>().collisionProbe();
    if (!probe) return;
    const Transform* t = transform();
    const Ray ray(t->position(), t->forward());
    ParticleCollisionEvent hit;
    // Headless every particle leaves along the forward, so one cast answers for all of this frame's.
    if (!probe(*this, ray, startSpeed * startLifetime, collidesWith, hit) || !hit.other) return;
    // A probe that leaves the velocity at zero gets the launch velocity filled in.
    if (hit.velocity == Vector3::zero()) hit.velocity = ray.direction * startSpeed;
    for (int i = 0; i < count; ++i)
        _pendingHits.push_back(hit);
}

void ParticleSystem::DeliverCollisions() {
    // The swap happens even with no new hits, so last update's hits stop being readable. It comes
    // before the callbacks, which lets a script call GetCollisionEvents from inside
    // OnParticleCollision.
    _lastHits.swap(_pendingHits);
    _pendingHits.clear();
    if (_lastHits.empty()) return;
    // Each object hit is told once, however many particles struck it; the count per particle stays
    // in _lastHits. From here on only local handles are read, as a callback may destroy either
    // side.
    std::vector<Handle<GameObject>> others;
    for (const ParticleCollisionEvent& e : _lastHits)
        if (e.other && std::find(others.begin(), others.end(), e.other) == others.end())
            others.push_back(e.other);
    Handle<GameObject> self(gameObject());
    for (const Handle<GameObject>& other : others) {
        if (!self || !other) continue;
        SendParticleCollision(*self, *other);
        if (self && other) SendParticleCollision(*other, *self);
    }
}

int ParticleSystem::GetCollisionEvents(const GameObject& other,
                                       std::vector<ParticleCollisionEvent>& events) const {
    int n = 0;
    for (const ParticleCollisionEvent& e : _lastHits) {
        if (e.other.get() != &other) continue;
        events.push_back(e);
        ++n;
    }
    return n;
}

void ParticleSystem::RunStopAction() {
    GameObject* go = gameObject();
    switch (stopAction) {
        case ParticleSystemStopAction::None:
            break;
        case ParticleSystemStopAction::Disable:
            // Switches off the whole object, not just this component.
            go->SetActive(false);
            break;
        case ParticleSystemStopAction::Destroy:
            Object::Destroy(go);
            break;
        case ParticleSystemStopAction::Callback: {
            // Unlike particle hits, this goes to every component and is looked up by method name.
            // Handles guard against a receiver that destroys a later one.
            std::vector<Handle<Component>> receivers;
            for (const auto& c : go->components())
                receivers.emplace_back(c.get());
            for (const Handle<Component>& c : receivers)
                if (c) TypeRegistry::Instance().Invoke(*c, "OnParticleSystemStopped", MethodArg{});
            break;
        }
    }
}

}  // namespace engine
