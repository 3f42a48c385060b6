// The Java bridge both ways, as a phone runs it: the game calls statics, makes
// instances and calls their methods; Java answers with text messages to a
// named game object and with calls on a proxy the game handed it. Java's
// answers may come from any thread and arrive on the main thread at the next
// frame, in the order they were sent.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "device/fakes/FakeJavaBridge.h"
#include "platform/device/Device.h"
#include "platform/device/JavaMessageTarget.h"
#include "platform/device/JavaProxy.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "support/EngineFixture.h"

namespace {

using eng::JavaObject;
using eng::JavaValue;

constexpr const char* kLibrary = "com.example.ads.Bridge";
constexpr const char* kCallbackInterface = "com.example.ads.RewardCallback";

// Plays the ad controller's part: takes the library's reward message.
class RewardListener : public eng::Component, public eng::JavaMessageTarget {
public:
    // RewardCallback adds "proxy true" or "proxy false" here too, so the entries tell which of the
    // two ways an answer took.
    std::vector<std::string> texts;
    // The thread is noted on arrival, to be compared with the test's own thread.
    std::vector<std::thread::id> threads;
    bool ReceiveJavaMessage(std::string_view method, const std::string& text) override {
        // Returning false tells the bridge that the message was not taken, which leads to its
        // "takes no message" log line.
        if (method != "Android_OnRewardClosed") return false;
        texts.push_back(text);
        threads.push_back(std::this_thread::get_id());
        return true;
    }
};

// Plays the library's callback interface, reaching a listener that may be gone.
class RewardCallback : public eng::JavaProxy {
public:
    explicit RewardCallback(RewardListener* to) : eng::JavaProxy(kCallbackInterface), listener(to) {}
    // A Ref tests as empty once its component is destroyed, so Invoke can check it where a raw
    // pointer would dangle.
    eng::Ref<RewardListener> listener;
    std::vector<bool> outcomes;
    std::vector<std::thread::id> threads;
    bool Invoke(std::string_view method, std::span<const JavaValue> args) override {
        // The kind is checked before std::get, which throws when the variant holds something else.
        // A wrong name, count or kind is reported as not handled.
        if (method != "onRewardedAdClosed" || args.size() != 1 || !std::holds_alternative<bool>(args[0])) return false;
        outcomes.push_back(std::get<bool>(args[0]));
        threads.push_back(std::this_thread::get_id());
        // The outcome is already recorded at this point, so a call that comes after the listener
        // is gone still leaves its trace.
        if (listener) listener->texts.push_back(std::get<bool>(args[0]) ? "proxy true" : "proxy false");
        return true;
    }
};

class JavaBridgeTest : public test::EngineTest {
protected:
    JavaBridgeTest() {
        auto installed = std::make_unique<fake::JavaBridge>();
        // Device owns the bridge; this pointer reaches the fake's own calls, such as PostMessage
        // and LastProxy, that play Java's side.
        java = installed.get();
        eng::Device::Install(std::move(installed));
    }
    RewardListener& Controller() {
        // Messages are addressed by this object name, so it must match the first argument given to
        // PostMessage.
        return eng::GameObject::Create("AdsPlatformController").AddComponent<RewardListener>();
    }
    fake::JavaBridge* java = nullptr;
};

TEST_F(JavaBridgeTest, MessagesToANamedObjectArriveOnTheMainThreadAtTheNextFrameInOrder) {
    RewardListener& listener = Controller();
    EXPECT_TRUE(eng::Device::JavaBridge().OnDevice());
    std::thread library([&] {
        java->PostMessage("AdsPlatformController", "Android_OnRewardClosed", "1");
        java->PostMessage("AdsPlatformController", "Android_OnRewardClosed", "0");
    });
    // Joining before the checks makes sure that both messages are queued and that no other thread
    // is running while texts is read.
    library.join();
    EXPECT_TRUE(listener.texts.empty()) << "nothing arrives between frames";
    Frame();
    EXPECT_EQ(listener.texts, (std::vector<std::string>{"1", "0"}));
    ASSERT_EQ(listener.threads.size(), 2u);
    // The message was sent from the library thread but must be received on the thread that runs
    // the frame.
    EXPECT_EQ(listener.threads[0], std::this_thread::get_id());
    Frame();
    EXPECT_EQ(listener.texts.size(), 2u) << "each message arrives once";
}

TEST_F(JavaBridgeTest, MessagesNoObjectTakesAreDroppedWithALogLine) {
    RewardListener& listener = Controller();
    struct Case {
        const char* object;
        const char* method;
        const char* logged;
    } cases[] = {
        {"NoSuchObject", "Android_OnRewardClosed",
         "java bridge: no active game object named NoSuchObject for the message Android_OnRewardClosed; dropped"},
        {"AdsPlatformController", "Android_OnSomethingElse",
         "java bridge: AdsPlatformController takes no message Android_OnSomethingElse; dropped"},
    };
    // The first case fails at finding the object; the second finds it, but its ReceiveJavaMessage
    // returns false. Each failure has its own log line.
    for (const auto& c : cases) {
        java->PostMessage(c.object, c.method, "1");
        Frame();
        EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    }
    // The listener would take the next message, so only its being inactive can keep it from
    // arriving.
    listener.gameObject().SetActive(false);
    java->PostMessage("AdsPlatformController", "Android_OnRewardClosed", "1");
    Frame();
    EXPECT_TRUE(listener.texts.empty()) << "an inactive object hears nothing";
}

TEST_F(JavaBridgeTest, AProxyHandedToJavaIsCalledBackOnTheMainThreadAtTheNextFrame) {
    RewardListener& listener = Controller();
    auto callback = std::make_shared<RewardCallback>(&listener);
    eng::Device::JavaBridge().Call(kLibrary, "ShowRewardVideo", {callback});
    ASSERT_EQ(java->CallsTo(kLibrary, "ShowRewardVideo").size(), 1u);
    std::shared_ptr<eng::JavaProxy> held = java->LastProxy();
    // Java's side holds the same object that the game passed in, so what Java calls on held can be
    // read from callback.
    ASSERT_EQ(held, callback);
    EXPECT_EQ(held->javaInterface(), kCallbackInterface);

    std::thread library([&] { java->PostProxyCall(held, "onRewardedAdClosed", {true}); });
    library.join();
    // The library thread has finished, yet Invoke has not run: posting only queues the call.
    EXPECT_TRUE(callback->outcomes.empty());
    Frame();
    EXPECT_EQ(callback->outcomes, std::vector<bool>{true});
    EXPECT_EQ(callback->threads, std::vector<std::thread::id>{std::this_thread::get_id()});
    EXPECT_EQ(listener.texts, std::vector<std::string>{"proxy true"});

    // Invoke returns false for this name, and the bridge turns that into a log line instead of an
    // error.
    java->PostProxyCall(held, "onAdFailed", {std::string("no fill")});
    Frame();
    EXPECT_TRUE(log.Contains("java bridge: com.example.ads.RewardCallback has no method onAdFailed in the game"));

    // Java may call a proxy long after the game object behind it is gone.
    eng::Destroy(listener.gameObject());
    // Gives the destruction a frame to take effect before Java calls again.
    Frame();
    java->PostProxyCall(held, "onRewardedAdClosed", {false});
    Frame();
    // The late call still reaches the proxy, which the shared pointers keep alive; only the step
    // to the listener is skipped.
    EXPECT_EQ(callback->outcomes, (std::vector<bool>{true, false}));
}

TEST_F(JavaBridgeTest, AStandInLibraryAnswersThroughTheBridgeAsThePhoneWould) {
    // The library keeps the callback and reports both ways when the video closes.
    java->AddMethod(kLibrary, "ShowRewardVideo", [this](std::span<const JavaValue> args) {
        // Both answers are posted from inside the game's own call and still wait for the next
        // frame.
        java->PostMessage("AdsPlatformController", "Android_OnRewardClosed", "1");
        java->PostProxyCall(std::get<std::shared_ptr<eng::JavaProxy>>(args[0]), "onRewardedAdClosed", {true});
        return JavaValue();
    });
    RewardListener& listener = Controller();
    // Without a listener behind the proxy, texts can only hold what came as a message, so the two
    // ways are checked apart.
    auto callback = std::make_shared<RewardCallback>(nullptr);
    eng::Device::JavaBridge().Call(kLibrary, "ShowRewardVideo", {callback});
    Frame();
    EXPECT_EQ(listener.texts, std::vector<std::string>{"1"});
    EXPECT_EQ(callback->outcomes, std::vector<bool>{true});
}

TEST_F(JavaBridgeTest, InstancesAreMadeCalledAndReleased) {
    std::vector<std::string> actions;
    java->AddConstructor("android.content.Intent", [&](JavaObject, std::span<const JavaValue> args) {
        // A constructor may be called without arguments, and reading args[0] would then be out of
        // range.
        actions.push_back(args.empty() ? "<none>" : std::get<std::string>(args[0]));
    });
    // Returns the object itself, as Android's Intent does to allow chained calls; the handle that
    // comes back must equal the one passed in.
    java->AddInstanceMethod("android.content.Intent", "setType",
                            [](JavaObject self, std::span<const JavaValue>) { return JavaValue(self); });
    java->AddInstanceMethod("android.content.Intent", "getType",
                            [](JavaObject, std::span<const JavaValue>) { return JavaValue(std::string("image/png")); });
    eng::JavaBridge& j = eng::Device::JavaBridge();

    const JavaObject intent = j.New("android.content.Intent", {std::string("android.intent.action.SEND")});
    ASSERT_TRUE(intent);
    EXPECT_EQ(actions, std::vector<std::string>{"android.intent.action.SEND"});
    EXPECT_NE(intent, j.CurrentActivity());
    EXPECT_EQ(j.CallObject(intent, "setType", {std::string("image/png")}), intent);
    EXPECT_EQ(j.CallString(intent, "getType"), "image/png");
    EXPECT_FALSE(j.CallBool(intent, "getType"));
    // For a call on an instance the log names the object by its handle.
    EXPECT_TRUE(log.Contains("java bridge: object " + std::to_string(intent.handle) + ".getType did not return a bool"));
    j.Call(j.CurrentActivity(), "startActivity", {intent});

    // Calls on an instance are recorded under its class, with the object itself kept in instance.
    const auto started = java->CallsTo(eng::StandInJavaBridge::kActivityClass, "startActivity");
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].instance, j.CurrentActivity());
    EXPECT_EQ(started[0].args, std::vector<JavaValue>{intent});
    // getType appears twice because the call that asked for a bool was recorded as well; the
    // constructor is listed as "<init>".
    EXPECT_EQ(java->MethodsCalled("android.content.Intent"),
              (std::vector<std::string>{"<init>", "setType", "getType", "getType"}));

    j.Release(intent);
    // After Release the handle stands for no object, so using it gives a default result and a log
    // line instead of a crash.
    EXPECT_EQ(j.CallString(intent, "getType"), "");
    EXPECT_TRUE(log.Contains("java bridge: no object " + std::to_string(intent.handle) + " to call getType on"));
    // An unknown class gives an object that tests as false, which is how a caller can tell that
    // New failed.
    EXPECT_FALSE(j.New("com.missing.Thing"));
    EXPECT_TRUE(log.Contains("java bridge: no class com.missing.Thing to make an object of"));
    j.Release(j.CurrentActivity());
    EXPECT_EQ(java->ClassOf(j.CurrentActivity()), eng::StandInJavaBridge::kActivityClass)
        << "the activity is the phone's, never released by the game";
}

}  // namespace
