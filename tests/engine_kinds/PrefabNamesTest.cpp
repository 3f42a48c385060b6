// Templates are found by name while they exist, so data can name them.
#include "platform/engine/Prefab.h"
#include "support/EngineFixture.h"

namespace {

// Checks that a live template can be looked up by its name and that the lookup follows lifetimes:
// leaving scope withdraws a template, and of two sharing a name the newer hides the older until it
// goes.
class Marker : public eng::Component {};

eng::Prefab<Marker>::Builder MakeMarker() {
    return [](eng::GameObject& root) -> Marker& { return root.AddComponent<Marker>(); };
}

using PrefabNames = test::EngineTest;

TEST_F(PrefabNames, ATemplateIsFoundByItsNameUntilItIsGone) {
    {
        eng::Prefab<Marker> passenger("Prefabs/Passenger", MakeMarker());
        EXPECT_EQ(eng::PrefabBase::Find("Prefabs/Passenger"), &passenger);
        EXPECT_EQ(eng::PrefabBase::Find("Prefabs/Police"), nullptr);
    }
    EXPECT_EQ(eng::PrefabBase::Find("Prefabs/Passenger"), nullptr);
}

TEST_F(PrefabNames, OfTwoWithOneNameTheNewerIsFoundAndTheOlderComesBackWhenItGoes) {
    eng::Prefab<Marker> older("Car", MakeMarker());
    {
        // The inner scope ends first, so the newer template is destroyed while the older one
        // lives. A shared name is logged, not refused.
        eng::Prefab<Marker> newer("Car", MakeMarker());
        EXPECT_EQ(eng::PrefabBase::Find("Car"), &newer);
        EXPECT_TRUE(log.Contains("templates: two templates are named Car"));
    }
    EXPECT_EQ(eng::PrefabBase::Find("Car"), &older);
}

}  // namespace
