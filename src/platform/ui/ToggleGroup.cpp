/*
 * Keeps plain pointers to the member toggles and asks them for their state on each query, so there
 * is no separate record of the active one to keep in step.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace eng {

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
    for (Toggle* t : toggles_)
        if (t->isOn()) return t;
    return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    // By index: a callback may join or leave toggles.
    for (size_t i = 0; i < toggles_.size(); ++i)
        if (toggles_[i]->isOn_) toggles_[i]->Apply(false, notify, true);
}

// Members drop their link to the group before the list goes, so a toggle that outlives the group
// no longer refers to it.
void ToggleGroup::OnDestroy() {
    for (Toggle* t : toggles_) t->group_ = nullptr;
    toggles_.clear();
}

void ToggleGroup::Register(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) { toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), &t), toggles_.end()); }

// Notifies for each toggle it turns off, while SetAllTogglesOff leaves that choice to its caller.
void ToggleGroup::TurnOthersOff(Toggle& on) {
    for (size_t i = 0; i < toggles_.size(); ++i)
        if (toggles_[i] != &on && toggles_[i]->isOn_) toggles_[i]->Apply(false, true, true);
}

}  // namespace eng
