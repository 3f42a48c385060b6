/*
 * Turns each man and woman model variant into a passenger template. PassengerTemplates builds the
 * list on its first call, and each entry holds a lambda that passes its kind and variant to
 * BuildPassenger, which fits out the root object it is given. RandomPassenger draws from that same
 * list. The clothing tints are also made once and shared between passengers.
 */
#include "scenes/PassengerFigures.h"

#include <string>

#include "core/NPCAnimation.h"
#include "core/PassengerBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Layers.h"
#include "platform/engine/Random.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "world/models/Palette.h"
#include "world/models/PersonModel.h"

namespace scenes {

namespace {

using game::models::PersonKind;
using game::models::PersonModel;

constexpr float kWalkSpeed = 1.3f;         // m/s: an unhurried walk to the door
constexpr float kStairSpeed = 0.7f;        // m/s up and down the steps
constexpr float kFeelerRadius = 0.25f;     // m: a person's width to queue behind
constexpr float kFeelerHeight = 1.7f;
constexpr float kRayHeight = 1.1f;         // m: the look-ahead starts at chest height,
constexpr float kRayAhead = 0.3f;          // just in front of the body
constexpr float kLookAheadMetres = 0.6f;   // the gap kept to the one in front

// Light tints over the models' own colours, so a crowd of one variant still differs.
std::vector<std::shared_ptr<eng::Material>> ClothingTints() {
    // The returned vector is a copy, but its pointers lead to the same materials, so changing one
    // changes it for everyone wearing it.
    static const std::vector<std::shared_ptr<eng::Material>> tints = [] {
        const eng::Color colours[] = {{1.0f, 1.0f, 1.0f}, {1.0f, 0.88f, 0.82f}, {0.84f, 0.92f, 1.0f},
                                      {0.9f, 1.0f, 0.88f}, {0.92f, 0.9f, 0.86f}};
        std::vector<std::shared_ptr<eng::Material>> made;
        for (const eng::Color& c : colours) {
            // Cloned so that the palette's shared flat material keeps its own colour.
            auto m = game::models::Palette::Flat()->Clone();
            m->name = "Clothing";
            m->color = c;
            made.push_back(std::move(m));
        }
        return made;
    }();
    return tints;
}

game::PassengerBehaviour& BuildPassenger(eng::GameObject& root, PersonKind kind, int variant) {
    // The model goes in first: the search for "Torso" further down needs its parts in place.
    PersonModel::Get(kind, variant).InstantiateInto(root);
    PersonModel::AddAnimator(root, kWalkSpeed);
    auto& clips = root.AddComponent<game::NPCAnimation>();
    // Entry order follows kStates, so an index means the same state in both lists.
    for (std::string_view state : PersonModel::kStates) clips.clipName.emplace_back(state);

    eng::GameObject& feeler = eng::GameObject::Create("Feeler", &root.transform());
    feeler.layer = game::PassengerBehaviour::NpcLayer();
    auto& capsule = feeler.AddComponent<eng::CapsuleCollider>();
    // A trigger can be detected without pushing anyone aside.
    capsule.isTrigger = true;
    capsule.radius = kFeelerRadius;
    capsule.height = kFeelerHeight;
    // Raised by half its height, 0.85, so the capsule stands on the root's origin and reaches up
    // to 1.7.
    capsule.center = {0.0f, kFeelerHeight * 0.5f, 0.0f};
    eng::GameObject& eye = eng::GameObject::Create("RayPos", &root.transform());
    // At 0.3 ahead the ray starts just outside this passenger's own feeler, whose radius is 0.25.
    // With a length of 0.6 it meets a feeler straight in front once the two centres are within
    // about 1.15 m.
    eye.transform().SetLocalPosition({0.0f, kRayHeight, kRayAhead});

    auto& passenger = root.AddComponent<game::PassengerBehaviour>();
    passenger.walkSpeed = kWalkSpeed;
    passenger.stairSpeed = kStairSpeed;
    passenger.rayPos = eye;
    passenger.tightRayLength = kLookAheadMetres;
    // The same layer as the feelers, so passengers look out for one another.
    passenger.npcMask = eng::LayerMask::Of(game::PassengerBehaviour::NpcLayer());
    if (eng::Transform* torso = root.transform().Find("Torso"))
        passenger.renderer = torso->gameObject().GetComponent<eng::MeshRenderer>();
    passenger.mat = ClothingTints();
    return passenger;
}

}  // namespace

const std::vector<std::unique_ptr<PassengerTemplate>>& PassengerTemplates() {
    static const std::vector<std::unique_ptr<PassengerTemplate>> templates = [] {
        // Held by pointer, so each template keeps its address while the vector grows.
        std::vector<std::unique_ptr<PassengerTemplate>> made;
        for (PersonKind kind : {PersonKind::Man, PersonKind::Woman})
            for (int variant = 0; variant < PersonModel::Variants(kind); ++variant)
                made.push_back(std::make_unique<PassengerTemplate>(
                    PersonModel::Name(kind) + std::string(" ") + std::to_string(variant),
                    [kind, variant](eng::GameObject& root) -> game::PassengerBehaviour& {
                        // Kind and variant are captured by value because the lambda outlives the
                        // loop.
                        return BuildPassenger(root, kind, variant);
                    }));
        return made;
    }();
    return templates;
}

const PassengerTemplate& RandomPassenger() {
    const auto& all = PassengerTemplates();
    // Relies on the integer Range leaving out its upper bound: five templates give 0 to 4. The
    // list must not be empty.
    return *all[size_t(eng::Random::Range(0, int(all.size())))];
}

}  // namespace scenes
