#pragma once
// The game-side state of the player's bus, beside the vehicle controller that
// drives it: what the trip earns (distance, passengers, telolet cheers), the
// fuel it burns, the passenger door, the garage items it wears, where it is
// placed, and the trip counters it leaves for a resumed drive.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/engine/ActionList.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/MemberRef.h"
#include "platform/engine/Ref.h"

namespace eng {
class Animator;
class CarCamera;
class CarController;
class Image;
class Material;
class Projector;
class Toggle;
class Mesh;
class MeshFilter;
class Text;
class Texture;
}  // namespace eng

namespace game {

class IntereriorChair;
class StroboController;
class PassengerWaypoint;
class Waypoint;

class BusElementAssistant : public eng::Component {
public:
    static constexpr float kShownPerRawKm = 16.0f;       // the distance shown and paid is the raw distance times 16
    static constexpr float kLitresPerRawKm = 7.0f;       // consumption, the same at every speed
    static constexpr int32_t kTeloletBonus = 100;        // money per telolet cheer
    static constexpr int32_t kSddFare = 350;             // per seated passenger with the double-decker body
    static constexpr int32_t kShdFare = 225;             // per seated passenger with the standard body
    static constexpr float kGetOffInterval = 0.5f;       // seconds between passengers leaving at a terminal
    static constexpr const char* kDoorHold = "bus door"; // the hold the open door keeps on the vehicle
    static constexpr const char* kEmptyTankHold = "empty tank";  // no gas reaches the engine until the tank is filled

    // Scene references.
    eng::Ref<eng::CarController> vehicle;  // found on this object when created
    eng::Ref<eng::CarCamera> cam;
    int32_t camID = 0;
    eng::Ref<eng::GameObject> doorButton;
    eng::Ref<eng::Animator> doorAnim;
    bool doorState = false;
    std::vector<eng::Ref<PassengerWaypoint>> stair;  // boarding path: 0 first, 2 where getting off starts
    eng::Ref<IntereriorChair> chairs;              // found among the children when created
    eng::Ref<Waypoint> driverSeat;  // the driver's window, where the police officer walks to
    eng::Ref<eng::GameObject> bodySHD, uiCanvas;
    eng::Ref<eng::GameObject> supirGO, sceneTilangGO;

    // Trip and fuel.
    float totalDistance = 0.0f;  // raw kilometres
    float distanceIncrement = 0.0f;
    float maxFuel = 65.0f;
    float fuel = 0.0f;
    eng::Ref<eng::Image> fuelImg, fuelImg2;
    eng::Ref<eng::Text> totalChairLabel, totalChairLabel2;
    int32_t passengerFee = 1000;
    int32_t bonusDistance = 0;
    int32_t teloletCount = 0;

    // Garage items.
    std::vector<std::shared_ptr<eng::Texture>> livery;
    std::shared_ptr<eng::Material> liveryMaterial, kacaMaterial, velgMaterial;
    std::vector<eng::Vector2> velgOffset;
    eng::Ref<eng::MeshFilter> frontBumperMeshFilter, rearBumperMeshFilter;
    std::vector<std::shared_ptr<eng::Mesh>> bumperFront, bumperRear;

    eng::Clock::TimePoint startPlayTime{};

    // --- Controls: lights, indicators, wipers, strobe, horns -----------------
    static constexpr float kLowBeam = 50.0f;       // beam length, metres
    static constexpr float kHighBeam = 75.0f;
    static constexpr float kDaylightBeam = 100.0f; // CheckLight(true): the lamps of the day setting
    static constexpr float kLampLitOffset = 0.56f; // where the lit half of the lamp atlas starts
    static constexpr float kCabinSpokVolume = 0.5f;
    static constexpr int32_t kLightModes = 3;      // off, low, high

    eng::Ref<eng::Animator> wiperAnim;
    std::vector<eng::Ref<eng::Animator>> extraWiperAnims;  // a second wiper that sweeps with the first
    eng::Ref<eng::GameObject> lights;
    eng::Ref<eng::Projector> lightLeft, lightRight;
    int32_t lightIndex = 0;  // 0 off, 1 low beam, 2 high beam
    std::shared_ptr<eng::Material> lampMaterial;
    eng::Ref<eng::GameObject> lightFlare1, lightFlare2;
    eng::Ref<eng::GameObject> sideMirror;
    eng::Ref<eng::GameObject> seinKiri, seinKanan, binarSeinKiri, binarSeinKanan;
    bool emergency = false;
    eng::Ref<eng::GameObject> strobo;
    eng::Ref<StroboController> stroboController;
    eng::Ref<eng::Toggle> stroboToggle;
    eng::Ref<eng::GameObject> spawnerAdd, spawnerRemove;
    eng::Ref<eng::Text> spawnerLabel;

