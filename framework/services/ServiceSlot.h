#pragma once

#include <memory>
#include <utility>

#include "engine/core/Engine.h"

// The implementation of one outside service for the current run: the framework's small default until
// the owning subsystem (or a test) installs its own. Kept per engine, so a new run starts clean.
template <class Interface, class Default>
class ServiceSlot : public engine::EngineService {
public:
    explicit ServiceSlot(engine::Engine&) : _implementation(std::make_unique<Default>()) {}

    static Interface& Get() { return *Slot()._implementation; }
    static void Install(std::unique_ptr<Interface> implementation) {
        if (implementation) Slot()._implementation = std::move(implementation);
    }

private:
    static ServiceSlot& Slot() { return engine::Engine::Current().Service<ServiceSlot>(); }

    std::unique_ptr<Interface> _implementation;
};
