#pragma once
// Makes its toggles exclusive: turning one on turns the others off. Unless
// allowSwitchOff, the one that is on cannot be turned off by pressing it.
#include <vector>

#include "platform/engine/Component.h"

namespace eng {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    Toggle* ActiveToggle() const;  // the first one that is on, or none
    void SetAllTogglesOff(bool notify = true);
    const std::vector<Toggle*>& toggles() const { return toggles_; }

    void OnDestroy() override;

private:
    friend class Toggle;
    void Register(Toggle& t);
    void Unregister(Toggle& t);
    void TurnOthersOff(Toggle& on);

    std::vector<Toggle*> toggles_;
};

}  // namespace eng
