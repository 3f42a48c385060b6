#pragma once
// Local notifications that are only remembered: what is pending, by id, and
// every schedule and cancel in order.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/device/Notifications.h"

namespace fake {

class Notifications : public eng::Notifications {
public:
    std::vector<eng::LocalNotification> pending;
    std::vector<std::string> history;  // "schedule 4", "cancel 5"

    void Schedule(const eng::LocalNotification& n) override {
        history.push_back("schedule " + std::to_string(n.id));
        Cancelled(n.id);
        pending.push_back(n);
    }
    void Cancel(int32_t id) override {
        history.push_back("cancel " + std::to_string(id));
        Cancelled(id);
    }
    const eng::LocalNotification* Find(int32_t id) const {
        auto it = std::find_if(pending.begin(), pending.end(), [&](const auto& n) { return n.id == id; });
        return it == pending.end() ? nullptr : &*it;
    }

private:
    void Cancelled(int32_t id) {
        std::erase_if(pending, [&](const auto& n) { return n.id == id; });
    }
};

}  // namespace fake
