/*
 * Checks Device, the place where the game finds its platform services: what it serves by default,
 * how Install replaces a service, and how outcomes and app state changes reach the game. Posted
 * work and permission answers arrive in a later Frame, so the tests first assert that nothing has
 * happened and then run the frame. Focus, pause and quit are reported by hand through Device::App,
 * and both components and listeners must hear of each change once.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "device/fakes/FakeNotifications.h"
#include "device/fakes/FakePermissions.h"
#include "device/fakes/FakeSocialGames.h"
#include "platform/device/AppState.h"
#include "platform/device/DesktopAppFolder.h"
#include "platform/device/DesktopPermissions.h"
#include "platform/device/Device.h"
#include "platform/device/StillVideoPlayer.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "support/EngineFixture.h"

namespace {

using eng::Device;

class DeviceTest : public test::EngineTest {
protected:
    DeviceTest() { Device::Install(std::make_unique<eng::DesktopAppFolder>(dataDir.path())); }
};

TEST_F(DeviceTest, DesktopStandInsServeUntilSomethingIsInstalled) {
    EXPECT_FALSE(Device::JavaBridge().OnDevice());
    EXPECT_TRUE(Device::Permissions().IsGranted("android.permission.RECORD_AUDIO"));
    EXPECT_FALSE(Device::SocialGames().IsSignedIn());
    EXPECT_EQ(Device::AppFolder().Path(), dataDir.path());

    auto fake = std::make_unique<fake::SocialGames>();
    // The address is taken before the move, so the comparison below proves that Device hands out
    // this very object.
    fake::SocialGames* raw = fake.get();
    Device::Install(std::move(fake));
    EXPECT_EQ(&Device::SocialGames(), raw);
}

TEST_F(DeviceTest, AFreshEngineStartsWithFreshServices) {
    Device::Install(std::make_unique<fake::Notifications>());
    eng::Notifications* first = &Device::Notifications();
    // Assigning directly would build the second engine while the first still exists; the reset
    // keeps their lifetimes apart.
    engine.reset();
    engine = std::make_unique<eng::Engine>();
    EXPECT_EQ(dynamic_cast<fake::Notifications*>(&Device::Notifications()), nullptr);
    EXPECT_NE(&Device::Notifications(), first);
}

TEST_F(DeviceTest, PostedOutcomesArriveAtTheNextInputPhaseInOrder) {
    std::vector<int> got;
    Device::Post([&] {
        got.push_back(1);
        // This is posted while 1 and 2 are being delivered and waits for the next frame, so work
        // that posts itself again cannot keep one frame going for ever.
        Device::Post([&] { got.push_back(3); });  // posted while delivering: the frame after
    });
    Device::Post([&] { got.push_back(2); });
    EXPECT_TRUE(got.empty());
    Frame();
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
    Frame();
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
}

TEST_F(DeviceTest, DesktopPermissionRequestIsGrantedLater) {
    std::vector<eng::PermissionResult> answers;
    Device::Permissions().Request("android.permission.ACCESS_COARSE_LOCATION",
                                  [&](eng::PermissionResult r) { answers.push_back(r); });
    // Even a permission that is granted at once is not answered inside Request, so a caller can
    // finish its own work before the callback runs.
    EXPECT_TRUE(answers.empty());
    Frame();
    EXPECT_EQ(answers, std::vector<eng::PermissionResult>{eng::PermissionResult::Granted});
}

TEST_F(DeviceTest, FakePermissionsGiveEachOfTheThreeAnswers) {
    auto perms = std::make_unique<fake::Permissions>();
    fake::Permissions& p = *perms;
    Device::Install(std::move(perms));
    std::vector<eng::PermissionResult> answers;
    for (const char* name : {"mic", "location", "storage"})
        Device::Permissions().Request(name, [&](eng::PermissionResult r) { answers.push_back(r); });
    // The requests were made as mic, location, storage but are answered in another order: an
    // answer finds its request by name, and the callbacks run in the order of answering.
    EXPECT_TRUE(p.Answer("location", eng::PermissionResult::DeniedForGood));
    EXPECT_TRUE(p.Answer("mic", eng::PermissionResult::Granted));
    EXPECT_TRUE(p.Answer("storage", eng::PermissionResult::Denied));
    EXPECT_FALSE(p.Answer("mic", eng::PermissionResult::Granted)) << "each request is answered once";
    EXPECT_EQ(answers, (std::vector<eng::PermissionResult>{eng::PermissionResult::DeniedForGood,
                                                           eng::PermissionResult::Granted,
                                                           eng::PermissionResult::Denied}));
    // An answer also changes what IsGranted says from then on.
    EXPECT_TRUE(Device::Permissions().IsGranted("mic"));
    EXPECT_FALSE(Device::Permissions().IsGranted("storage"));
}

// Turns the callbacks into words in one list, so that their order relative to each other can be
// compared.
class LifecycleWatcher : public eng::Component {
public:
    std::vector<std::string> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
};

TEST_F(DeviceTest, FocusPauseAndQuitReachComponentsAndListenersOnce) {
    auto& w = eng::GameObject::Create("watcher").AddComponent<LifecycleWatcher>();
    std::vector<std::string> heard;
    // Only focus and quit are listened to here, which is why "pause" and "resume" are missing from
    // the expected heard list.
    Device::App().onFocusChanged.Add([&](bool f) { heard.push_back(f ? "focus" : "blur"); });
    Device::App().onQuit.Add([&] { heard.push_back("quit"); });

    Device::App().ReportFocus(true);  // already in front: nothing to say
    Device::App().ReportFocus(false);
    // Repeating the current state is no change and must not produce a second "blur"; the second
    // ReportQuit below is swallowed likewise.
    Device::App().ReportFocus(false);
    Device::App().ReportPause(true);
    Device::App().ReportPause(false);
    Device::App().ReportFocus(true);
    Device::App().ReportQuit();
    Device::App().ReportQuit();

    EXPECT_EQ(w.seen, (std::vector<std::string>{"blur", "pause", "resume", "focus", "quit"}));
    EXPECT_EQ(heard, (std::vector<std::string>{"blur", "focus", "quit"}));
    EXPECT_TRUE(engine->quitRequested());
    // Quitting leaves the focus as last reported.
    EXPECT_TRUE(Device::App().hasFocus());
}

TEST_F(DeviceTest, VideoStandInShowsAStillFrameOfAnExistingFile) {
    auto player = Device::CreateVideoPlayer();
    EXPECT_FALSE(player->Open(dataDir.path() / "game_assets" / "cpv" / "missing.mp4"));
    EXPECT_EQ(player->texture(), nullptr);
    EXPECT_TRUE(log.Contains("video: cannot open"));
    // Play after a failed Open must do nothing, as there is no picture to show.
    player->Play();
    EXPECT_FALSE(player->isPlaying());

    const auto file = dataDir.path() / "promo.mp4";
    // The content is not decoded, so any existing file will do.
    std::ofstream(file) << "not really a video";
    ASSERT_TRUE(player->Open(file));
    const std::shared_ptr<eng::Texture> t = player->texture();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), eng::StillVideoPlayer::kWidth);
    EXPECT_EQ(t->height(), eng::StillVideoPlayer::kHeight);
    EXPECT_EQ(t->GetPixel(0, 0).a, 255) << "opaque";
    EXPECT_NE(t->GetPixel(0, 0), t->GetPixel(t->width() / 2, t->height() / 2)) << "a mark on the still";
    const uint32_t version = t->version();
    // The texture is deliberately not fetched again: a higher version on the old pointer shows
    // that whoever holds it sees the new picture.
    ASSERT_TRUE(player->Open(file));
    EXPECT_GT(t->version(), version) << "reopening redraws into the same texture";
    player->Play();
    EXPECT_TRUE(player->isPlaying());
    player->Stop();
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(DeviceTest, AnInstalledVideoFactoryMakesThePlayers) {
    int made = 0;
    Device::InstallVideo([&] {
        ++made;
        return std::make_unique<eng::StillVideoPlayer>();
    });
    // The factory runs once per player and nothing is reused, so two calls give made == 2.
    Device::CreateVideoPlayer();
    Device::CreateVideoPlayer();
    EXPECT_EQ(made, 2);
    // A factory may return null; CreateVideoPlayer must then supply a player itself, so that
    // callers can use the result without a check.
    Device::InstallVideo([] { return std::unique_ptr<eng::VideoPlayer>(); });
    EXPECT_NE(Device::CreateVideoPlayer(), nullptr) << "a factory that fails still leaves a player";
}

}  // namespace
