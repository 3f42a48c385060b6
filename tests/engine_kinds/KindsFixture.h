/*
 * Gives the kind tests a fixed world to load into. Stop records calls in plain members so that a
 * test can tell which operation ran and with what, while Probe carries the different field shapes,
 * and its initialisers serve as the defaults the tests expect. The fixture registers both kinds
 * before it creates the objects, so a test body can make components by kind name at once.
 */
#pragma once
// Two small kinds that use every field type and operation shape, registered
// for each test, and a scene lot to point references at:
//   Depot                 (Stop: a Stop with its Populate count)
//     Stop
//     Lamp
//   Bus                   (Probe)
#include <string>
#include <vector>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/KeyNames.h"
#include "platform/engine/Prefab.h"
#include "support/EngineFixture.h"
#include "support/KindRoundTrip.h"

namespace kinds_test {

// The order matters: the names registered for mood follow it, and an index in JSON selects by
// position.
enum class Mood : uint8_t { Calm, Busy, Closed };

class Stop : public eng::Component {
public:
    int32_t populated = 0;
    std::vector<std::string> said;
    float lastDelay = 0.0f;
    bool lit = false;
    // Static, so it outlives any one Stop and any one test; the fixture sets it back to 0.
    static inline int32_t horns = 0;

    void Populate() { ++populated; }
    void Say(const std::string& words) { said.push_back(words); }
    void SetDelay(float seconds) { lastDelay = seconds; }
    void Light(bool on) { lit = on; }
    void Add(int32_t n) { populated += n; }
    static void Horn() { ++horns; }
};

class Probe : public eng::Component {
public:
    bool flag = false;
    int32_t count = 4;
    // All 32 bits set is 4294967295, beyond int32_t, so the default itself needs unsigned
    // handling.
    uint32_t mask = 0xFFFFFFFFu;
    float speed = 12.5f;
    std::string label = "bus";
    eng::Vector2 anchor{0.5f, 0.5f};
    eng::Vector3 offset{0.0f, 1.0f, 0.0f};
    eng::Quaternion turn = eng::Quat::identity;
    eng::Color tint = eng::Color::White();
    Mood mood = Mood::Calm;
    eng::KeyCode key = eng::KeyCode::None;
    eng::Ref<eng::GameObject> home;
    eng::Ref<Stop> stop;
    std::vector<eng::Ref<eng::GameObject>> route;
    std::array<eng::Ref<Stop>, 2> pair;
    std::vector<float> ratios{3.8f, 2.5f};
    // The base pointer is not tied to one component type, whereas stopTemplate is limited to
    // templates of Stop.
    const eng::PrefabBase* spawn = nullptr;
    const eng::Prefab<Stop>* stopTemplate = nullptr;
    eng::ActionList onArrive;
    eng::ActionListOf<int32_t> onCount;
    float Doubled() const { return speed * 2.0f; }
};

inline void RegisterTestKinds() {
    eng::ComponentKinds::Register<Stop>("Stop")
        .Field("populated", &Stop::populated)
        .Operation("Populate", &Stop::Populate)
        .Operation("Say", &Stop::Say)
        .Operation("SetDelay", &Stop::SetDelay)
        .Operation("Light", &Stop::Light)
        .Operation("Add", &Stop::Add)
        .Operation("Horn", &Stop::Horn);
    // Field names are the JSON keys. doubled is computed from speed and has no storage, so setting
    // both in one load makes the result depend on which is applied last.
    eng::ComponentKinds::Register<Probe>("Probe")
        .Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("mask", &Probe::mask)
        .Field("speed", &Probe::speed)
        .Field("label", &Probe::label)
        .Field("anchor", &Probe::anchor)
        .Field("offset", &Probe::offset)
        .Field("turn", &Probe::turn)
        .Field("tint", &Probe::tint)
        .Field("mood", &Probe::mood, {"Calm", "Busy", "Closed"})
        .Field("key", &Probe::key, eng::KeyNames())
        .Field("home", &Probe::home)
        .Field("stop", &Probe::stop)
        .Field("route", &Probe::route)
        .Field("pair", &Probe::pair)
        .Field("ratios", &Probe::ratios)
        .Field("spawn", &Probe::spawn)
        .Field("stopTemplate", &Probe::stopTemplate)
        .Field("onArrive", &Probe::onArrive)
        .Field("onCount", &Probe::onCount)
        .Property<float>(
            "doubled", [](const Probe& p) { return p.Doubled(); }, [](Probe& p, float v) { p.speed = v / 2.0f; });
}

class KindsTest : public test::EngineTest {
protected:
    KindsTest() {
        RegisterTestKinds();
        Stop::horns = 0;
        depot = &eng::GameObject::Create("Depot");
        // Depot has a Stop of its own, so Depot and Depot/Stop resolve to different components.
        // Lamp and Bus get none, which the tests of a missing component rely on.
        depot->AddComponent<Stop>();
        stopObject = &eng::GameObject::Create("Stop", &depot->transform());
        stop = &stopObject->AddComponent<Stop>();
        lamp = &eng::GameObject::Create("Lamp", &depot->transform());
        bus = &eng::GameObject::Create("Bus");
    }

    // Non-owning pointers: once a test has destroyed stopObject, neither it nor stop may be used.
    eng::GameObject* depot = nullptr;
    eng::GameObject* stopObject = nullptr;
    Stop* stop = nullptr;
    eng::GameObject* lamp = nullptr;
    eng::GameObject* bus = nullptr;
};

}  // namespace kinds_test
