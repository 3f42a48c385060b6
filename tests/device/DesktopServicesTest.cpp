#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/DesktopLinkOpener.h"
#include "platform/device/DesktopNotifications.h"
#include "platform/device/DesktopShareSheet.h"
#include "platform/device/Device.h"
#include "platform/device/StandInJavaBridge.h"
#include "platform/engine/Clock.h"
#include "support/EngineFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class DesktopServicesTest : public test::EngineTest {
protected:
    // The clock is frozen before the test body starts, so delays of hours are crossed with
    // Clock::Advance instead of by waiting.
    DesktopServicesTest() { eng::Clock::Freeze(eng::Clock::TimePoint(std::chrono::seconds(1'700'000'000))); }
    eng::DesktopNotifications& Notes() {
        auto n = std::make_unique<eng::DesktopNotifications>();
        auto& ref = *n;
        // Only the pointer moves, not the object, so the reference taken above stays good until
        // another notifications service is installed.
        eng::Device::Install(std::move(n));
        return ref;
    }
    static eng::LocalNotification Note(int32_t id, double delay, std::string title) {
        eng::LocalNotification n;
        n.id = id;
        n.delaySeconds = delay;
        n.title = std::move(title);
        // The text is built from the id, so a log line can be matched to its notification: id 4
        // gives "text 4".
        n.text = "text " + std::to_string(id);
        return n;
    }
};

TEST_F(DesktopServicesTest, NotificationsAreLoggedWhenDueInDueOrder) {
    auto& notes = Notes();
    // The later one (21600 s) is scheduled before the earlier one (7200 s), so the expected order
    // 4, 6 cannot come from the order of the calls.
    eng::Device::Notifications().Schedule(Note(6, 21600, "Jangan lupa simpan data kamu di cloud ya."));
    eng::Device::Notifications().Schedule(Note(4, 7200, "Om telolet om!!!"));
    Frame();
    EXPECT_TRUE(notes.shown().empty());
    // One second short of the smaller delay, so this frame must show nothing.
    eng::Clock::Advance(std::chrono::seconds(7199));
    Frame();
    EXPECT_TRUE(notes.shown().empty());
    // 7199 s + 21600 s = 28799 s, past both delays, so a single frame has to deliver two
    // notifications and sort them.
    eng::Clock::Advance(std::chrono::hours(6));  // both due by now
    Frame();
    ASSERT_EQ(notes.shown().size(), 2u);
    EXPECT_EQ(notes.shown()[0].id, 4);
    EXPECT_EQ(notes.shown()[1].id, 6);
    EXPECT_TRUE(log.Contains("notification 4 on default: Om telolet om!!! | text 4"));
    EXPECT_TRUE(notes.pending().empty());
}

TEST_F(DesktopServicesTest, SchedulingAnIdAgainReplacesItAndCancelRemovesIt) {
    auto& notes = Notes();
    eng::Device::Notifications().Schedule(Note(4, 60, "first"));
    eng::Device::Notifications().Schedule(Note(4, 120, "second"));
    eng::Device::Notifications().Schedule(Note(7, 30, "gift"));
    // Three calls leave two entries, because the second id 4 took the place of the first.
    ASSERT_EQ(notes.pending().size(), 2u);
    eng::Device::Notifications().Cancel(7);
    eng::Device::Notifications().Cancel(5);  // never scheduled: harmless
    // At 90 s the first version of id 4 (60 s) and the cancelled id 7 (30 s) would both have been
    // shown; the replacement (120 s) is not due yet. An empty list therefore proves the replacing
    // and the cancelling together.
    eng::Clock::Advance(std::chrono::seconds(90));
    Frame();
    EXPECT_TRUE(notes.shown().empty()) << "the replacement's delay holds";
    // 90 s + 60 s = 150 s, past the replacement's 120 s.
    eng::Clock::Advance(std::chrono::seconds(60));
    Frame();
    ASSERT_EQ(notes.shown().size(), 1u);
    EXPECT_EQ(notes.shown()[0].title, "second");
}

TEST_F(DesktopServicesTest, ANotificationWithNoDelayLeftShowsAtTheNextFrame) {
    auto& notes = Notes();
    eng::Device::Notifications().Schedule(Note(7, -5, "Money Bonus is Available!"));
    // NaN compares false with every number, so a plain "is it due" test could leave this one
    // pending for ever. It must count as due, like the negative delay above.
    eng::Device::Notifications().Schedule(Note(8, std::nan(""), "bad delay"));
    // Even a notification that is already due is not shown inside Schedule; showing belongs to the
    // frame.
    EXPECT_TRUE(notes.shown().empty());
    Frame();
    EXPECT_EQ(notes.shown().size(), 2u);
}

TEST_F(DesktopServicesTest, JavaBridgeRecordsEveryCallInOrderAndAnswersFromStandIns) {
    auto bridge = std::make_unique<eng::StandInJavaBridge>();
    eng::StandInJavaBridge& b = *bridge;
    eng::Device::Install(std::move(bridge));
    // Init and SendLevelFailed get no answer of their own; the class alone is known, and calls to
    // them must still be recorded.
    b.AddClass("com.example.ads.Bridge");
    b.AddMethod("com.example.ads.Bridge", "IsRewardReady", [](auto) { return eng::JavaValue(true); });
    b.AddMethod("com.example.ads.Bridge", "Count", [](std::span<const eng::JavaValue> args) {
        // Answering with the argument count shows that the list arrives whole: {1, false, "x"}
        // gives 3.
        return eng::JavaValue(static_cast<int32_t>(args.size()));
    });

    eng::JavaBridge& j = eng::Device::JavaBridge();
    j.Call("com.example.ads.Bridge", "Init", {j.CurrentActivity()});
    j.Call("com.example.ads.Bridge", "SendLevelFailed", {std::string("3"), std::string("Bandung"), 1.5f});
    EXPECT_TRUE(j.CallBool("com.example.ads.Bridge", "IsRewardReady"));
    EXPECT_EQ(j.CallInt("com.example.ads.Bridge", "Count", {1, false, std::string("x")}), 3);

    ASSERT_EQ(b.calls().size(), 4u);
    EXPECT_EQ(b.MethodsCalled("com.example.ads.Bridge"),
              (std::vector<std::string>{"Init", "SendLevelFailed", "IsRewardReady", "Count"}));
    EXPECT_EQ(b.calls()[0].args, std::vector<eng::JavaValue>{eng::JavaValue(eng::StandInJavaBridge::kActivity)});
    // The comparison covers the kind as well as the value: "3" must stay a string and 1.5f a
    // float.
    EXPECT_EQ(b.calls()[1].args,
              (std::vector<eng::JavaValue>{std::string("3"), std::string("Bandung"), 1.5f}));
}

TEST_F(DesktopServicesTest, JavaBridgeResultsOfTheWrongKindReadAsDefaults) {
    auto bridge = std::make_unique<eng::StandInJavaBridge>();
    eng::StandInJavaBridge& b = *bridge;
    eng::Device::Install(std::move(bridge));
    b.AddMethod("Plugin", "Name", [](auto) { return eng::JavaValue(std::string("halte")); });
    eng::JavaBridge& j = eng::Device::JavaBridge();
    EXPECT_EQ(j.CallString("Plugin", "Name"), "halte");
    // A result of another kind is not converted: the string reads as 0 and leaves a log line, so
    // the caller needs no error handling.
    EXPECT_EQ(j.CallInt("Plugin", "Name"), 0);
    EXPECT_TRUE(log.Contains("java bridge: Plugin.Name did not return a int"));
    EXPECT_FALSE(j.CallBool("Plugin", "NoSuchMethod"));
    EXPECT_FALSE(j.CallBool("com.missing.Class", "IsRewardReady"));
    EXPECT_TRUE(log.Contains("java bridge: no class com.missing.Class"));
    EXPECT_EQ(b.calls().size(), 4u) << "calls to missing classes are recorded too";
}

TEST(LinkOpenerTest, OnlyHttpsLinksWithAHostAndNoControlCharactersAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    const Case cases[] = {
        {"https://play.google.com/store/apps/details?id=com.example.halte", true},
        {"HTTPS://example.com", true},
        {"https://example.com/$(reboot)`id`;&|", true},  // handed over as one argument, never to a shell
        {"http://example.com", false},
        {"market://details?id=com.example", false},
        {"javascript:alert(1)", false},
        {"file:///etc/passwd", false},
        {"https://", false},
        {"https:///path", false},
        {"https://example.com/a b", false},
        {"https://example.com/\nx", false},
        {" https://example.com", false},
        {"-https://example.com", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(eng::LinkOpener::IsAllowed(c.url), c.allowed) << c.url;
}

class LinkOpenerRunTest : public test::EngineTest {
protected:
    // A folder holding an executable named xdg-open, found instead of the system's.
    std::string FakeBin() {
        const fs::path bin = dataDir.path() / "bin";
        fs::create_directories(bin);
        // The script is never run, since Recorder replaces the launch. The temporary stream closes
        // at the end of this statement, so the file is complete before its mode is set.
        std::ofstream(bin / "xdg-open") << "#!/bin/sh\n";
        ::chmod((bin / "xdg-open").c_str(), 0755);
        return bin.string();
    }
    std::vector<std::vector<std::string>> launched;
    // The returned function captures the fixture, so it must not outlive the test. Returning true
    // reports a successful start.
    eng::DesktopLinkOpener::Launcher Recorder() {
        return [this](const std::vector<std::string>& argv) {
            launched.push_back(argv);
            return true;
        };
    }
};

TEST_F(LinkOpenerRunTest, XdgOpenGetsTheLinkAsItsOneArgument) {
    const std::string bin = FakeBin();
    eng::DesktopLinkOpener opener(Recorder(), bin);
    const std::string url = "https://example.com/promo?a=1&b=$(id)";
    EXPECT_TRUE(opener.Open(url));
    ASSERT_EQ(launched.size(), 1u);
    // The program comes first, then the whole link as one element; & and $(id) must arrive unsplit
    // and unchanged.
    EXPECT_EQ(launched[0], (std::vector<std::string>{bin + "/xdg-open", url}));
}

TEST_F(LinkOpenerRunTest, RefusedLinksAndAMissingXdgOpenStartNothing) {
    eng::DesktopLinkOpener opener(Recorder(), FakeBin());
    // xdg-open can be found here, so only the check of the link can cause this refusal.
    EXPECT_FALSE(opener.Open("file:///home"));
    EXPECT_TRUE(log.Contains("open link refused: only https links are opened"));
    // Now the link is allowed but the searched folder holds no xdg-open, which tests the other way
    // to fail.
    eng::DesktopLinkOpener nowhere(Recorder(), (dataDir.path() / "empty").string());
    EXPECT_FALSE(nowhere.Open("https://example.com"));
    EXPECT_TRUE(log.Contains("open link: xdg-open is not installed"));
    // Both openers record into the same list, so one check covers them.
    EXPECT_TRUE(launched.empty());
}

TEST_F(DesktopServicesTest, ShareCopiesTheFileIntoTheDataFolderAndLogsTheRequest) {
    const fs::path shot = dataDir.path() / "2026-12-22-101500.png";
    std::ofstream(shot) << "png bytes";
    eng::DesktopShareSheet sheet(dataDir.path());
    eng::ShareRequest r{shot, "image/png", "Realistic bus driving with simple control, so much FUN!!\nDownload now x",
                        "Play Now!"};
    ASSERT_TRUE(sheet.Share(r));
    const fs::path copy = dataDir.path() / "shared" / shot.filename();
    ASSERT_TRUE(fs::exists(copy));
    EXPECT_EQ(fs::file_size(copy), fs::file_size(shot));
    EXPECT_TRUE(log.Contains("\"Play Now!\""));

    // The new content has 35 bytes and the old had 9, so comparing sizes is enough to notice a
    // stale copy.
    std::ofstream(shot) << "a newer picture under the same name";
    ASSERT_TRUE(sheet.Share(r));
    EXPECT_EQ(fs::file_size(copy), fs::file_size(shot)) << "the later share replaces the earlier copy";
    // Source and target are now the same file, a case in which a plain std::filesystem::copy_file
    // reports an error.
    r.file = copy;
    EXPECT_TRUE(sheet.Share(r)) << "sharing the copy itself is fine";
}

TEST_F(DesktopServicesTest, SharingAMissingFileFailsWithALogLine) {
    eng::DesktopShareSheet sheet(dataDir.path());
    eng::ShareRequest r;
    r.file = dataDir.path() / "nothing.png";
    EXPECT_FALSE(sheet.Share(r));
    EXPECT_TRUE(log.Contains("share: no file to share at"));
    // A request that names no file at all must fail in the same way.
    EXPECT_FALSE(sheet.Share(eng::ShareRequest{}));
}

}  // namespace
