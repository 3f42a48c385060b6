/*
 * Shows the way to the trip's next place and explains a closed door. Update counts down the key
 * help every frame, but runs Guide and Hint only each quarter second, since a lane search is too
 * much for every frame. Guide takes the target and the lane route from TripPlanner, while Hint
 * reads the door, the gear and the zone the bus is in. BuildTripGuide creates the widgets and
 * fills the references, which are tested before use, so a guide with parts left out still runs.
 */
#include "scenes/TripGuide.h"

#include <cmath>
#include <cstdio>

#include "core/BusElementAssistant.h"
#include "core/EasySaveManager.h"
#include "core/HalteBehaviour.h"
#include "core/TerminalBehaviour.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/store/Prefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/CarController.h"
#include "scenes/HudWidgets.h"
#include "scenes/TripPlanner.h"
#include "ui/HudIcons.h"
#include "ui/LocalizationManager.h"
#include "ui/TripTexts.h"
#include "world/map/LaneGraph.h"
#include "world/map/MapFile.h"

namespace scenes {

namespace {

using eng::Color;
using game::LocalizationManager;

constexpr float kBeaconHeight = 40.0f;  // metres: seen over the roofs of a street or two
constexpr float kBeaconRadius = 0.7f;
constexpr float kMetresPerKm = 1000.0f;
constexpr float kArrowPointsUp = 90.0f;  // the icon points right; turned this far it points ahead
constexpr size_t kTextRoom = 160;        // the labels' strings keep this much room, so rewriting them allocates nothing

// The terminal zone the bus is inside, if any.
const game::TerminalBehaviour* TerminalInside() {
    const TripPlanner* plan = TripPlanner::Instance.get();
    if (!plan) return nullptr;
    // The terminal flag is tested before the downcast, which relies on such targets holding a
    // TerminalBehaviour as their zone.
    for (const auto& t : plan->targets)
        if (t.terminal && t.zone && t.zone->isInside) return static_cast<const game::TerminalBehaviour*>(t.zone.get());
    return nullptr;
}

// Leaves an unchanged text untouched; otherwise assign reuses the string's reserved buffer.
void Say(eng::Text& text, const char* line) {
    if (text.text != line) text.text.assign(line);
}

}  // namespace

void TripGuide::Start() {
    if (label) label->text.reserve(kTextRoom);
    if (hint) hint->text.reserve(kTextRoom);
    const bool firstDrive = eng::Prefs::Default().GetInt(kKeysShownKey, 0) == 0;
    keysLeft_ = firstDrive ? kKeysSeconds : 0.0f;
    if (keys) keys->SetActive(firstDrive);
}

void TripGuide::Update() {
    if (keys && eng::Input::GetKeyDown(eng::KeyCode::F1)) {
        keys->SetActive(!keys->activeSelf());
        keysLeft_ = keys->activeSelf() ? kKeysSeconds : 0.0f;
    }
    // The subtraction sits inside the condition, so the block runs once, on the frame the time
    // crosses zero, and not while keysLeft_ rests at 0. The preference is written only here: help
    // closed early with F1 comes back at the next Start.
    if (keysLeft_ > 0.0f && (keysLeft_ -= eng::Time::deltaTime) <= 0.0f && keys) {
        keys->SetActive(false);
        eng::Prefs::Default().SetInt(kKeysShownKey, 1);
    }
    // refresh_ starts at 0, so the first Update already fills the panel instead of leaving it
    // blank for a quarter second.
    if ((refresh_ -= eng::Time::deltaTime) > 0.0f) return;
    refresh_ = kRefreshSeconds;
    Guide();
    Hint();
}

// The arrow, the name and the distance of the next place of the trip, and its beacon.
void TripGuide::Guide() {
    TripPlanner* plan = TripPlanner::Instance.get();
    const TripPlanner::Target* next = plan ? plan->Next() : nullptr;
    game::map::LaneRoute* route = plan ? plan->Route() : nullptr;
    // An open door hides the panel, leaving the space to the boarding hint, but not the beacon,
    // which needs only a target with a zone.
    const bool shown = next && next->zone && route && bus && !game::BusElementAssistant::DoorOpen();
    if (panel) panel->SetActive(shown);
    if (beacon) beacon->SetActive(next && next->zone);
    if (!shown) return;
    const eng::Transform& at = bus->transform();
    const eng::Vector3 place = next->zone->transform().position();
    // Lifted by half its height, 20 m, so that a shaft centred on its origin has its foot at the
    // place.
    if (beacon) beacon->transform().SetPosition(place + eng::Vector3(0.0f, kBeaconHeight * 0.5f, 0.0f));

    // Along the lanes from where the bus is, the way a driver must take.
    const auto& points = plan->File()->lanes.points;
    const int32_t from = route->Nearest(at.position(), at.forward());
    // The straight line to the place is the fallback for both distance and aim; it stands when no
    // lane point is near or no path leads to the target.
    float metres = eng::Distance(at.position(), place);
    eng::Vector3 aim = place;
    if (from >= 0 && route->Path(from, next->lanePoint, leg_) && !leg_.empty()) {
        // The path starts at a lane point, not at the bus, so the gap between them is added to its
        // length.
        metres = eng::Distance(at.position(), points[size_t(leg_.front())].position) + route->Length(leg_);
        float along = 0.0f;
        // Walks the path until 30 m lie behind: with points 12 m apart the sums are 12, 24 and 36,
        // so the arrow aims at the fourth point. Within 45 m of the target the loop doesn't run
        // and the aim stays on the place itself.
        for (size_t i = 1; i < leg_.size() && metres > kAimAtTargetMetres; ++i) {
            along += eng::Distance(points[size_t(leg_[i - 1])].position, points[size_t(leg_[i])].position);
            aim = points[size_t(leg_[i])].position;
            if (along >= kAimAheadMetres) break;
        }
    }
    const eng::Vector3 local = at.InverseTransformPoint(aim);
    // A point 10 m ahead and 10 m to the right gives 45 degrees, and the icon turns by 90 - 45 =
    // 45, up and to the right. A point straight to the right gives 90 and leaves the icon
    // unturned.
    const float bearing = std::atan2(local.x, local.z) * eng::Rad2Deg;  // positive to the right
    if (arrow) arrow->transform().SetLocalEulerAngles({0.0f, 0.0f, kArrowPointsUp - bearing});

    if (!label) return;
    char line[kTextRoom];
    const std::string& what = LocalizationManager::Pick(next->terminal ? game::texts::kGuideEndTrip
                                                                       : game::texts::kGuideNextStop);
    // 1234 m reads "1.2 km". Below a kilometre the number is rounded to tens to keep it steady:
    // 347 m reads "350 m", 997 m "1000 m" and 4 m "0 m".
    if (metres >= kMetresPerKm)
        std::snprintf(line, sizeof line, "%s: %s   %.1f km", what.c_str(), next->name.c_str(),
                      static_cast<double>(metres / kMetresPerKm));
    else
        std::snprintf(line, sizeof line, "%s: %s   %d m", what.c_str(), next->name.c_str(),
                      static_cast<int>(std::lround(metres / 10.0f) * 10));
    Say(*label, line);
}

// Why the door does not open here, or what to do next.
void TripGuide::Hint() {
    if (!hint) return;
    using game::BusElementAssistant;
    const eng::CarController* car = BusElementAssistant::Vehicle();
    const game::HalteBehaviour* stop = game::HalteBehaviour::BusInside();
    const game::TerminalBehaviour* terminal = TerminalInside();
    const game::TextPair* text = nullptr;
    if (BusElementAssistant::DoorOpen()) {
        if (stop) text = &game::texts::kGuideBoarding;
    } else if (BusElementAssistant::doorButtonShown) {
        text = &game::texts::kGuideOpenDoor;
    } else if (car && (stop || terminal)) {
        // A stop takes precedence over a terminal when the bus is inside both. The cast to the
        // shared base lets one speed test serve either.
        const game::TriggerCheckSpeed& zone = stop ? static_cast<const game::TriggerCheckSpeed&>(*stop) : *terminal;
        const eng::Vector3 heading = car->transform().forward();
        // The sign of the cross product on the ground plane: true when the terminal's forward
        // points to the right of the heading. Heading (0, 0, 1) with forward (1, 0, 0) gives 1, so
        // true; parallel directions give 0 and count as the wrong side.
        const bool rightSide = stop ? stop->OnRightSide(heading)
                                    : heading.z * terminal->forward.x - heading.x * terminal->forward.z > 0.0f;
        // Stopping is asked for first, then the side, then another terminal, so the driver gets
        // one thing to put right at a time. The absolute value makes rolling backwards count as
        // moving too.
        if (static_cast<float>(car->currentGear) > zone.speedThreshold || std::fabs(car->speed) > 1.0f)
            text = &game::texts::kGuideNotStopped;
        else if (!rightSide)
            text = &game::texts::kGuideWrongSide;
        else if (terminal && terminal->map == game::EasySaveManager::Start_Location())
            text = &game::texts::kGuideTooSoon;
    }
    if (hintPanel) hintPanel->SetActive(text != nullptr);
    if (text) Say(*hint, LocalizationManager::Pick(*text).c_str());
}

// The component sits on the root, which stays active; Guide and Hint switch only its children,
// since hiding the root would stop the updates that bring them back.
TripGuide& BuildTripGuide(eng::GameObject& hud, eng::GameObject& bus) {
    using hud::Place;
    eng::GameObject& root = hud::Widget("TripGuide", hud, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f},
                                                           .position = {0.0f, -14.0f}, .size = {560.0f, 56.0f}});
    auto& guide = root.AddComponent<TripGuide>();
    guide.bus = bus;

    eng::GameObject& panel = hud::Widget("Way", root, {.size = {560.0f, 56.0f}});
    panel.AddComponent<eng::Image>().color = Color(0.05f, 0.07f, 0.1f, 0.7f);
    guide.panel = panel;
    // The pivot is the middle of the icon, so Guide's rotation turns it on the spot.
    eng::GameObject& arrow = hud::Widget("Arrow", panel, {.anchor = {0.0f, 0.5f}, .pivot = {0.5f, 0.5f},
                                                          .position = {32.0f, 0.0f}, .size = {48.0f, 48.0f}});
    guide.arrow = hud::Picture(arrow, game::HudIcon::IndicatorRight, Color(1.0f, 0.82f, 0.2f));
    eng::GameObject& name = hud::Widget("Place", panel, {.anchor = {0.0f, 0.5f}, .pivot = {0.0f, 0.5f},
                                                         .position = {66.0f, 0.0f}, .size = {480.0f, 44.0f}});
    guide.label = hud::Label(name, std::string(), 22, Color::White());
    guide.label->alignment = eng::TextAnchor::MiddleLeft;
    guide.label->wrap = false;

    eng::GameObject& why = hud::Widget("Hint", root, {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 1.0f},
                                                      .position = {0.0f, -8.0f}, .size = {760.0f, 40.0f}});
    why.AddComponent<eng::Image>().color = Color(0.45f, 0.1f, 0.05f, 0.75f);
    eng::GameObject& whyText = hud::Widget("Text", why, {.size = {740.0f, 36.0f}});
    guide.hint = hud::Label(whyText, std::string(), 20, Color::White());
    guide.hint->wrap = false;
    // Hidden until Hint has something to say; otherwise an empty box would show first.
    why.SetActive(false);
    guide.hintPanel = why;

    // Under the hint's place, clear of the bus's buttons on the right.
    eng::GameObject& keys = hud::Widget("Keys", hud, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f},
                                                      .position = {-60.0f, -124.0f}, .size = {820.0f, 104.0f}});
    keys.AddComponent<eng::Image>().color = Color(0.05f, 0.07f, 0.1f, 0.75f);
    hud::Label(hud::Widget("Keys", keys, {.anchor = {0.5f, 1.0f}, .pivot = {0.5f, 1.0f}, .position = {0.0f, -10.0f},
                                          .size = {800.0f, 28.0f}}),
               game::texts::kGuideKeys, 18, Color(1.0f, 0.85f, 0.3f));
    eng::Text& howTo = hud::Label(hud::Widget("HowTo", keys, {.anchor = {0.5f, 0.0f}, .pivot = {0.5f, 0.0f},
                                                              .position = {0.0f, 8.0f}, .size = {780.0f, 56.0f}}),
                                  game::texts::kGuideHowTo, 18, Color::White());
    howTo.wrap = true;
    guide.keys = keys;

    // The beacon over the next place: a tall shaft of light.
    eng::GameObject& beacon = eng::GameObject::Create("TripBeacon");
    auto& shaft = beacon.AddComponent<eng::MeshRenderer>();
    shaft.mesh = eng::Mesh::Cylinder(kBeaconRadius, kBeaconHeight, 12);
    auto light = eng::Material::Create("TripBeacon", eng::ShaderKind::Additive);
    light->color = Color(1.0f, 0.75f, 0.15f, 0.6f);
    shaft.SetSharedMaterial(light);
    beacon.SetActive(false);
    guide.beacon = beacon;
    return guide;
}

}  // namespace scenes
