#pragma once
// Permissions a test grants by hand; requests wait until the test answers them.
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/Permissions.h"

namespace fake {

class Permissions : public eng::Permissions {
public:
    std::set<std::string, std::less<>> granted;
    std::vector<std::pair<std::string, std::function<void(eng::PermissionResult)>>> requests;

    bool IsGranted(std::string_view p) const override { return granted.find(p) != granted.end(); }
    void Request(std::string_view p, std::function<void(eng::PermissionResult)> done) override {
        requests.emplace_back(std::string(p), std::move(done));
    }
    // Answers the oldest waiting request for `permission`; false when there is none.
    bool Answer(std::string_view permission, eng::PermissionResult result) {
        for (auto it = requests.begin(); it != requests.end(); ++it) {
            if (it->first != permission) continue;
            auto done = std::move(it->second);
            requests.erase(it);
            if (result == eng::PermissionResult::Granted) granted.insert(std::string(permission));
            if (done) done(result);
            return true;
        }
        return false;
    }
};

}  // namespace fake
