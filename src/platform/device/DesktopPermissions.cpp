/*
 * Answers each request with Granted through Device::Post, not inside the call; an empty callback
 * posts nothing.
 */
#include "platform/device/DesktopPermissions.h"

#include "platform/device/Device.h"

namespace eng {

void DesktopPermissions::Request(std::string_view permission, std::function<void(PermissionResult)> done) {
    if (done) Device::Post([done = std::move(done)] { done(PermissionResult::Granted); });
}

}  // namespace eng
