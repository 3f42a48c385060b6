#include "platform/engine/Engine.h"
#include "support/EngineFixture.h"

namespace {

struct Part : eng::Component {};

class Refs : public test::EngineTest {};

TEST_F(Refs, ReadNoneOnceTheTargetIsDestroyed) {
    auto& go = eng::GameObject::Create("a");
    auto& part = go.AddComponent<Part>();
    eng::Ref<eng::GameObject> object(go);
    eng::Ref<Part> component(part);
    eng::Ref<eng::Component> base = component;  // converts to a base and shares the target
    eng::Destroy(go);
    EXPECT_EQ(object.get(), &go);  // still there until the frame ends
    Frame();
    EXPECT_FALSE(object);
    EXPECT_TRUE(component == nullptr);
    EXPECT_EQ(base.get(), nullptr);
    eng::Ref<Part> copy = component;  // copying a dead reference stays dead
    EXPECT_EQ(copy.get(), nullptr);
}

TEST_F(Refs, OutliveTheEngineItself) {
    eng::Ref<eng::GameObject> object(eng::GameObject::Create("a"));
    engine.reset();
    EXPECT_FALSE(object);
    engine = std::make_unique<eng::Engine>();
}

}  // namespace
