#pragma once
// The component lifecycle: every change of a component's stage, and the
// per-frame call lists that follow from it. The engine owns one; objects
// reach it through EngineInternals. See ComponentStage.h for the stages.
#include "platform/engine/ComponentList.h"

namespace eng {

class Component;
class Scheduler;

class Lifecycle {
public:
    explicit Lifecycle(Scheduler& scheduler) : scheduler_(scheduler) {}

    // Its object is active in the hierarchy and awake with its scene, and the
    // frame's destruction has not taken it.
    static bool Live(const Component& c);

    // Called when the component may have become live (attached, its object
    // activated, enabled, its scene activated): Awake once, then OnEnable if enabled.
    void Activate(Component& c);
    // Called when it stops being active and enabled: OnDisable. When its object
    // goes inactive its routines end too (delayed calls do not).
    void Deactivate(Component& c, bool objectGoingInactive);
    // The component's own switch.
    void SetEnabled(Component& c, bool on);
    // Last call for a component the frame's destruction took: OnDestroy if it
    // ever woke; its routines and delayed calls end.
    void End(Component& c);

    // The frame's phases.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunFixedUpdates();
    // End of the frame: closes the holes removals left.
    void Compact();

private:
    void AddPerFrameCalls(Component& c);
    void RemoveFromAllLists(Component& c);

    Scheduler& scheduler_;
    ComponentList starts_{ComponentList::kStarts};
    ComponentList updates_{ComponentList::kUpdates};
    ComponentList lateUpdates_{ComponentList::kLateUpdates};
    ComponentList fixedUpdates_{ComponentList::kFixedUpdates};
};

}  // namespace eng
