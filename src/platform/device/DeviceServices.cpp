#include "platform/device/DeviceServices.h"

#include <algorithm>

#include "platform/engine/Engine.h"

namespace eng {

DeviceServices::~DeviceServices() {
    for (Subsystem* s : hooked_)
        if (Engine* e = Engine::Current()) e->RemoveSubsystem(*s);
}

void DeviceServices::Hook(Subsystem* s) {
    if (!s) return;
    hooked_.push_back(s);
    if (Engine* e = Engine::Current()) e->AddSubsystem(*s);
}

void DeviceServices::Unhook(Subsystem* s) {
    if (!s) return;
    std::erase(hooked_, s);
    if (Engine* e = Engine::Current()) e->RemoveSubsystem(*s);
}

void DeviceServices::Input() {
    // What Java sent since the last frame arrives first, in the order it came.
    if (javaBridge) javaBridge->DeliverPosted();
    // Outcomes posted while these run wait for the next frame.
    running_.swap(posted_);
    for (auto& outcome : running_) outcome();
    running_.clear();
}

}  // namespace eng
