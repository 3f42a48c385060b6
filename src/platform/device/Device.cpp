/*
 * Gives static access to the one set of device services that belongs to the running engine. An
 * accessor asks DeviceServices for its slot, which makes the desktop default on first use unless
 * Install has filled it already. Installing over a slot destroys the service that was there, so a
 * reference from an accessor must not be kept across it. Video players have no slot: each request
 * makes a new one that the caller owns.
 */
#include "platform/device/Device.h"

#include "platform/device/DesktopAppFolder.h"
#include "platform/device/DesktopLinkOpener.h"
#include "platform/device/DesktopNotifications.h"
#include "platform/device/DesktopPermissions.h"
#include "platform/device/DesktopShareSheet.h"
#include "platform/device/DesktopSocialGames.h"
#include "platform/device/DeviceServices.h"
#include "platform/device/StandInJavaBridge.h"
#include "platform/device/StillVideoPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/DataFolder.h"

namespace eng {

namespace {

// Looked up anew on each call; no reference is cached here that could outlive an engine.
DeviceServices& Services() { return Engine::Get().Service<DeviceServices>(); }

std::unique_ptr<AppFolder> MakeAppFolder() { return std::make_unique<DesktopAppFolder>(DataFolder::Path()); }
// Makes the AppFolder service too if it has no default yet. The path is copied into the new
// service, so an AppFolder installed later does not move its files.
std::unique_ptr<SocialGames> MakeSocialGames() { return std::make_unique<DesktopSocialGames>(Device::AppFolder().Path()); }
std::unique_ptr<Notifications> MakeNotifications() { return std::make_unique<DesktopNotifications>(); }
std::unique_ptr<Permissions> MakePermissions() { return std::make_unique<DesktopPermissions>(); }
std::unique_ptr<JavaBridge> MakeJavaBridge() { return std::make_unique<StandInJavaBridge>(); }
std::unique_ptr<ShareSheet> MakeShareSheet() { return std::make_unique<DesktopShareSheet>(Device::AppFolder().Path()); }
std::unique_ptr<LinkOpener> MakeLinks() { return std::make_unique<DesktopLinkOpener>(); }

}  // namespace

eng::AppFolder& Device::AppFolder() { return Services().Get(Services().appFolder, &MakeAppFolder); }
eng::SocialGames& Device::SocialGames() { return Services().Get(Services().socialGames, &MakeSocialGames); }
eng::Notifications& Device::Notifications() { return Services().Get(Services().notifications, &MakeNotifications); }
eng::Permissions& Device::Permissions() { return Services().Get(Services().permissions, &MakePermissions); }
eng::JavaBridge& Device::JavaBridge() { return Services().Get(Services().javaBridge, &MakeJavaBridge); }
eng::ShareSheet& Device::ShareSheet() { return Services().Get(Services().shareSheet, &MakeShareSheet); }
eng::LinkOpener& Device::Links() { return Services().Get(Services().links, &MakeLinks); }
// A plain member rather than a slot: it lives as long as the services and cannot be replaced.
eng::AppState& Device::App() { return Services().app; }

std::unique_ptr<VideoPlayer> Device::CreateVideoPlayer() {
    DeviceServices& d = Services();
    // An unset factory and one that returns null both end at the still player, so callers need no
    // null check.
    if (d.video) {
        if (auto player = d.video()) return player;
        Log("video: the installed player factory made none; using a still frame");
    }
    return std::make_unique<StillVideoPlayer>();
}

// Put takes the old service out of the frame before destroying it, then hooks the new one.
// Installing null empties the slot, and the next accessor call makes the default again.
void Device::Install(std::unique_ptr<eng::AppFolder> s) { Services().Put(Services().appFolder, std::move(s)); }
void Device::Install(std::unique_ptr<eng::SocialGames> s) { Services().Put(Services().socialGames, std::move(s)); }
void Device::Install(std::unique_ptr<eng::Notifications> s) { Services().Put(Services().notifications, std::move(s)); }
void Device::Install(std::unique_ptr<eng::Permissions> s) { Services().Put(Services().permissions, std::move(s)); }
void Device::Install(std::unique_ptr<eng::JavaBridge> s) { Services().Put(Services().javaBridge, std::move(s)); }
void Device::Install(std::unique_ptr<eng::ShareSheet> s) { Services().Put(Services().shareSheet, std::move(s)); }
void Device::Install(std::unique_ptr<eng::LinkOpener> s) { Services().Put(Services().links, std::move(s)); }
void Device::InstallVideo(VideoFactory factory) { Services().video = std::move(factory); }

void Device::Post(std::function<void()> outcome) {
    if (!outcome) return;
    // Checked before Services(), which needs an engine. An outcome that arrives without one is
    // dropped and never runs.
    if (!Engine::Current()) {
        Log("device: no engine is running; an outcome was dropped");
        return;
    }
    // This queue has no lock, unlike the Java bridge's, so post from the thread that runs the
    // frame.
    Services().Post(std::move(outcome));
}

}  // namespace eng
