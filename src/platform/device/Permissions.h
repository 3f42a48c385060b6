#pragma once
// Runtime permissions ("android.permission.RECORD_AUDIO" and the like): ask
// whether one is granted, or request it and hear the player's answer later.
#include <functional>
#include <string_view>

namespace eng {

enum class PermissionResult { Granted, Denied, DeniedForGood };

class Permissions {
public:
    virtual ~Permissions() = default;
    virtual bool IsGranted(std::string_view permission) const = 0;
    virtual void Request(std::string_view permission, std::function<void(PermissionResult)> done) = 0;
};

}  // namespace eng
