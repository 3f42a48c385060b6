/*
 * Checks how a material stores parameters by name, how renderers share or copy a material, and
 * which mesh a renderer ends up drawing. Both sharing tests turn on one distinction: the shared
 * accessors hand back the common object, while material() and mesh() give the caller a private
 * copy that replaces it on that one holder.
 */
#include <gtest/gtest.h>

#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "support/EngineFixture.h"

namespace {

using eng::Material;
using eng::MeshRenderer;
using eng::Vector2;

class MaterialTest : public test::EngineTest {};

TEST_F(MaterialTest, NamedParametersMapToTheirFields) {
    auto m = Material::Create("lamp", eng::ShaderKind::Unlit);
    // "_MainTex" is backed by the public textureOffset field, so code using the name and code
    // using the field see one value. Another name such as "_DetailTex" has its own entry and must
    // not disturb that field.
    m->SetTextureOffset("_MainTex", {0.0f, 0.56f});
    EXPECT_EQ(m->textureOffset, Vector2(0.0f, 0.56f));
    EXPECT_EQ(m->GetTextureOffset("_MainTex"), Vector2(0.0f, 0.56f));
    m->SetTextureOffset("_DetailTex", {0.5f, 0.0f});
    EXPECT_EQ(m->textureOffset, Vector2(0.0f, 0.56f));
    EXPECT_EQ(m->GetTextureOffset("_DetailTex"), Vector2(0.5f, 0.0f));
    EXPECT_EQ(m->GetTextureScale("_Other"), Vector2(1.0f));

    m->SetColor("_Color", eng::Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(m->color, eng::Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(m->GetColor("_Tint"), eng::Color::White());

    // GetFloat returns 0 for a name never set, so only HasFloat can tell "unset" from "set to
    // zero".
    EXPECT_FALSE(m->HasFloat("_Blend"));
    EXPECT_EQ(m->GetFloat("_Blend"), 0.0f);
    m->SetFloat("_Blend", 0.25f);
    m->SetFloat("_Blend", 0.75f);  // overwrites, no second entry
    EXPECT_EQ(m->GetFloat("_Blend"), 0.75f);
    EXPECT_EQ(m->floats().size(), 1u);

    auto tex = eng::Texture::Create(2, 2);
    m->SetTexture("_MainTex", tex);
    m->SetTexture("_NightTex", tex);
    EXPECT_EQ(m->mainTexture, tex);
    EXPECT_EQ(m->GetTexture("_NightTex"), tex);
    EXPECT_EQ(m->GetTexture("_Missing"), nullptr);
}

TEST_F(MaterialTest, SharedMaterialChangesEveryHolderButMaterialIsOwnCopy) {
    auto sky = Material::Create("sprite");
    auto& a = eng::GameObject::Create("a").AddComponent<MeshRenderer>();
    auto& b = eng::GameObject::Create("b").AddComponent<MeshRenderer>();
    a.SetSharedMaterial(sky);
    b.SetSharedMaterial(sky);
    sky->color = eng::Color(0.2f, 0.2f, 0.2f, 1);
    EXPECT_EQ(b.sharedMaterial()->color, sky->color);

    // The first material() call makes the copy and later calls return the same pointer. Writing
    // red through it therefore leaves the grey of sky, and of b, as it was.
    eng::Material* own = a.material();
    EXPECT_NE(own, sky.get());
    EXPECT_EQ(a.material(), own);  // made once
    own->color = eng::Color::Red();
    EXPECT_EQ(sky->color, eng::Color(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(b.sharedMaterial(), sky.get());

    a.SetSharedMaterial(sky);  // back to the shared one: the next material() copies again
    EXPECT_NE(a.material(), sky.get());
}

TEST_F(MaterialTest, MeshSwapsAtRunTimeThroughRendererOrFilter) {
    auto& o = eng::GameObject::Create("bumper");
    auto& r = o.AddComponent<MeshRenderer>();
    EXPECT_EQ(r.drawnMesh(), nullptr);
    auto& f = o.AddComponent<eng::MeshFilter>();
    auto box = eng::Mesh::Box();
    // drawnMesh() follows the filter's current sharedMesh, so a plain assignment to the field is
    // enough to change what is drawn.
    f.sharedMesh = box;
    EXPECT_EQ(r.drawnMesh(), box.get());
    auto sphere = eng::Mesh::Sphere();
    f.sharedMesh = sphere;
    EXPECT_EQ(r.drawnMesh(), sphere.get());
    // mesh() copies the sphere and leaves the copy in the filter, which is why the renderer now
    // draws the copy.
    eng::Mesh* own = f.mesh();
    EXPECT_NE(own, sphere.get());
    EXPECT_EQ(r.drawnMesh(), own);
    auto cyl = eng::Mesh::Cylinder();
    r.mesh = cyl;  // the renderer's own mesh wins
    EXPECT_EQ(r.drawnMesh(), cyl.get());
}

}  // namespace
