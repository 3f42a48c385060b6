// Every component of a real scene with a registered kind, written out and
// read back, equals itself: real values (rotations, curves, forty same-named
// seats, action entries) rather than samples. Each object gets an inactive
// copy beside it holding its components made from their JSON, so relative
// paths and "." mean the same there.
#include <vector>

#include "platform/engine/ComponentKinds.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "support/GameFixture.h"

namespace {

using LiveSceneRoundTrip = test::GameTest;

TEST_F(LiveSceneRoundTrip, EveryComponentOfTheShowroomWritesOutAndReadsBackEqual) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Showroom"));
    Frame();
    Frame();
    eng::Scene* scene = eng::SceneManager::GetActiveScene();
    ASSERT_TRUE(scene);
    std::vector<eng::GameObject*> objects;
    scene->ForEachObject([&](eng::GameObject& o) { objects.push_back(&o); });

    int compared = 0;
    for (eng::GameObject* original : objects) {
        std::vector<const eng::Component*> registered;
        for (const auto& c : original->components())
            if (eng::ComponentKinds::KindOf(*c)) registered.push_back(c.get());
        if (registered.empty()) continue;
        eng::Transform* parent = original->transform().parent();
        eng::GameObject& copy = eng::GameObject::Create(original->name + " copy", parent, false);
        std::vector<eng::Component*> copies;
        for (const eng::Component* c : registered) copies.push_back(&eng::ComponentKinds::KindOf(*c)->AddTo(copy));
        for (size_t i = 0; i < registered.size(); ++i) {
            SCOPED_TRACE(eng::ObjectPath::Of(*original) + " " + eng::ComponentKinds::KindOf(*registered[i])->name());
            const nlohmann::json written = eng::ComponentKinds::WriteFields(*registered[i]);
            const auto errors = eng::ComponentKinds::SetFields(*copies[i], written);
            EXPECT_TRUE(errors.empty()) << errors.front();
            EXPECT_EQ(eng::ComponentKinds::WriteFields(*copies[i]), written);
            ++compared;
        }
    }
    EXPECT_GT(compared, 0);
    EXPECT_FALSE(log.Contains("names another object first"));
}

}  // namespace
