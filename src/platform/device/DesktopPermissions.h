#pragma once
// A desktop grants every permission: there is nothing to ask the player.
#include "platform/device/Permissions.h"

namespace eng {

class DesktopPermissions : public Permissions {
public:
    bool IsGranted(std::string_view permission) const override { return true; }
    // Answers Granted at the next frame, as a phone answers later.
    void Request(std::string_view permission, std::function<void(PermissionResult)> done) override;
};

}  // namespace eng
