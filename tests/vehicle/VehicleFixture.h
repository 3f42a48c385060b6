#pragma once
// A flat road, 800 m square, to drive on and helpers to run a vehicle for
// simulated seconds.
#include <functional>

#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/vehicle/BusRig.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/VehicleSettings.h"
#include "support/EngineFixture.h"

namespace test {

class VehicleTest : public EngineTest {
protected:
    VehicleTest() {
        eng::Input::Reset();
        eng::VehicleSettings::SetSteerMethod(0);
        eng::GameObject& ground = eng::GameObject::Create("Ground");
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<eng::BoxCollider>().size = {800.0f, 1.0f, 800.0f};
    }

    ~VehicleTest() override {
        eng::Input::Reset();
        eng::VehicleSettings::SetSteerMethod(0);
    }

    // A solid box standing on the road.
    static eng::GameObject& Block(const char* name, eng::Vector3 at, eng::Vector3 size) {
        eng::GameObject& o = eng::GameObject::Create(name);
        o.transform().SetPosition(at);
        o.AddComponent<eng::BoxCollider>().size = size;
        return o;
    }

    eng::CarController& Bus(eng::Vector3 at = {0.0f, 0.2f, 0.0f}) {
        eng::CarController& bus = eng::BusRig::Build("Bus", at);
        Advance(1.0);  // settle on the springs
        return bus;
    }

    // Runs physics-step-sized frames until `done` or `limit` seconds; the time taken.
    float RunUntil(const std::function<bool()>& done, float limit) {
        float t = 0.0f;
        while (t < limit && !done()) {
            Frame(0.02f);
            t += 0.02f;
        }
        return t;
    }
};

}  // namespace test
