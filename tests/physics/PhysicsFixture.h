#pragma once
// Small scenes for the physics tests: boxes, zones and a recorder of contacts.
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

namespace phys {

// Writes every contact it hears as "enter:<other name>", "exit:<other name>" or "hit:<other name>".
// With a journal it also writes "<own name> enter:<other name>" there, which
// outlives the log when its object is destroyed.
struct ContactLog : eng::Component {
    std::vector<std::string> heard;
    std::vector<std::string> tags;
    eng::Collision lastHit;
    std::vector<std::string>* journal = nullptr;
    void OnTriggerEnter(eng::Collider& other) override {
        Write("enter:" + other.name());
        tags.push_back(other.gameObject().tag);
    }
    void OnTriggerExit(eng::Collider& other) override { Write("exit:" + other.name()); }
    void OnCollisionEnter(const eng::Collision& c) override {
        Write("hit:" + c.collider->name());
        lastHit = c;
    }
    void Write(const std::string& line) {
        heard.push_back(line);
        if (journal) journal->push_back(name() + " " + line);
    }
};

class PhysicsTest : public test::EngineTest {
protected:
    eng::BoxCollider& Box(const std::string& name, eng::Vector3 at, eng::Vector3 size, bool trigger = false,
                          eng::Transform* parent = nullptr) {
        eng::GameObject& o = eng::GameObject::Create(name, parent);
        if (parent)
            o.transform().SetLocalPosition(at);
        else
            o.transform().SetPosition(at);
        auto& box = o.AddComponent<eng::BoxCollider>();
        box.size = size;
        box.isTrigger = trigger;
        return box;
    }
    // A flat slab whose top is at y = 0.
    eng::BoxCollider& Ground(float halfWidth = 200.0f) {
        return Box("Ground", {0, -0.5f, 0}, {halfWidth * 2, 1, halfWidth * 2});
    }
    // One physics step's worth of frames.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) Frame(eng::Time::fixedDeltaTime);
    }
};

}  // namespace phys
