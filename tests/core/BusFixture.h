#pragma once
// A driving scene in miniature: the event hub, a bus on the test vehicle with
// its camera, door, seats and gauges, built inactive so its scene values are
// in place before it wakes, as a scene builder would.
#include <span>
#include <string>

#include "core/BusElementAssistant.h"
#include "core/GameManager.h"
#include "core/IntereriorChair.h"
#include "core/PassengerWaypoint.h"
#include "platform/physics/BoxCollider.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioOutput.h"
#include "platform/render/Animator.h"
#include "platform/ui/Image.h"
#include "platform/vehicle/CarCamera.h"
#include "platform/vehicle/TestVehicle.h"
#include "support/GameFixture.h"

namespace test {

class BusTest : public GameTest {
protected:
    eng::GameObject* busObject = nullptr;
    game::BusElementAssistant* bus = nullptr;
    eng::TestVehicle* vehicle = nullptr;
    eng::CarCamera* cam = nullptr;
    game::IntereriorChair* seats = nullptr;
    eng::Animator* door = nullptr;
    eng::Image* gauge = nullptr;

    // Builds the scene; `seatCount` seats, all free. With `firstFrame` false
    // the bus is enabled but has not run a frame yet.
    void BuildBus(int seatCount = 40, bool firstFrame = true) {
        eng::GameObject::Create("GameManager").AddComponent<game::GameManager>();
        busObject = &eng::GameObject::Create("Bus", nullptr, false);
        busObject->tag = "Player";
        vehicle = &busObject->AddComponent<eng::TestVehicle>();
        auto& interior = eng::GameObject::Create("Interior", &busObject->transform());
        seats = &interior.AddComponent<game::IntereriorChair>();
        for (int i = 0; i < seatCount; ++i)
            seats->chairs.emplace_back(eng::GameObject::Create("Seat" + std::to_string(i), &interior.transform()));
        auto& doorObject = eng::GameObject::Create("Door", &busObject->transform());
        door = &doorObject.AddComponent<eng::Animator>();
        door->AddState("Door", 1.0f, false);
        door->AddParameter("speed", eng::AnimatorParameterType::Float);
        auto& camObject = eng::GameObject::Create("Camera");
        cam = &camObject.AddComponent<eng::CarCamera>();
        cam->target = busObject;
        gauge = &eng::GameObject::Create("FuelGauge").AddComponent<eng::Image>();
        bus = &busObject->AddComponent<game::BusElementAssistant>();
        bus->cam = cam;
        bus->doorAnim = door;
        bus->fuelImg = gauge;
        bus->bonusDistance = 50;
        bus->doorButton = &eng::GameObject::Create("DoorButton", nullptr, false);
        busObject->SetActive(true);
        if (firstFrame) Frame();  // first frame: fuel read from the store
    }
    eng::RecordingAudioOutput& sounds() { return *eng::Audio::Sink(); }

    // The coach's boarding path, in its frame: outside the door on its left (the
    // kerb side in left-hand traffic), the step, the top.
    static constexpr eng::Vector3 kDoorPath[] = {{-2.0f, 0.0f, 5.0f}, {-1.0f, 0.7f, 5.0f}, {-0.5f, 1.3f, 4.4f}};

    // The boarding path on the bus, in its frame: outside the door, the step, the top.
    void AddStairs(std::span<const eng::Vector3> points) {
        for (const eng::Vector3& p : points) {
            auto& o = eng::GameObject::Create("Stair", &busObject->transform());
            o.transform().SetLocalPosition(p);
            bus->stair.emplace_back(o.AddComponent<game::PassengerWaypoint>());
        }
        for (size_t i = 0; i + 1 < bus->stair.size(); ++i) {
            bus->stair[i]->nextTargets.assign(1, bus->stair[i + 1]);
            bus->stair[i + 1]->previousTarget.assign(1, bus->stair[i]);
        }
    }
    // A solid shell the size of a coach, so zones on the road see the bus arrive.
    void AddShell() {
        auto& shell = busObject->AddComponent<eng::BoxCollider>();
        shell.size = {2.5f, 3.0f, 12.0f};
        shell.center = {0.0f, 1.5f, 0.0f};
    }
};

}  // namespace test
