#pragma once
// What the road vehicles share: tyres and rims with the axle along x, lamp
// lenses mapped into the lamp atlas, and a car body made from a few numbers
// (an extruded side outline with wheel arches, a glass cabin lofted from its
// belt line to its roof, a painted roof and pillars). Each traffic kind
// describes its shape, adds its own details, and finishes the model.
#include <memory>

#include "platform/engine/Math.h"
#include "world/models/MeshKit.h"
#include "world/models/Model.h"
#include "world/models/ModelTextures.h"

namespace game::models {

// Heights are above the road, lengths along z (forward), widths across x.
struct VehicleShape {
    float length = 4.0f;
    float width = 1.7f;
    float frontAxle = 1.3f, rearAxle = -1.2f;
    float wheelRadius = 0.31f, wheelWidth = 0.2f;
    float bodyBottom = 0.25f;
    float beltLine = 0.95f;   // top of the painted lower body
    float hoodDrop = 0.12f;   // how far the nose sits below the belt line
    float cabinBack = -1.5f, cabinFront = 0.6f;  // the glass at the belt line
    float roofBack = -1.2f, roofFront = 0.0f;    // the glass at the roof
    float roofHeight = 1.45f;
    float cabinInset = 0.12f;  // the roof is this much narrower on each side
    eng::Color paint{0.8f, 0.1f, 0.1f};
    eng::Color trim{0.1f, 0.1f, 0.11f};
    eng::Color glass{0.14f, 0.2f, 0.26f};
    eng::Color rim{0.7f, 0.72f, 0.75f};
};

// The three meshes a vehicle body is made of while it is being built.
struct VehicleBody {
    MeshKit paint;  // Flat material, vertex colours
    MeshKit glass;  // Glass material
    MeshKit lamps;  // the traffic lamp material (lamp atlas)
};

class VehicleKit {
public:
    // A tyre centred on the origin, axle along x.
    static std::shared_ptr<eng::Mesh> Tyre(float radius, float width, int segments);
    // The rim disc on the tyre's +x face, mapped into the rim atlas's first cell.
    static std::shared_ptr<eng::Mesh> Rim(float radius, float tyreWidth, int segments);
    // A plain rim painted in one colour (traffic).
    static std::shared_ptr<eng::Mesh> PaintedRim(float radius, float tyreWidth, int segments, const eng::Color& c);
    // Lamp lenses of the traffic: the lamp atlas, so one texture offset lights every car's lamps.
    static std::shared_ptr<eng::Material> TrafficLamps();
    // Texture coordinates into a lamp-atlas column, in its dark half.
    static MeshKit::UvMapping LensUv(ModelTextures::Lens lens);

    // The standard body: lower body, cabin, roof, pillars, head and tail lamps.
    static void Body(VehicleBody& body, const VehicleShape& s);
    // Just the painted lower body with its arches (vans and trucks add their own upper parts).
    static void LowerBody(MeshKit& paint, const VehicleShape& s);
    static void CornerLamps(MeshKit& lamps, const VehicleShape& s, float headY, float tailY);
    // The model: "Body", "Glass", "Lamps", then TyreFL/FR/RL/RR each with its "Rim".
    static Model Finish(const char* name, const VehicleBody& body, const VehicleShape& s);
    // Where Finish puts a wheel centre (front-left, front-right, rear-left, rear-right).
    static eng::Vector3 WheelPosition(const VehicleShape& s, int wheel);
};

}  // namespace game::models
