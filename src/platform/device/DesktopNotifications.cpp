/*
 * Holds scheduled notifications in pending_ with their due times. Each Input call moves the ones
 * that have fallen due to shown_ and logs them, so nothing appears between two calls.
 */
#include "platform/device/DesktopNotifications.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "platform/engine/Log.h"

namespace eng {

void DesktopNotifications::Schedule(const LocalNotification& n) {
    // A negative, infinite or NaN delay becomes 0, which makes the notification due at the next
    // Input.
    const double delay = std::isfinite(n.delaySeconds) ? std::max(0.0, n.delaySeconds) : 0.0;
    const auto due =
        Clock::Now() + std::chrono::duration_cast<Clock::TimePoint::duration>(std::chrono::duration<double>(delay));
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.notification.id == n.id; });
    // An id is pending at most once: scheduling it again replaces both content and time.
    if (it != pending_.end())
        *it = Pending{n, due};
    else
        pending_.push_back(Pending{n, due});
    Log("notification " + std::to_string(n.id) + " scheduled in " + std::to_string(std::llround(delay)) + " s");
}

void DesktopNotifications::Cancel(int32_t id) {
    std::erase_if(pending_, [&](const Pending& p) { return p.notification.id == id; });
}

void DesktopNotifications::Input() {
    if (pending_.empty()) return;
    const auto now = Clock::Now();
    // Waiting entries go to the front in their old order. With now at 10 and due times 12, 9 and
    // 7, 12 stays and 7 is shown before 9.
    auto due = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.due > now; });
    std::stable_sort(due, pending_.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
    for (auto it = due; it != pending_.end(); ++it) {
        const LocalNotification& n = it->notification;
        Log("notification " + std::to_string(n.id) + " on " + n.channel + ": " + n.title + " | " + n.text);
        shown_.push_back(n);
    }
    pending_.erase(due, pending_.end());
}

}  // namespace eng
