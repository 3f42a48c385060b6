// A lot built the way a map builder will build one: objects first, then every
// component by kind name with its fields from JSON, inside a scene builder so
// the fields are in place before anything wakes. The AI driver follows the
// route it was given by path and stops in the zone made from data.
#include "platform/engine/ComponentKinds.h"
#include "platform/engine/ObjectPath.h"
#include "platform/engine/SceneManager.h"
#include "platform/vehicle/BusRig.h"
#include "platform/vehicle/CarAI.h"
#include "platform/vehicle/CarController.h"
#include "scenes/SceneKinds.h"
#include "support/GameFixture.h"

namespace {

// Builds a scene from this JSON and lets the AI driver run in it. Loading the scene calls
// BuildLot(), which makes the objects, then the bus, then the components, each finding its object
// by path. Parents must therefore be listed before their children, and the bus, which is not in
// the list, must exist before its CarAI. Errors gather in g_errors, which the test checks before
// driving.
constexpr const char* kLot = R"({
    "objects": [
        {"name": "Ground", "position": [0, -0.5, 0]},
        {"name": "Route", "position": [0, 0, 0]},
        {"name": "Route/Start", "position": [0, 0, 150]},
        {"name": "Route/End", "position": [0, 0, 380]},
        {"name": "Halt", "position": [0, 1.5, 60]}
    ],
    "components": [
        {"object": "Ground", "kind": "BoxCollider", "fields": {"size": [800, 1, 800]}},
        {"object": "Route", "kind": "WaypointsContainer", "fields": {"waypoints": ["Route/Start", "Route/End"]}},
        {"object": "Halt", "kind": "BoxCollider", "fields": {"isTrigger": true, "size": [10, 3, 120]}},
        {"object": "Halt", "kind": "BrakeZone", "fields": {"targetSpeed": 0}},
        {"object": "Bus", "kind": "CarAI", "fields": {
            "waypointsContainer": "Route", "nextWaypointPassRadius": 12, "limitSpeed": true, "maximumSpeed": 40}}
    ]
})";

// Kept outside BuildLot(), which returns nothing, and emptied by the fixture before each load.
std::vector<std::string> g_errors;

void BuildLot(eng::Scene&) {
    const nlohmann::json lot = nlohmann::json::parse(kLot);
    for (const auto& o : lot["objects"]) {
        const std::string path = o["name"];
        const size_t slash = path.rfind('/');
        eng::GameObject* parent = slash == std::string::npos ? nullptr : eng::ObjectPath::Resolve(path.substr(0, slash), nullptr);
        // For Route/Start the slash is at 5, giving parent Route and name Start. Without a slash,
        // npos + 1 wraps to 0, so the whole path is the name.
        eng::GameObject& made = eng::GameObject::Create(path.substr(slash + 1), parent ? &parent->transform() : nullptr);
        made.transform().SetPosition({o["position"][0], o["position"][1], o["position"][2]});
    }
    eng::BusRig::Build("Bus", {0.0f, 0.2f, -300.0f});
    for (const auto& c : lot["components"]) {
        eng::GameObject* o = eng::ObjectPath::Resolve(c["object"].get<std::string>(), nullptr);
        ASSERT_TRUE(o);
        const auto made = eng::ComponentKinds::Create(*o, c);
        g_errors.insert(g_errors.end(), made.errors.begin(), made.errors.end());
    }
}

class DataBuiltScene : public test::GameTest {
protected:
    DataBuiltScene() {
        scenes::RegisterKinds();
        g_errors.clear();
        eng::SceneManager::Register("Data Lot", &BuildLot);
    }
};

TEST_F(DataBuiltScene, TheDriverFollowsItsRouteByPathAndStopsInTheZoneFromData) {
    ASSERT_TRUE(eng::SceneManager::LoadScene("Data Lot"));
    Frame();
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(g_errors.empty()) << g_errors.front();
    eng::GameObject* bus = eng::GameObject::Find("Bus");
    ASSERT_TRUE(bus);
    auto* ai = bus->GetComponent<eng::CarAI>();
    auto* car = bus->GetComponent<eng::CarController>();
    ASSERT_TRUE(ai && car);
    EXPECT_EQ(ai->carController.get(), car) << "found on its object when it woke";

    float fastest = 0.0f;
    // 40 * 50 frames of 0.02 seconds make 40 seconds of driving.
    for (int frame = 0; frame < 40 * 50; ++frame) {
        Frame(0.02f);
        fastest = std::max(fastest, car->speed);
    }
    // Without this, a bus that never moved would also pass the final speed check.
    EXPECT_GT(fastest, 25.0f) << "the driver set off along the route";
    EXPECT_LE(fastest, 45.0f) << "within the speed limit from data";
    EXPECT_TRUE(ai->inBrakeZone);
    EXPECT_LT(car->speed, 0.5f);
    // The zone is centred on z 60 and 120 long, so it ends at 120. The route goes on to 150 and
    // 380, so only the zone explains a stop before that.
    EXPECT_LT(bus->transform().position().z, 120.0f) << "a zero target holds the bus inside the zone";
}

}  // namespace
