#pragma once

#include "engine/core/Handle.h"
#include "framework/services/IMoneyClaimFx.h"

// The park's money rewards, as the application root reaches them: the current money-claim effect.
// The world's reward controller (a component) implements it and registers itself while it lives.
class IRewardController {
public:
    virtual ~IRewardController() = default;
    virtual IMoneyClaimFx* moneyClaimFx() = 0;

    // The registered controller, none once its object is gone.
    static IRewardController* Current() { return _current.get(); }
    static void Register(IRewardController* controller) { _current = controller; }

private:
    inline static engine::Handle<IRewardController> _current;
};
