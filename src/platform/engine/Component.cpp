/*
 * Passes a component's requests to the engine: enabling goes to the lifecycle, routines and
 * delayed calls to the scheduler. The component hands itself over as owner, so a name is looked up
 * together with the component that used it. Starting work is refused once the component is being
 * destroyed, while stopping and asking are passed on at any stage.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Engine.h"
#include "platform/engine/EngineInternals.h"
#include "platform/engine/Lifecycle.h"

namespace eng {

void Component::SetEnabled(bool on) { EngineInternals::lifecycle().SetEnabled(*this, on); }

RoutineId Component::StartRoutine(Routine routine) { return StartRoutine("", std::move(routine)); }

RoutineId Component::StartRoutine(std::string_view name, Routine routine) {
    // During and after OnDestroy nothing new starts, and the caller gets 0 in place of a routine
    // id.
    if (destroyed()) return 0;
    return Engine::Get().scheduler().Start(this, name, std::move(routine));
}

void Component::StopRoutine(std::string_view name) { Engine::Get().scheduler().Stop(this, name); }
// Unlike the stop by name, no owner is passed: the id alone picks the routine.
void Component::StopRoutine(RoutineId id) { Engine::Get().scheduler().Stop(id); }
void Component::StopAllRoutines() { Engine::Get().scheduler().StopAll(this); }
bool Component::IsRoutineRunning(std::string_view name) const { return Engine::Get().scheduler().IsRunning(this, name); }

void Component::Invoke(std::string_view name, float delay, std::function<void()> fn) {
    if (destroyed()) return;
    // The -1.0 stands where the repeat rate goes and means the call runs once.
    Engine::Get().scheduler().Invoke(this, name, delay, -1.0, std::move(fn));
}

// A rate of 0.5 is passed on unchanged; 0 or -2 becomes -1.0, the same run-once value that Invoke
// passes.
void Component::InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> fn) {
    if (destroyed()) return;
    // A repeat rate of zero or less would spin; it runs once instead.
    Engine::Get().scheduler().Invoke(this, name, delay, rate > 0.0f ? rate : -1.0, std::move(fn));
}

void Component::CancelInvoke(std::string_view name) { Engine::Get().scheduler().CancelInvoke(this, name); }
void Component::CancelInvoke() { Engine::Get().scheduler().CancelAllInvokes(this); }
bool Component::IsInvoking(std::string_view name) const { return Engine::Get().scheduler().IsInvoking(this, name); }
bool Component::IsInvoking() const { return Engine::Get().scheduler().IsInvoking(this); }

}  // namespace eng
