/*
 * Runs the same checks over seven component types that each keep a static list, all(), of their
 * live instances. Components enter and leave that list as they are enabled, disabled, activated or
 * destroyed, and the lists must be empty once the engine is gone. A last test shows that a skinned
 * renderer is found in the mesh renderers' list.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Projector.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

// Compares addresses, not contents. Naming T explicitly allows a derived component to be looked up
// in its base type's list.
template <class T>
bool Listed(const T* c) {
    const auto& v = T::all();
    return std::find(v.begin(), v.end(), c) != v.end();
}

template <class T>
class RegistryTest : public test::EngineTest {};

using Kinds = ::testing::Types<eng::MeshRenderer, eng::Light, eng::Projector, eng::ParticleSystem, eng::LineRenderer,
                               eng::Animator, eng::Camera>;
TYPED_TEST_SUITE(RegistryTest, Kinds);

// The renderer walks these lists: they must hold exactly the enabled
// components on active objects, through every way of switching one off.
TYPED_TEST(RegistryTest, HoldsExactlyTheEnabledOnes) {
    std::vector<TypeParam*> made;
    for (int i = 0; i < 6; ++i) made.push_back(&eng::GameObject::Create("o" + std::to_string(i)).template AddComponent<TypeParam>());
    EXPECT_EQ(TypeParam::all().size(), 6u);

    // Three ways out of the list: component disabled, object deactivated, object destroyed. A
    // frame runs before the count so that the destruction has taken effect, and made[5] must not
    // be touched afterwards.
    made[1]->SetEnabled(false);
    made[3]->gameObject().SetActive(false);
    eng::Destroy(made[5]->gameObject());
    this->Frame();
    EXPECT_EQ(TypeParam::all().size(), 3u);
    for (int i : {0, 2, 4}) EXPECT_TRUE(Listed(made[i])) << i;
    EXPECT_FALSE(Listed(made[1]));
    EXPECT_FALSE(Listed(made[3]));

    made[1]->SetEnabled(true);
    made[3]->gameObject().SetActive(true);
    // This component was never disabled, so enabling it is redundant and must not list it twice:
    // six made less one destroyed is five.
    made[3]->SetEnabled(true);
    EXPECT_EQ(TypeParam::all().size(), 5u);

    // Created under an inactive parent: listed only once the parent is active.
    auto& parent = eng::GameObject::Create("parent", nullptr, false);
    auto& child = eng::GameObject::Create("child", &parent.transform()).template AddComponent<TypeParam>();
    EXPECT_FALSE(Listed(&child));
    parent.SetActive(true);
    EXPECT_TRUE(Listed(&child));
}

TYPED_TEST(RegistryTest, EmptyAfterTheEngineGoes) {
    eng::GameObject::Create("plain").template AddComponent<TypeParam>();
    auto& kept = eng::GameObject::Create("kept");
    kept.template AddComponent<TypeParam>();
    // An object kept across scene loads must still leave the list when the engine itself is
    // destroyed.
    eng::DontDestroyOnLoad(kept);
    this->engine.reset();
    EXPECT_TRUE(TypeParam::all().empty());
    // Gives the fixture an engine again before the test ends.
    this->engine = std::make_unique<eng::Engine>();
}

class RendererKinds : public test::EngineTest {};

TEST_F(RendererKinds, SkinnedRenderersDrawAsMeshRenderers) {
    auto& s = eng::GameObject::Create("figure").AddComponent<eng::SkinnedMeshRenderer>();
    // sharedMesh() returns a reference, so this assignment stores the box in the renderer. The
    // last check confirms that mesh and drawnMesh() see that same box.
    s.sharedMesh() = eng::Mesh::Box();
    EXPECT_TRUE(Listed<eng::MeshRenderer>(&s));
    EXPECT_EQ(s.drawnMesh(), s.mesh.get());
}

}  // namespace
