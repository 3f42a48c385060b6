#pragma once
// The device's local notifications: shown once after a delay while the game
// is in the background. Scheduling an id that is pending replaces it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

struct LocalNotification {
    int32_t id = 0;
    double delaySeconds = 0.0;  // zero or less shows it at once
    std::string title;
    std::string text;
    std::string channel = "default";
    Color accent = Color::White();
    bool sound = true;
    bool vibrate = true;
    bool lights = true;
    std::string largeIcon;             // empty: none
    std::string soundName = "default";
    std::vector<std::string> actions;  // button labels
};

class Notifications {
public:
    virtual ~Notifications() = default;
    virtual void Schedule(const LocalNotification& n) = 0;
    virtual void Cancel(int32_t id) = 0;
};

}  // namespace eng
