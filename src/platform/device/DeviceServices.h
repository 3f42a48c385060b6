#pragma once
// Holds the engine's device services and the outcomes they post, delivering
// those at the input phase. A service that is also a Subsystem (it keeps time,
// like the desktop notifications) is hooked into the frame while installed.
#include <functional>
#include <memory>
#include <vector>

#include "platform/device/Device.h"
#include "platform/engine/Subsystem.h"

namespace eng {

class DeviceServices : public Subsystem {
public:
    DeviceServices() = default;
    ~DeviceServices() override;

    template <class T> T& Get(std::unique_ptr<T>& slot, std::unique_ptr<T> (*makeDefault)()) {
        if (!slot) Put(slot, makeDefault());
        return *slot;
    }
    template <class T> void Put(std::unique_ptr<T>& slot, std::unique_ptr<T> next) {
        Unhook(dynamic_cast<Subsystem*>(slot.get()));
        slot = std::move(next);
        Hook(dynamic_cast<Subsystem*>(slot.get()));
    }

    void Post(std::function<void()> outcome) { posted_.push_back(std::move(outcome)); }
    void Input() override;

    std::unique_ptr<eng::AppFolder> appFolder;
    std::unique_ptr<eng::SocialGames> socialGames;
    std::unique_ptr<eng::Notifications> notifications;
    std::unique_ptr<eng::Permissions> permissions;
    std::unique_ptr<eng::JavaBridge> javaBridge;
    std::unique_ptr<eng::ShareSheet> shareSheet;
    std::unique_ptr<eng::LinkOpener> links;
    Device::VideoFactory video;
    AppState app;

private:
    void Hook(Subsystem* s);
    void Unhook(Subsystem* s);

    std::vector<std::function<void()>> posted_, running_;
    std::vector<Subsystem*> hooked_;
};

}  // namespace eng
