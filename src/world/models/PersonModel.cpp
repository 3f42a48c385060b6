/*
 * Builds low-detail people from simple shapes and caches one model per kind and variant. Get is
 * the entry: it limits the variant, and on a miss BuildPerson chooses an outfit, makes the meshes
 * and joins them as parts. Limb meshes hang down from their own origin, which BuildPerson places
 * at the joint, so turning a part swings it there. AddAnimator is separate and equips a scene
 * object with the states and switches that drive such a figure.
 */
#include "world/models/PersonModel.h"

#include <algorithm>
#include <map>

#include "platform/engine/GameObject.h"
#include "platform/render/Animator.h"
#include "world/models/MeshKit.h"
#include "world/models/Palette.h"

namespace game::models {

using eng::Color;
using eng::Vector3;

namespace {

// Adult proportions in metres; a child is the same figure scaled.
constexpr float kHip = 0.9f, kKnee = 0.48f, kShoulder = 1.4f, kNeck = 1.5f, kHeadCentre = 1.63f;
// Meshes and joint offsets must both be multiplied by this, or limbs come loose from the body. A
// child's hip ends up at 0.9 * 0.66 = 0.594 m.
constexpr float kChildScale = 0.66f;

// Colours plus switches for extra shapes. Cap and helmet share the one hat colour.
struct Outfit {
    Color skin, hair, shirt, trousers, shoes;
    bool skirt = false, longHair = false, cap = false, helmet = false, vest = false;
    Color hat{0.1f, 0.1f, 0.1f};
};

// Fills in defaults for everyone, then lets the switch override them by kind. The variant must not
// be negative, which Get ensures by clamping.
Outfit OutfitOf(PersonKind kind, int variant) {
    const Color skins[] = {{0.85f, 0.65f, 0.48f}, {0.72f, 0.52f, 0.36f}, {0.6f, 0.42f, 0.28f}, {0.9f, 0.72f, 0.56f}};
    const Color shirts[] = {{0.2f, 0.45f, 0.75f}, {0.9f, 0.9f, 0.88f}, {0.8f, 0.25f, 0.2f}, {0.3f, 0.6f, 0.35f},
                            {0.95f, 0.75f, 0.2f}, {0.6f, 0.3f, 0.6f}};
    const Color trousers[] = {{0.15f, 0.18f, 0.3f}, {0.25f, 0.22f, 0.2f}, {0.4f, 0.35f, 0.28f}, {0.12f, 0.12f, 0.13f}};
    Outfit o;
    o.skin = skins[variant % 4];
    o.hair = Color(0.08f, 0.06f, 0.05f);
    // Only men keep this shirt, as the other kinds replace it below. Their variants 0 to 3 pick
    // shirts 0, 2, 4 and 0; the last repeats a shirt but differs in skin and trousers.
    o.shirt = shirts[(variant * 2 + int(kind)) % 6];
    o.trousers = trousers[variant % 4];
    o.shoes = Color(0.1f, 0.08f, 0.07f);
    switch (kind) {
    case PersonKind::Woman:
        o.skirt = variant % 2 == 0;
        o.longHair = true;
        o.shirt = shirts[(variant + 2) % 6];
        if (variant == 3) o.hair = Color(0.92f, 0.9f, 0.84f);  // a light headscarf
        break;
    case PersonKind::Child:
        o.shirt = Color(0.95f, 0.95f, 0.95f);  // school white over red or blue
        // Variant 1 wears blue, variants 0 and 2 red, and variant 2 has a skirt as well.
        o.trousers = variant == 1 ? Color(0.15f, 0.25f, 0.55f) : Color(0.7f, 0.12f, 0.12f);
        o.skirt = variant == 2;
        break;
    case PersonKind::Conductor:
        o.shirt = Color(0.85f, 0.85f, 0.82f);
        o.trousers = Color(0.12f, 0.12f, 0.14f);
        o.cap = true;
        o.hat = Color(0.15f, 0.2f, 0.45f);
        o.vest = true;
        break;
    case PersonKind::Officer:
        o.shirt = Color(0.55f, 0.42f, 0.26f);  // the brown uniform
        o.trousers = Color(0.4f, 0.3f, 0.18f);
        o.helmet = true;
        o.hat = Color(0.95f, 0.95f, 0.95f);
        o.vest = true;
        break;
    case PersonKind::Man: break;
    }
    return o;
}

// Unlike the limbs, this mesh is laid out from the ground up, with the origin between the feet, so
// it is added without an offset. Neighbouring shapes overlap to hide seams: the pelvis reaches up
// to 1.0 m and the shirt begins at 0.965 m.
std::shared_ptr<eng::Mesh> TorsoMesh(const Outfit& o, float s, const char* name) {
    MeshKit k;
    k.SetPlacement(glm::scale(eng::Matrix4(1.0f), Vector3(s)));
    k.SetColor(o.trousers);
    k.Frustum({0, kHip + 0.02f, 0}, {0.34f, 0.16f, 0.2f}, {0.01f, 0.01f});  // pelvis
    if (o.skirt) k.Frustum({0, kHip - 0.2f, 0}, {0.42f, 0.3f, 0.28f}, {0.05f, 0.04f});
    k.SetColor(o.shirt);
    k.Frustum({0, (kHip + kShoulder) * 0.5f + 0.04f, 0}, {0.36f, kShoulder - kHip - 0.05f, 0.22f}, {-0.03f, 0.0f});
    if (o.vest) {
        k.SetColor(Color(0.95f, 0.85f, 0.1f));  // reflective vest
        // One centimetre deeper than the shirt at front and back, so the vest shows instead of
        // coinciding with it.
        k.Box({0, (kHip + kShoulder) * 0.5f + 0.06f, 0}, {0.38f, 0.3f, 0.24f});
    }
    k.SetColor(o.skin);
    k.Box({0, kNeck - 0.04f, 0}, {0.09f, 0.1f, 0.09f});
    k.Ball({0, kHeadCentre, 0.0f}, {0.1f, 0.12f, 0.11f}, 1);
    k.SetColor(Color(0.08f, 0.07f, 0.07f));
    for (float x : {-0.038f, 0.038f}) k.Box({x, kHeadCentre + 0.015f, 0.098f}, {0.025f, 0.02f, 0.02f});  // eyes
    // Hair: a shell over the crown and the back of the head, leaving the face.
    k.SetColor(o.hair);
    // Set back by 2 cm, the hair ends at z 0.092 while the head reaches 0.11, which leaves the
    // face uncovered.
    k.Ball({0, kHeadCentre + 0.035f, -0.02f}, {0.108f, 0.1f, 0.112f}, 1);
    if (o.longHair) k.Box({0, kHeadCentre - 0.06f, -0.085f}, {0.2f, 0.22f, 0.06f});
    if (o.cap) {
        k.SetColor(o.hat);
        k.Frustum({0, kHeadCentre + 0.11f, -0.01f}, {0.22f, 0.06f, 0.23f}, {0.02f, 0.02f});
        k.Box({0, kHeadCentre + 0.085f, 0.14f}, {0.18f, 0.02f, 0.1f});  // the peak
    }
    if (o.helmet) {
        k.SetColor(o.hat);
        k.Ball({0, kHeadCentre + 0.06f, 0}, {0.125f, 0.09f, 0.13f}, 1);
    }
    return k.Build(name);
}

// Runs down from the shoulder at y 0, with sleeve, forearm and hand overlapping slightly.
// Everything is centred on x, so one mesh serves both arms.
std::shared_ptr<eng::Mesh> ArmMesh(const Outfit& o, float s) {
    MeshKit k;
    k.SetPlacement(glm::scale(eng::Matrix4(1.0f), Vector3(s)));
    k.SetColor(o.shirt);
    k.Frustum({0, -0.14f, 0}, {0.1f, 0.3f, 0.1f}, {-0.005f, -0.005f});  // sleeve, wider at the shoulder
    k.SetColor(o.skin);
    k.Frustum({0, -0.42f, 0}, {0.075f, 0.28f, 0.075f}, {-0.005f, -0.005f});
    k.Box({0, -0.6f, 0.01f}, {0.07f, 0.09f, 0.08f});  // hand
    return k.Build("Arm");
}

// Reaches from the hip at y 0 down 0.42 m to the knee. Under a skirt the leg is bare and thinner.
std::shared_ptr<eng::Mesh> ThighMesh(const Outfit& o, float s) {
    MeshKit k;
    k.SetPlacement(glm::scale(eng::Matrix4(1.0f), Vector3(s)));
    k.SetColor(o.skirt ? o.skin : o.trousers);
    const float w = o.skirt ? 0.1f : 0.14f;
    k.Frustum({0, -(kHip - kKnee) * 0.5f, 0}, {w * 0.85f, kHip - kKnee, w * 0.85f}, {-0.015f, -0.015f});
    return k.Build("Thigh");
}

// Starts at the knee and ends with the sole 0.48 m below it. Together with the thigh's 0.42 m that
// equals the hip height of 0.9 m, so the feet stand on the ground.
std::shared_ptr<eng::Mesh> ShinMesh(const Outfit& o, float s) {
    MeshKit k;
    k.SetPlacement(glm::scale(eng::Matrix4(1.0f), Vector3(s)));
    k.SetColor(o.skirt ? o.skin : o.trousers);
    k.Frustum({0, -kKnee * 0.5f + 0.03f, 0}, {0.1f, kKnee - 0.06f, 0.1f}, {-0.01f, -0.01f});
    k.SetColor(o.shoes);
    k.Box({0, -kKnee + 0.035f, 0.04f}, {0.1f, 0.07f, 0.24f});
    return k.Build("Shin");
}

Model BuildPerson(PersonKind kind, int variant) {
    const Outfit o = OutfitOf(kind, variant);
    const float s = kind == PersonKind::Child ? kChildScale : 1.0f;
    Model m;
    m.name = PersonModel::Name(kind);
    auto flat = Palette::Flat();
    m.Add("Torso", TorsoMesh(o, s, "Torso"), flat);
    // Built once and used for both sides.
    const auto arm = ArmMesh(o, s), thigh = ThighMesh(o, s), shin = ShinMesh(o, s);
    for (float side : {-1.0f, 1.0f}) {
        const bool left = side < 0.0f;
        m.Add(left ? "ArmL" : "ArmR", arm, flat, -1, Vector3(0.23f * side, kShoulder - 0.04f, 0) * s);
        const int32_t leg = m.Add(left ? "LegL" : "LegR", thigh, flat, -1, Vector3(0.09f * side, kHip, 0) * s);
        // The shin hangs from the leg's index, so the leg has to be added first. Its offset is
        // measured from the hip, not the ground: 0.48 - 0.9 = -0.42 m before scaling.
        m.Add("Shin", shin, flat, leg, Vector3(0, kKnee - kHip, 0) * s);
    }
    return m;
}

}  // namespace

// The result is at least 1 for every kind, which Get needs for a valid clamping range.
int PersonModel::Variants(PersonKind kind) {
    switch (kind) {
    case PersonKind::Man: return kManVariants;
    case PersonKind::Woman: return kWomanVariants;
    case PersonKind::Child: return kChildVariants;
    case PersonKind::Conductor:
    case PersonKind::Officer: break;
    }
    return 1;
}

const char* PersonModel::Name(PersonKind kind) {
    switch (kind) {
    case PersonKind::Man: return "Passenger (man)";
    case PersonKind::Woman: return "Passenger (woman)";
    case PersonKind::Child: return "Child";
    case PersonKind::Conductor: return "Conductor";
    case PersonKind::Officer: break;
    }
    return "Police officer";
}

// Clamping comes before the key is made, so an out-of-range request shares the nearest variant:
// Woman 9 gives Woman 3. A std::map keeps its elements in place as it grows, so references
// returned earlier, and the catalog's pointers, stay valid.
const Model& PersonModel::Get(PersonKind kind, int variant) {
    static std::map<std::pair<int, int>, Model> built;
    variant = std::clamp(variant, 0, Variants(kind) - 1);
    auto key = std::pair{int(kind), variant};
    auto it = built.find(key);
    if (it == built.end()) it = built.emplace(key, BuildPerson(kind, variant)).first;
    return it->second;
}

// Adds a new Animator at each call, so call it once per figure. Only standing, walking and sitting
// are linked by boolWalk; the other states have no transitions here and must be entered and left
// by the caller.
eng::Animator& PersonModel::AddAnimator(eng::GameObject& figure, float walkSpeed, float strideMetres) {
    constexpr float kIdleSeconds = 3.0f, kWaveSeconds = 0.8f, kCheerSeconds = 0.6f, kSignalSeconds = 2.0f;
    auto& a = figure.AddComponent<eng::Animator>();
    a.AddParameter("boolWalk", eng::AnimatorParameterType::Bool);
    a.AddParameter("speed", eng::AnimatorParameterType::Float);
    // Walk's pace is tied to this parameter, so it starts at 1 to play at the computed cycle.
    a.SetFloat("speed", 1.0f);
    // Seconds per two steps, so that the feet keep up with the ground: 1.3 m at 1 m/s takes 1.3 s.
    // The lower limit of 0.1 avoids dividing by zero for a figure that stands still.
    const float cycle = strideMetres / std::max(walkSpeed, 0.1f);
    a.AddState(std::string(kStates[0]), kIdleSeconds, true);
    a.AddState(std::string(kStates[1]), cycle, true).speedParameter = "speed";
    a.AddState(std::string(kStates[2]), cycle * 1.3f, true).tag = "walk";  // shorter, slower steps up
    a.AddState(std::string(kStates[3]), 1.0f, true);
    a.AddState(std::string(kStates[4]), kWaveSeconds, true);
    a.AddState(std::string(kStates[5]), kCheerSeconds, true);
    a.AddState(std::string(kStates[6]), kSignalSeconds, true);
    a.AddTransition({std::string(kStates[0]), std::string(kStates[1]), {{"boolWalk", eng::AnimatorConditionMode::If, 0.0f}}, 0.15f});
    a.AddTransition({std::string(kStates[1]), std::string(kStates[0]), {{"boolWalk", eng::AnimatorConditionMode::IfNot, 0.0f}}, 0.15f});
    // A seated passenger getting off stands up into its walk.
    a.AddTransition({std::string(kStates[3]), std::string(kStates[1]), {{"boolWalk", eng::AnimatorConditionMode::If, 0.0f}}, 0.3f});
    return a;
}

}  // namespace game::models
