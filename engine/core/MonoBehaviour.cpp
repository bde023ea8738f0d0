/*
 * Forwards a script's coroutine and delayed-call requests to two engine services, passing the
 * component itself along so that the work is tied to it. Starting and scheduling take the service
 * by reference from Service, while stopping, cancelling and asking go through FindService, where a
 * null result means there is nothing to do.
 */
#include "engine/core/MonoBehaviour.h"

#include "engine/async/CoroutineRunner.h"
#include "engine/async/DelayedCalls.h"
#include "engine/core/Engine.h"

namespace engine {

RoutineHandle MonoBehaviour::StartCoroutine(Routine routine) {
    return Engine::Current().Service<CoroutineRunner>().Start(*this, std::move(routine));
}

void MonoBehaviour::StopCoroutine(const RoutineHandle& handle) {
    if (auto* runner = Engine::Current().FindService<CoroutineRunner>()) runner->Stop(*this, handle);
}

void MonoBehaviour::StopAllCoroutines() {
    if (auto* runner = Engine::Current().FindService<CoroutineRunner>()) runner->StopAll(*this);
}

void MonoBehaviour::Invoke(const std::string& method, float delay) {
    Engine::Current().Service<DelayedCalls>().Schedule(*this, method, delay);
}

void MonoBehaviour::InvokeRepeating(const std::string& method, float delay, float period) {
    Engine::Current().Service<DelayedCalls>().ScheduleRepeating(*this, method, delay, period);
}

void MonoBehaviour::CancelInvoke(const std::string& method) {
    // The name goes by pointer so that one Cancel can serve both overloads: null stands for every
    // name.
    if (auto* calls = Engine::Current().FindService<DelayedCalls>()) calls->Cancel(*this, &method);
}

void MonoBehaviour::CancelInvoke() {
    if (auto* calls = Engine::Current().FindService<DelayedCalls>()) calls->Cancel(*this, nullptr);
}

bool MonoBehaviour::IsInvoking(const std::string& method) const {
    auto* calls = Engine::Current().FindService<DelayedCalls>();
    // Without the service no call can be pending, so the answer is false.
    return calls && calls->IsPending(*this, &method);
}

bool MonoBehaviour::IsInvoking() const {
    auto* calls = Engine::Current().FindService<DelayedCalls>();
    return calls && calls->IsPending(*this, nullptr);
}

}  // namespace engine
