#pragma once
// An on/off control. `graphic` (the check mark) is shown while on (at once
// on a change, and each frame in case the scene wires it later). Changing
// the value runs onValueChanged with the new value; setting the value it
// already has runs nothing.
#include "platform/engine/ActionList.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Selectable.h"

namespace eng {

class ToggleGroup;

class Toggle : public Selectable {
public:
    ActionListOf<bool> onValueChanged;
    Ref<Graphic> graphic;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    ToggleGroup* group() const { return group_; }
    // Joins (or with none leaves) a group; joining while on turns the group's others off.
    void SetGroup(ToggleGroup* group);

    // Presses the toggle as a player would: flips it when usable (a group may refuse to turn it off).
    bool Press();

    void Awake() override;
    void LateUpdate() override;
    void OnPointerClick(const PointerEvent& e) override { Press(); }
    void OnDestroy() override;

private:
    friend class ToggleGroup;
    // `force` lets the group turn a toggle off even where a player could not.
    void Apply(bool on, bool notify, bool force = false);
    void ShowGraphic();

    bool isOn_ = false;
    ToggleGroup* group_ = nullptr;
};

}  // namespace eng
