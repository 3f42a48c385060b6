#pragma once
// The benchmark scenes of 5,000 lit boxes: a grid in four colours, all in view
// of one camera, under one sun; as 5,000 renderers or merged per colour.
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/StaticBatcher.h"

namespace bench {

inline constexpr int kBoxes = 5000;

// A grid of lit boxes in four colours, all in view of one camera; `merged`:
// static under one chunk, merged per colour as the city builder does.
inline void BuildBoxes(bool merged) {
    eng::GameObject& cam = eng::GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    cam.transform().SetPosition({0.0f, 70.0f, -60.0f});
    cam.transform().LookAt(eng::Vector3(0.0f, 0.0f, 40.0f));
    cam.AddComponent<eng::Camera>().farClipPlane = 500.0f;
    eng::GameObject& sun = eng::GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    auto& light = sun.AddComponent<eng::Light>();
    light.type = eng::LightType::Directional;
    auto box = eng::Mesh::Box();
    std::shared_ptr<eng::Material> colours[4];
    for (int i = 0; i < 4; ++i) {
        colours[i] = eng::Material::Create("Box", eng::ShaderKind::Lit);
        colours[i]->color = eng::Color(0.3f + 0.2f * float(i), 0.8f - 0.15f * float(i), 0.5f, 1.0f);
    }
    eng::GameObject& chunk = eng::GameObject::Create("Chunk");
    for (int i = 0; i < kBoxes; ++i) {
        eng::GameObject& o = eng::GameObject::Create("Box", &chunk.transform());
        o.transform().SetPosition({-125.0f + 2.5f * float(i % 100), 0.5f, 2.5f * float(i / 100)});
        auto& r = o.AddComponent<eng::MeshRenderer>();
        r.mesh = box;
        r.SetSharedMaterial(colours[i % 4]);
        r.isStatic = merged;
    }
    if (merged) eng::StaticBatcher::Combine(chunk);
}

inline void BuildBoxField(eng::Scene&) { BuildBoxes(false); }
inline void BuildMergedBoxField(eng::Scene&) { BuildBoxes(true); }

}  // namespace bench
