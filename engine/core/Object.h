#pragma once

#include <cstdint>
#include <string>

namespace engine {

class GameObject;
class Component;

// Base of everything the engine can destroy: game objects, components and assets.
// Each live object holds a slot in a process-wide table; handles check the slot's generation,
// so a removed object reads as absent instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    // Unique for the process run; never reused.
    int64_t GetInstanceID() const { return _instanceId; }

    uint32_t slotIndex() const { return _slot; }
    uint32_t slotGeneration() const { return _generation; }

    // Deferred to the end of the frame (or after `delaySeconds` of scaled time).
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    static void DestroyImmediate(Object* object);
    static void DontDestroyOnLoad(Object* object);

    static Object* Resolve(uint32_t slot, uint32_t generation);
    static Object* FindByInstanceId(int64_t id);

protected:
    std::string _name;

private:
    uint32_t _slot;
    uint32_t _generation;
    int64_t _instanceId;
};

}  // namespace engine
