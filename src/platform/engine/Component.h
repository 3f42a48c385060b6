#pragma once
// Base of every behaviour attached to a scene object. Override the lifecycle
// calls you need; the engine calls them in the documented order.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/ComponentList.h"
#include "platform/engine/ComponentStage.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

namespace eng {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override = default;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& name() const;
    bool CompareTag(std::string_view tag) const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Active in the hierarchy, enabled, and past Awake/OnEnable.
    bool isActiveAndEnabled() const {
        return stage_ == ComponentStage::StartPending || stage_ == ComponentStage::Running;
    }
    ComponentStage stage() const { return stage_; }
    // Its OnDestroy ran (or runs now): finders skip it. Events stop calling it
    // a little earlier, when the frame's destruction takes it (Object::ending).
    bool destroyed() const { return stage_ == ComponentStage::Destroying; }

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnTriggerExit(Collider& other) {}
    virtual void OnCollisionEnter(const Collision& collision) {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    // Routines run on this component and end when its object is deactivated or destroyed.
    RoutineId StartRoutine(Routine routine);
    RoutineId StartRoutine(std::string_view name, Routine routine);
    void StopRoutine(std::string_view name);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();
    bool IsRoutineRunning(std::string_view name) const;

    // Delayed calls, in game time. They survive deactivation and end with the component.
    void Invoke(std::string_view name, float delay, std::function<void()> fn);
    void InvokeRepeating(std::string_view name, float delay, float rate, std::function<void()> fn);
    template <class C> void Invoke(std::string_view name, float delay, void (C::*method)()) {
        C* self = static_cast<C*>(this);
        Invoke(name, delay, [self, method] { (self->*method)(); });
    }
    template <class C> void InvokeRepeating(std::string_view name, float delay, float rate, void (C::*method)()) {
        C* self = static_cast<C*>(this);
        InvokeRepeating(name, delay, rate, [self, method] { (self->*method)(); });
    }
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;
    bool IsInvoking() const;

    // Which per-frame calls a class overrides, so the engine calls only those.
    enum Hook : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    template <class T> static constexpr uint8_t HooksOf() {
        uint8_t h = 0;
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) h |= kUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) h |= kLateUpdate;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) h |= kFixedUpdate;
        return h;
    }

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class ComponentList;
    friend class Scheduler;

    GameObject* owner_ = nullptr;
    bool enabled_ = true;  // the component's own switch; the stage says what it does with it
    ComponentStage stage_ = ComponentStage::Created;
    uint8_t hooks_ = 0;
    // Set when it starts a routine or a delayed call, cleared when all of them are
    // stopped: lets the scheduler skip its scan for components that never had any
    // (destroying or deactivating thousands of objects at once).
    mutable bool mayHaveRoutines_ = false;
    mutable bool mayHaveInvokes_ = false;
    int32_t slots_[ComponentList::kSlotCount] = {-1, -1, -1, -1};  // its place in each list; -1: not in it
};

}  // namespace eng

#include "platform/engine/GameObject.h"
