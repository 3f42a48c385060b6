// A traffic light counts its phases down once a second of game time, lights
// its bulbs by phase (yellow in the last second of each), and keeps its
// red-light zone active exactly while red.
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/render/WorldText.h"
#include "road/TrafficLamp.h"
#include "support/GameFixture.h"

namespace {

using game::TrafficLamp;

class Lamp : public test::GameTest {
protected:
    eng::GameObject* zone = nullptr;
    eng::GameObject *red = nullptr, *yellow = nullptr, *green = nullptr;
    eng::WorldText* label = nullptr;
    eng::WorldText* countdown = nullptr;

    TrafficLamp& Build(bool startRed, float redSeconds, float greenSeconds, float startCountDown = 0.0f,
                       bool counting = true) {
        eng::GameObject& o = eng::GameObject::Create("Lamp", nullptr, false);
        zone = &eng::GameObject::Create("RedZone", &o.transform());
        red = &eng::GameObject::Create("GlowRed", &o.transform(), false);
        yellow = &eng::GameObject::Create("GlowYellow", &o.transform(), false);
        green = &eng::GameObject::Create("GlowGreen", &o.transform(), false);
        label = &eng::GameObject::Create("Label", &o.transform()).AddComponent<eng::WorldText>();
        countdown = &eng::GameObject::Create("Seconds", &o.transform()).AddComponent<eng::WorldText>();
        auto& lamp = o.AddComponent<TrafficLamp>();
        lamp.collider = *zone;
        lamp.redLights = {*red};
        lamp.yellowLights = {*yellow};
        lamp.greenLights = {*green};
        lamp.redLightDuration = redSeconds;
        lamp.greenLightDuration = greenSeconds;
        lamp.startCountDown = startCountDown;
        lamp.isRed = startRed;
        lamp.isCountDown = counting;
        lamp.debugLabel = *label;
        lamp.countdownLabels = {*countdown};
        o.SetActive(true);
        return lamp;
    }
    // What the light shows: R, Y, G for each bulb lit, and Z while the zone is active.
    std::string Shown() const {
        std::string s;
        if (red->activeSelf()) s += 'R';
        if (yellow->activeSelf()) s += 'Y';
        if (green->activeSelf()) s += 'G';
        if (zone->activeSelf()) s += 'Z';
        return s;
    }
    // Runs whole seconds, recording what shows just after each second's count.
    std::vector<std::string> Seconds(int n) {
        std::vector<std::string> shown;
        for (int s = 0; s < n; ++s) {
            Advance(1.0);
            shown.push_back(Shown());
        }
        return shown;
    }
};

TEST_F(Lamp, RedTenGreenEightSwitchesOnTheWorkedTimeline) {
    TrafficLamp& lamp = Build(true, 10.0f, 8.0f);
    Frame();
    EXPECT_EQ(Shown(), "RZ");
    EXPECT_EQ(label->text, "Merah");
    EXPECT_EQ(countdown->text, "10");
    Advance(0.5);  // lands each second's count half a second before each reading
    const std::vector<std::string> shown = Seconds(20);
    const std::vector<std::string> expected = {
        "RZ", "RZ", "RZ", "RZ", "RZ", "RZ", "RZ", "RZ",  // 1..8 s
        "RYZ",                                           // 9 s: the yellow warns
        "G",   "G",   "G",   "G",   "G",   "G",  "G",    // 10..16 s: green, the zone gone
        "YG",                                            // 17 s
        "RZ",  "RZ",  "RZ"};                             // 18 s: red again, with its zone
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(label->text, "Merah");
    EXPECT_FLOAT_EQ(lamp.lightDuration, 8.0f) << "two seconds into the second red";
    EXPECT_EQ(countdown->text, "8");
}

TEST_F(Lamp, AStartCountDownShortensOnlyTheFirstPhase) {
    Build(false, 10.0f, 8.0f, 4.0f);
    Frame();
    Advance(0.5);
    const std::vector<std::string> shown = Seconds(15);
    // Green for 4 s (yellow in its last), red for the full 10 s from 4 s, green again at 14 s.
    const std::vector<std::string> expected = {"G",  "G",  "YG", "RZ", "RZ", "RZ", "RZ", "RZ",
                                               "RZ", "RZ", "RZ", "RZ", "RYZ", "G", "G"};
    EXPECT_EQ(shown, expected);
}

TEST_F(Lamp, ALightThatDoesNotCountStaysInItsPhase) {
    for (const bool startRed : {true, false}) {
        SCOPED_TRACE(startRed ? "red" : "green");
        TrafficLamp& lamp = Build(startRed, 3.0f, 3.0f);
        lamp.isCountDown = false;
        Frame();
        const std::string first = Shown();
        for (const std::string& s : Seconds(30)) EXPECT_EQ(s, first);
        EXPECT_EQ(first, startRed ? "RZ" : "G");
        EXPECT_EQ(countdown->text, "") << "nothing to count down";
        lamp.gameObject().SetActive(false);
    }
}

TEST_F(Lamp, ToggleFlipsAtOnceAndAPausedLightWaits) {
    TrafficLamp& lamp = Build(false, 10.0f, 10.0f);
    Frame();
    lamp.ToggleLight();
    EXPECT_EQ(Shown(), "RZ");
    lamp.canCount = false;
    Seconds(30);
    EXPECT_EQ(Shown(), "RZ") << "cycling not allowed";
    lamp.canCount = true;
    eng::Time::timeScale = 0.01f;  // the game paused: its seconds pass slowly
    Seconds(20);
    EXPECT_EQ(Shown(), "RZ");
    eng::Time::timeScale = 1.0f;
}

}  // namespace
