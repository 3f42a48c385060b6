#pragma once
// The camera rig that follows a vehicle, in numbered views: 0 third person
// (behind and above, turned by dragging while orbitAllowed), 1 cabin (the
// driver's eyes), 2 orbit (circles the vehicle), 3 door (looks at the
// passenger door), and 4, 5, ... the scene's fixed views in `fixedViews`.
// It moves its own transform; a Camera on the same object draws through it.
//
// Notifications: entering the cabin view raises OnCabinView; entering any
// other view (seen from outside the vehicle) raises OnTopView. The first
// view is announced at Start so listeners begin in step.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Input.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace eng {

class GameObject;

class CarCamera : public Component {
public:
    static constexpr int32_t kThirdPerson = 0;
    static constexpr int32_t kCabin = 1;
    static constexpr int32_t kOrbit = 2;
    static constexpr int32_t kDoor = 3;
    static constexpr int32_t kFirstFixed = 4;

    static inline Event<> OnCabinView;
    static inline Event<> OnTopView;

    Ref<GameObject> target;  // the vehicle followed
    int32_t startView = kThirdPerson;

    // Third person: metres behind and above the vehicle, and how quickly the
    // camera catches up with it (per second).
    float distance = 15.0f;
    float height = 5.0f;
    float lookHeight = 2.0f;
    float followSharpness = 5.0f;
    // Dragging turns the third-person and orbit views, degrees per unit of
    // "Mouse X"/"Mouse Y" (a touch counts like the mouse, per pixel).
    bool orbitAllowed = true;
    int32_t orbitTouchIndex = 0;  // which touch turns the view
    float dragSpeed = 4.0f;
    float minPitch = -5.0f, maxPitch = 60.0f;

    // Cabin: the driver's eyes in the vehicle's frame, unless cabinPoint is set.
    Vector3 cabinOffset{-0.7f, 2.4f, 5.3f};
    Ref<GameObject> cabinPoint;
    // Orbit view.
    float orbitDistance = 17.0f;
    float orbitHeight = 6.0f;
    float orbitSpeed = 15.0f;  // degrees per second
    // Door view: from doorOffset looking at doorLookAt (vehicle frame), unless doorPoint is set.
    Vector3 doorOffset{5.0f, 2.6f, 9.0f};
    Vector3 doorLookAt{1.2f, 1.4f, 4.8f};
    Ref<GameObject> doorPoint;
    // View kFirstFixed + i is fixedViews[i].
    std::vector<Ref<GameObject>> fixedViews;

    KeyCode viewKey = KeyCode::None;  // steps to the next view when set

    int32_t CurrentView() const { return view_; }
    bool IsCabinView() const { return view_ == kCabin; }
    // Switches to `view`; an index with no view behind it is logged and ignored.
    void SetView(int32_t view);
    // Third person, cabin, orbit, then third person again.
    void NextView();
    // Drag and orbit angles back to zero, the camera straight to its place.
    void ResetCamera();

    void Start() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool HasView(int32_t view) const;
    void Announce() const;
    void ReadDrag();
    void Place(float dt, bool snap);

    int32_t view_ = kThirdPerson;
    float dragYaw_ = 0.0f, dragPitch_ = 0.0f;
    float orbitAngle_ = 0.0f;
    bool snap_ = true;
};

}  // namespace eng
