/*
 * Keeps the process-wide table of live objects and passes requests for destruction on to the
 * engine. The constructor takes a slot and a fresh id, and the destructor gives the slot back with
 * a raised generation, so a slot and generation saved earlier stop resolving. The table takes no
 * lock, so threads must not create, destroy or look up objects at the same time.
 */
#include "engine/core/Object.h"

#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<Slot> slots;
    std::vector<uint32_t> freeSlots;
    std::unordered_map<int64_t, Object*> byId;
    int64_t nextId = 1;
};

ObjectTable& Table() {
    // Built inside the first Object constructor that runs, so static objects in other files find
    // it ready and are destroyed before it.
    static ObjectTable table;
    return table;
}
}  // namespace

Object::Object() {
    ObjectTable& table = Table();
    // Freed slots are used again before the table grows, so its size follows the highest number of
    // objects alive at once.
    if (table.freeSlots.empty()) {
        table.slots.push_back({});
        _slot = static_cast<uint32_t>(table.slots.size() - 1);
    } else {
        _slot = table.freeSlots.back();
        table.freeSlots.pop_back();
    }
    Slot& slot = table.slots[_slot];
    slot.object = this;
    _generation = slot.generation;
    _instanceId = table.nextId++;
    table.byId.emplace(_instanceId, this);
}

Object::~Object() {
    ObjectTable& table = Table();
    Slot& slot = table.slots[_slot];
    slot.object = nullptr;
    // An object in slot 5 with generation 1 leaves generation 2 behind; the next object there is
    // (5, 2), and an old handle (5, 1) resolves to null.
    ++slot.generation;
    table.freeSlots.push_back(_slot);
    table.byId.erase(_instanceId);
}

Object* Object::Resolve(uint32_t slot, uint32_t generation) {
    const ObjectTable& table = Table();
    if (slot >= table.slots.size()) return nullptr;
    const Slot& s = table.slots[slot];
    return s.generation == generation ? s.object : nullptr;
}

Object* Object::FindByInstanceId(int64_t id) {
    const ObjectTable& table = Table();
    auto it = table.byId.find(id);
    return it == table.byId.end() ? nullptr : it->second;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object) return;
    Engine::Current().Destroy(object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!object) return;
    Engine::Current().DestroyImmediate(object);
}

void Object::DontDestroyOnLoad(Object* object) {
    if (!object) return;
    // A component stands for its game object; an object that is neither is ignored.
    if (auto* component = dynamic_cast<Component*>(object)) object = component->gameObject();
    if (auto* go = dynamic_cast<GameObject*>(object)) Engine::Current().scenes().MarkPersistent(go);
}

}  // namespace engine
