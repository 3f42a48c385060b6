/*
 * Keeps an on/off value in step with its check mark and its group. The setters and Press go
 * through Apply, which may refuse a change.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace eng {

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();
}

void Toggle::SetIsOn(bool on) { Apply(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Apply(on, false); }

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    // The old group is left first, so the toggle is not registered with two at once.
    if (group_) group_->Unregister(*this);
    group_ = group;
    if (!group_) return;
    group_->Register(*this);
    if (isOn_) group_->TurnOthersOff(*this);
}

bool Toggle::Press() {
    if (!IsInteractable()) return false;
    Apply(!isOn_, true);
    return true;
}

void Toggle::Apply(bool on, bool notify, bool force) {
    if (on == isOn_) return;
    // A group that may not be left empty keeps its last toggle on.
    if (!on && !force && group_ && !group_->allowSwitchOff) return;
    // The state is stored before the group and the listeners are called, so both already see the
    // new value.
    isOn_ = on;
    ShowGraphic();
    if (on && group_) group_->TurnOthersOff(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic.get(); g && g->enabled() != isOn_) g->SetEnabled(isOn_);
}

void Toggle::OnDestroy() {
    // Unregistering keeps the group from holding a pointer to a destroyed toggle.
    if (group_) group_->Unregister(*this);
    group_ = nullptr;
}

}  // namespace eng
