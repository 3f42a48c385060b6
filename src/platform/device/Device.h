#pragma once
// The device services the game uses, one of each kind, for the running
// engine. Until something else is installed each is the desktop stand-in;
// a phone build installs its own, and tests install fakes.
#include <functional>
#include <memory>

#include "platform/device/AppFolder.h"
#include "platform/device/AppState.h"
#include "platform/device/JavaBridge.h"
#include "platform/device/LinkOpener.h"
#include "platform/device/Notifications.h"
#include "platform/device/Permissions.h"
#include "platform/device/ShareSheet.h"
#include "platform/device/SocialGames.h"
#include "platform/device/VideoPlayer.h"

namespace eng {

class Device {
public:
    using VideoFactory = std::function<std::unique_ptr<VideoPlayer>()>;

    static eng::SocialGames& SocialGames();
    static eng::Notifications& Notifications();
    static eng::Permissions& Permissions();
    static eng::JavaBridge& JavaBridge();
    static eng::ShareSheet& ShareSheet();
    static eng::LinkOpener& Links();
    static eng::AppFolder& AppFolder();
    static eng::AppState& App();
    static std::unique_ptr<VideoPlayer> CreateVideoPlayer();

    static void Install(std::unique_ptr<eng::SocialGames> s);
    static void Install(std::unique_ptr<eng::Notifications> s);
    static void Install(std::unique_ptr<eng::Permissions> s);
    static void Install(std::unique_ptr<eng::JavaBridge> s);
    static void Install(std::unique_ptr<eng::ShareSheet> s);
    static void Install(std::unique_ptr<eng::LinkOpener> s);
    static void Install(std::unique_ptr<eng::AppFolder> s);
    static void InstallVideo(VideoFactory factory);

    // Runs `outcome` at the next frame's input phase: how services deliver
    // answers that arrive later (sign-in, permission requests).
    static void Post(std::function<void()> outcome);
};

}  // namespace eng
