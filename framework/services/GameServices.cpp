/*
 * Passes the start-up call to whichever implementation the slot holds, so Install has to come
 * before Init for another start-up to run.
 */
#include "framework/services/GameServices.h"

#include "framework/services/DefaultGameServices.h"
#include "framework/services/ServiceSlot.h"

namespace {
using Slot = ServiceSlot<IGameServices, DefaultGameServices>;
}

void GameServices::Init() {
    Service().Init();
}
IGameServices& GameServices::Service() {
    return Slot::Get();
}
void GameServices::Install(std::unique_ptr<IGameServices> service) {
    Slot::Install(std::move(service));
}
