/*
 * Keeps node types in registration order in one process-wide list and finds them by scanning for
 * the id.
 */
#include "engine/behavior/NodeRegistry.h"

#include "engine/core/Debug.h"

namespace engine {

NodeRegistry& NodeRegistry::Instance() {
    // Built on the first call, so registrations during static initialisation find it ready
    // whatever the order of source files.
    static NodeRegistry registry;
    return registry;
}

NodeInfo& NodeRegistry::Add(NodeInfo info) {
    for (auto& existing : _nodes)
        if (existing->id == info.id) {
            Debug::LogError("behaviour graph: node type \"" + info.id +
                            "\" registered twice; the first stays");
            return *existing;
        }
    // Each entry has its own heap block, so the reference returned here survives growth of the
    // vector; NodeRegistration keeps a pointer to it.
    _nodes.push_back(std::make_unique<NodeInfo>(std::move(info)));
    return *_nodes.back();
}

const NodeInfo* NodeRegistry::Find(const std::string& id) const {
    for (const auto& n : _nodes)
        if (n->id == id) return n.get();
    return nullptr;
}

std::vector<const NodeInfo*> NodeRegistry::all() const {
    std::vector<const NodeInfo*> out;
    for (const auto& n : _nodes)
        out.push_back(n.get());
    return out;
}

}  // namespace engine