    void KlaksonOn();
    void Telolet1On();
    void Telolet2On();
    void ToggleLight();
    void CheckLight(bool b);
    void SetLampOn(bool b);
    static void ToggleWiper();
    void ToggleSeinKiri();
    void ToggleSeinKanan();
    void ToggleEmergency();
    void ToggleStrobo();
    void SetAirBrake();
    void SetSpok2();
    void ToggleSpawner();
    // The camera-view handlers: the mirror view inside, the flares outside.
    void OnCabinView();
    void OnTopView();

    static inline eng::Ref<BusElementAssistant> _Instance;
    static inline bool IsSpawned = false;
    // The actions of the stop or terminal where the door may open now; set by
    // that stop, and none once the stop is gone (its map unloaded).
    static inline eng::MemberRef<eng::ActionList> OnDoorOpen;
    static inline eng::Event<> OnBusDoorOpen, OnBusDoorClose, OnTelolet;
    // Whether the door button is offered now (a stop or terminal the bus has
    // stopped at on the right side), and the event the driving screen's door
    // button follows: raised with the new state each time it changes.
    static inline bool doorButtonShown = false;
    static inline eng::Event<bool> OnDoorButton;

    // Derived values.
    static float Distance();
    static float TotalDistance();  // shown and paid: raw kilometres times 16
    static int32_t TeloletCount();
    static int32_t TotalPassenger();
    static int32_t PassengerBonus();
    static int32_t TeloletBonus();
    static int32_t DistanceBonus();
    static bool ChairAvailable();
    static bool DoorOpen();
    static float Fuel();
    static void SetFuel(float litres);
    static float MaxFuel();
    static Waypoint* Driver();
    static eng::CarController* Vehicle();

    static float GetCapacityByPercentage(float p);
    static PassengerWaypoint* Stair(int32_t index);
    static eng::GameObject* Chair();
    static void ToggleDoorButton(bool show);
    static void ToggleDoor();
    static void IncreaseTeloletScore(int32_t i);
    static void SpawnBus(const eng::Vector3& position, const eng::Quaternion& rotation);

    void Reset();
    void TerminalStop();
    void DeleteLastSession();

    // --- Resuming a drive (BusElementAssistantResume.cpp) --------------------
    // Where a resumed bus may stand: given the stored position, the position
    // to use (on the road), or none when it lies outside the world.
    using ResumePlacement = std::function<std::optional<eng::Vector3>(const eng::Vector3&)>;
    static constexpr float kMostRawKm = 1.0e6f;  // a stored trip longer than this is damage
    // Restores the drive the last checkpoint saved, when "lastposition" exists:
    // trip distance, seated passengers, telolet cheers, then the bus's place.
    // Damaged values are mended (see StoredNumber); a position that is not
    // finite or that `place` refuses leaves the bus where it stands, with its
    // counters restored. Returns whether a saved drive was found.
    static bool ContinueLastSession(const ResumePlacement& place = {});

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The drive as it stood when this bus began it (its first frame): only
    // what the bus read or changed since is written back when it is disabled,
    // so a bus that never ran leaves a stored drive as it was.
    struct DriveStart {
        bool begun = false;
        float distance = 0.0f;
        int32_t passengers = 0;
        int32_t telolet = 0;
    };

    int32_t SeatsTaken() const;
    void SaveDrive();
    void CountDistance(float dt);
    void BurnFuel(float dt, bool firstFrame);
    void ShowFuel();
    void WearGarageItems();
    void EnableControls();
    void DisableControls();
    void SetBeams(float length);
    void ToggleSein(eng::Ref<eng::GameObject>& lamp, eng::Ref<eng::GameObject>& flash,
                    eng::Ref<eng::GameObject>& otherLamp, eng::Ref<eng::GameObject>& otherFlash);
    void Telolet(int32_t index);
    eng::Routine GetOffOneByOne(std::vector<eng::Ref<eng::Component>> passengers);

    DriveStart driveStart_;
};

}  // namespace game
