#pragma once
// A benchmark scene that stands for the city at street level: a straight
// street a kilometre long with asphalt, pavements and three rows of building
// blocks on each side (shop-houses in front, taller blocks behind, windows on
// the facades), merged per 200 m chunk by StaticBatcher as the city builder
// merges its blocks; street lamps and trees along both pavements as repeated
// model instances; one camera at a bus driver's eye looking down the street.
// `hazy`: linear fog in the clear colour, complete at 400 m; the renderer
// leaves out the blocks wholly past it, so the far street costs nothing. `lookingBack`: the camera at
// the far end looking back, so the chunks built first are the farthest.
#include <cstdint>
#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/StaticBatcher.h"
#include "world/models/MeshKit.h"
#include "world/models/Palette.h"
#include "world/models/StreetModels.h"

namespace bench {

inline constexpr float kStreetLength = 1000.0f;  // metres
inline constexpr float kStreetChunk = 200.0f;    // merged together, as the city's chunks
inline constexpr float kRoadHalfWidth = 7.0f;    // two lanes each way
inline constexpr float kPavementWidth = 3.0f;
inline constexpr int kBuildingRows = 3;          // rows of blocks behind each other on each side
inline constexpr float kRowGap = 4.0f;           // a back lane between rows
inline constexpr float kFloorHeight = 3.2f;
inline constexpr float kWindowSpacing = 3.0f;
inline constexpr float kLampSpacing = 30.0f;
inline constexpr float kTreeSpacing = 15.0f;
inline constexpr float kDriverEyeHeight = 2.6f;
inline constexpr float kHazeStart = 120.0f;
inline constexpr float kHazeEnd = 400.0f;

// A small fixed random sequence, so every run builds the same street.
class StreetRandom {
public:
    explicit StreetRandom(uint32_t seed) : state_(seed) {}
    float Next(float lo, float hi) {
        state_ = state_ * 1664525u + 1013904223u;
        return lo + (hi - lo) * float(state_ >> 8) / float(1u << 24);
    }

private:
    uint32_t state_;
};

// One building: a block with a parapet and a window box per floor and column on
// its street side and its back. `side` is -1 (left of the street) or +1.
inline std::shared_ptr<eng::Mesh> BuildingMesh(float width, float depth, int floors, float side, StreetRandom& random) {
    using eng::Vector3;
    game::models::MeshKit kit;
    const float height = float(floors) * kFloorHeight;
    const float paint = random.Next(0.0f, 1.0f);
    kit.SetColor(eng::Color(0.55f + 0.4f * paint, 0.5f + 0.3f * random.Next(0.0f, 1.0f), 0.45f + 0.2f * (1.0f - paint)));
    kit.Box({0.0f, height * 0.5f, 0.0f}, {depth, height, width});
    kit.SetColor(game::models::colors::kConcrete);
    kit.Box({0.0f, height + 0.4f, 0.0f}, {depth, 0.8f, width});
    kit.SetColor(game::models::colors::kWindow);
    const int columns = std::max(1, int(width / kWindowSpacing));
    for (int f = 0; f < floors; ++f)
        for (int c = 0; c < columns; ++c) {
            const float z = -width * 0.5f + (float(c) + 0.5f) * width / float(columns);
            const float y = (float(f) + 0.55f) * kFloorHeight;
            for (const float face : {-side, side})  // the street side first
                kit.Box({face * depth * 0.5f, y, z}, {0.3f, 1.6f, 1.4f});
        }
    return kit.Build("Building");
}

inline std::shared_ptr<eng::Mesh> SlabMesh(const eng::Vector3& size, const eng::Color& color) {
    game::models::MeshKit kit;
    kit.SetColor(color);
    kit.Box({0.0f, size.y * 0.5f, 0.0f}, size);
    return kit.Build("Slab");
}

inline void AddStatic(eng::GameObject& chunk, const char* name, std::shared_ptr<eng::Mesh> mesh, const eng::Vector3& at) {
    eng::GameObject& o = eng::GameObject::Create(name, &chunk.transform());
    o.transform().SetPosition(at);
    auto& r = o.AddComponent<eng::MeshRenderer>();
    r.mesh = std::move(mesh);
    r.SetSharedMaterial(game::models::Palette::Flat());
    r.isStatic = true;
}

// Street furniture as instances of one model: every copy shares its meshes.
inline void AddInstance(const game::models::Model& model, eng::GameObject& parent, const eng::Vector3& at) {
    eng::GameObject& o = model.Instantiate(model.name, &parent.transform());
    o.transform().SetPosition(at);
    for (eng::MeshRenderer* r : o.GetComponentsInChildren<eng::MeshRenderer>()) r->isStatic = true;
}

inline void BuildStreet(bool hazy, bool lookingBack = false) {
    using game::models::StreetKind;
    using game::models::StreetModels;
    eng::RenderSettings::Reset();
    eng::GameObject& cam = eng::GameObject::Create("Main Camera");
    cam.tag = "MainCamera";
    // The left lane: traffic keeps left.
    const float lane = lookingBack ? kRoadHalfWidth * 0.5f : -kRoadHalfWidth * 0.5f;
    const float eyeZ = lookingBack ? kStreetLength - 20.0f : 20.0f;
    const float ahead = lookingBack ? -100.0f : 100.0f;
    cam.transform().SetPosition({lane, kDriverEyeHeight, eyeZ});
    cam.transform().LookAt(eng::Vector3(lane, kDriverEyeHeight - 1.0f, eyeZ + ahead));
    auto& camera = cam.AddComponent<eng::Camera>();
    camera.clearFlags = eng::CameraClearFlags::SolidColor;
    camera.backgroundColor = eng::Color(0.62f, 0.74f, 0.86f);
    if (hazy) {
        eng::RenderSettings::fog = true;
        eng::RenderSettings::fogMode = eng::FogMode::Linear;
        eng::RenderSettings::fogStartDistance = kHazeStart;
        eng::RenderSettings::fogEndDistance = kHazeEnd;
        eng::RenderSettings::fogColor = camera.backgroundColor;
    }
    eng::GameObject& sun = eng::GameObject::Create("Sun");
    sun.transform().SetEulerAngles({50.0f, 30.0f, 0.0f});
    auto& light = sun.AddComponent<eng::Light>();
    light.type = eng::LightType::Directional;

    StreetRandom random(20260101u);
    const auto road = SlabMesh({2.0f * kRoadHalfWidth, 0.1f, kStreetChunk}, game::models::colors::kAsphalt);
    const auto pavement = SlabMesh({kPavementWidth, 0.25f, kStreetChunk}, game::models::colors::kConcrete);
    const float pavementX = kRoadHalfWidth + kPavementWidth * 0.5f;
    for (float start = 0.0f; start < kStreetLength; start += kStreetChunk) {
        eng::GameObject& chunk = eng::GameObject::Create("Chunk");
        const float middle = start + kStreetChunk * 0.5f;
        AddStatic(chunk, "Road", road, {0.0f, 0.0f, middle});
        AddStatic(chunk, "Pavement", pavement, {-pavementX, 0.0f, middle});
        AddStatic(chunk, "Pavement", pavement, {pavementX, 0.0f, middle});
        for (const float side : {-1.0f, 1.0f}) {
            float rowX = kRoadHalfWidth + kPavementWidth;  // the front of the row
            for (int row = 0; row < kBuildingRows; ++row) {
                const float depth = 12.0f + 2.0f * float(row);
                for (float z = start; z < start + kStreetChunk;) {
                    const float width = std::min(random.Next(8.0f, 16.0f), start + kStreetChunk - z);
                    const int floors = int(random.Next(2.0f + 3.0f * float(row), 5.0f + 4.0f * float(row)));
                    if (width > 4.0f)
                        AddStatic(chunk, "Building", BuildingMesh(width - 1.0f, depth, floors, side, random),
                                  {side * (rowX + depth * 0.5f), 0.0f, z + width * 0.5f});
                    z += width;
                }
                rowX += depth + kRowGap;
            }
        }
        eng::StaticBatcher::Combine(chunk);
    }
    eng::GameObject& scenery = eng::GameObject::Create("Scenery");
    const StreetKind trees[] = {StreetKind::RainTree, StreetKind::Angsana, StreetKind::Palm};
    int treeIndex = 0;
    for (const float side : {-1.0f, 1.0f}) {
        const float x = side * (kRoadHalfWidth + 0.6f);
        for (float z = 5.0f; z < kStreetLength; z += kLampSpacing)
            AddInstance(StreetModels::Get(StreetKind::StreetLamp), scenery, {x, 0.25f, z});
        for (float z = 12.0f; z < kStreetLength; z += kTreeSpacing, ++treeIndex)
            AddInstance(StreetModels::Get(trees[treeIndex % 3], treeIndex / 3 % 2), scenery,
                        {side * (kRoadHalfWidth + kPavementWidth - 1.0f), 0.25f, z});
    }
}

inline void BuildStreetScene(eng::Scene&) { BuildStreet(false); }
inline void BuildHazyStreetScene(eng::Scene&) { BuildStreet(true); }
inline void BuildStreetBackScene(eng::Scene&) { BuildStreet(false, true); }

}  // namespace bench
