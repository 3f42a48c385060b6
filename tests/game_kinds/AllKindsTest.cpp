// The whole vocabulary a map can use: every registered kind, engine and game,
// survives being written out and read back; the registry is walked, so a kind
// added later is covered without a change here.
#include "platform/engine/ComponentKinds.h"
#include "scenes/SceneKinds.h"
#include "support/GameFixture.h"
#include "support/KindRoundTrip.h"

namespace {

// Checks the registry of component kinds in two ways: every registered kind is written out and
// read back, and a table of kinds that scenes use is looked up by name. A kind, field or operation
// that is renamed or dropped thus fails under its own name. The fixture registers the kinds in its
// constructor, because both tests read the registry.
class AllKinds : public test::GameTest {
protected:
    AllKinds() { scenes::RegisterKinds(); }
};

TEST_F(AllKinds, EveryRegisteredKindWritesOutAndReadsBackToEqualFields) { test::ExpectEveryKindRoundTrips(); }

TEST_F(AllKinds, TheKindsScenesUseAreRegisteredWithTheirFieldsAndOperations) {
    struct Expected {
        const char* kind;
        const char* field;      // empty: none to check
        const char* operation;  // empty: none to check
    };
    // A dotted name such as gearbox.ratios is passed to FindField() whole, as the name of one
    // nested field.
    const Expected cases[] = {
        {"BoxCollider", "isTrigger", ""},
        {"SphereCollider", "radius", ""},
        {"CapsuleCollider", "direction", ""},
        {"MeshCollider", "isTrigger", ""},
        {"Rigidbody", "mass", "WakeUp"},
        {"WheelCollider", "suspensionSpring.spring", ""},
        {"MeshRenderer", "castShadows", ""},
        {"Light", "type", ""},
        {"Animator", "speed", "Play"},
        {"Camera", "farClipPlane", ""},
        {"ParticleSystem", "emissionRate", "Emit"},
        {"AudioSource", "clip", "PlayOneShot"},
        {"CarController", "gearbox.ratios", "ToggleEngine"},
        {"CarAI", "waypointsContainer", "SetEnabled"},
        {"WaypointsContainer", "waypoints", ""},
        {"BrakeZone", "targetSpeed", ""},
        {"CarCamera", "target", "NextView"},
        {"Button", "onClick", "Press"},
        {"Text", "alignment", ""},
        {"GameManager", "enabled", "StartTrip"},
        {"MoneyManager", "IAPButton", "ShowMoney"},
        {"BusElementAssistant", "passengerFee", "ToggleDoor"},
        {"IntereriorChair", "chairs", "Reset"},
        {"ObjectPool", "", "Clear"},
        {"Waypoint", "nextTargets", ""},
        {"WaypointAlter", "alterWaypoint", ""},
        {"WaypointContainer", "offset", ""},
        {"SpawnSphere", "wp", ""},
        {"PassengerWaypoint", "previousTarget", ""},
        {"NPCAnimation", "clipName", "Play"},
        {"PassengerBehaviour", "tightRayLength", "GetOnBus"},
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.kind);
        const eng::ComponentKind* kind = eng::ComponentKinds::Find(e.kind);
        // A missing kind ends the test here, since the checks below go through the pointer. A
        // missing field or operation only fails, and the remaining rows are still tried.
        ASSERT_TRUE(kind);
        // The first character of an empty string is the terminator, which counts as false, so such
        // rows skip the check.
        if (*e.field) {
            EXPECT_TRUE(kind->FindField(e.field));
        }
        if (*e.operation) {
            EXPECT_TRUE(kind->FindOperation(e.operation));
        }
    }
    // Defaults are checked by value too; the light's type is held as the text Point, not as a
    // number.
    EXPECT_EQ(eng::ComponentKinds::Find("BusElementAssistant")->FindField("passengerFee")->defaultValue, 1000);
    EXPECT_EQ(eng::ComponentKinds::Find("Light")->FindField("type")->defaultValue, "Point");
}

}  // namespace
