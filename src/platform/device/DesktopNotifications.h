#pragma once
// Local notifications on the desktop: kept in a list and written to the log
// when due by the wall clock (eng::Clock), checked once a frame.
#include <vector>

#include "platform/device/Notifications.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Subsystem.h"

namespace eng {

class DesktopNotifications : public Notifications, public Subsystem {
public:
    struct Pending {
        LocalNotification notification;
        Clock::TimePoint due;
    };

    void Schedule(const LocalNotification& n) override;
    void Cancel(int32_t id) override;

    const std::vector<Pending>& pending() const { return pending_; }
    // Shown so far, in the order they fell due.
    const std::vector<LocalNotification>& shown() const { return shown_; }

    void Input() override;

private:
    std::vector<Pending> pending_;
    std::vector<LocalNotification> shown_;
};

}  // namespace eng
