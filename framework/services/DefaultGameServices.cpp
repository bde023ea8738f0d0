/*
 * Brings up analytics and then the remote configuration, once per object however often Init is
 * called.
 */
#include "framework/services/DefaultGameServices.h"

#include "engine/core/Debug.h"
#include "framework/services/AnalyticManager.h"
#include "framework/services/RemoteConfigManager.h"

void DefaultGameServices::Init() {
    if (_inited) return;
    _inited = true;
    AnalyticManager::Backend();
    engine::Debug::Log("services: analytics started");
    RemoteConfigManager::Start();
}
