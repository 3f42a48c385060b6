/*
 * Poses the rig once a frame in LateUpdate, after Update has handled the view key. Place works the
 * pose out from the target and the current view; the third-person view also blends from where the
 * camera already is. Drag and orbit angles add up between frames and survive a change of view
 * until ResetCamera clears them. SetView and ResetCamera raise snap_, which the next LateUpdate
 * uses up, so a switch cuts to the new place instead of gliding there. Without a target the
 * transform is left alone.
 */
#include "platform/vehicle/CarCamera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace eng {

namespace {

constexpr float kFullTurn = 360.0f;  // degrees

// Yaw of a rotation about the world's up axis, degrees.
float YawOf(const Quaternion& q) {
    // Only the heading counts, so the outside views do not tilt with the vehicle. Forward along +z
    // gives 0, along +x gives 90.
    const Vector3 f = q * Vec::forward;
    return std::atan2(f.x, f.z) * Rad2Deg;
}

}  // namespace

bool CarCamera::HasView(int32_t view) const {
    // The built-in views exist even without their optional points. A fixed view needs an entry
    // with its reference set: with two such entries, 4 and 5 pass and 6 does not.
    if (view >= 0 && view < kFirstFixed) return true;
    const int32_t fixed = view - kFirstFixed;
    return fixed >= 0 && fixed < int32_t(fixedViews.size()) && fixedViews[size_t(fixed)];
}

void CarCamera::Announce() const {
    if (view_ == kCabin)
        OnCabinView.Invoke();
    else
        OnTopView.Invoke();
}

void CarCamera::SetView(int32_t view) {
    if (!HasView(view)) {
        Log("vehicle camera " + gameObject().name + ": has no view " + std::to_string(view) + "; it stays on view " +
            std::to_string(view_));
        return;
    }
    // Choosing the current view again neither snaps the camera nor notifies listeners.
    if (view == view_) return;
    view_ = view;
    snap_ = true;
    // Comes after view_ is set, so a listener that asks for CurrentView gets the new one.
    Announce();
}

// From the door view or a fixed view this goes back to third person.
void CarCamera::NextView() { SetView(view_ == kThirdPerson || view_ == kCabin ? view_ + 1 : kThirdPerson); }

void CarCamera::ResetCamera() {
    dragYaw_ = dragPitch_ = 0.0f;
    orbitAngle_ = 0.0f;
    // The camera is placed at once, and the flag makes the next LateUpdate snap too, in case the
    // target moves in between.
    snap_ = true;
    Place(0.0f, true);
}

void CarCamera::Start() {
    // Set directly, since SetView returns early when the start view equals the initial view_ and
    // would then announce nothing.
    view_ = HasView(startView) ? startView : kThirdPerson;
    Announce();
    Place(0.0f, true);
}

void CarCamera::Update() {
    if (viewKey != KeyCode::None && Input::GetKeyDown(viewKey)) NextView();
}

void CarCamera::ReadDrag() {
    if (!orbitAllowed || (view_ != kThirdPerson && view_ != kOrbit)) return;
    Vector2 delta(0.0f);
    if (Input::touchCount() > 0) {
        // With one finger down and orbitTouchIndex 1, touch 0 turns the view. Touches take
        // precedence over the mouse.
        const int32_t i = std::clamp(orbitTouchIndex, 0, Input::touchCount() - 1);
        delta = Input::GetTouch(i).deltaPosition * Input::kMouseAxisPerPixel;
    } else if (Input::GetMouseButton(0)) {
        delta = Vector2(Input::GetAxis("Mouse X"), Input::GetAxis("Mouse Y"));
    }
    // Wrapping keeps the angle small without changing the direction: 370 becomes 10, and -370
    // becomes -10.
    dragYaw_ = std::fmod(dragYaw_ + delta.x * dragSpeed, kFullTurn);
    dragPitch_ = Clamp(dragPitch_ - delta.y * dragSpeed, minPitch, maxPitch);
}

void CarCamera::LateUpdate() {
    ReadDrag();
    Place(Time::deltaTime, snap_);
    snap_ = false;
}

void CarCamera::Place(float dt, bool snap) {
    GameObject* go = target.get();
    if (!go) return;
    Transform* t = &go->transform();
    Transform& self = transform();
    const Vector3 focus = t->position() + Vec::up * lookHeight;
    switch (view_) {
        case kThirdPerson: {
            // With the default 15 m and 5 m the base pitch is about 18.4 degrees, and a drag of 60
            // is held at maxPitch. The reach, about 15.8 m, stays the same, so dragging moves the
            // camera over a sphere around the focus.
            const float pitch = Clamp(std::atan2(height, distance) * Rad2Deg + dragPitch_, minPitch, maxPitch);
            const float reach = std::sqrt(distance * distance + height * height);
            const Quaternion aim = Quat::Euler(pitch, YawOf(t->rotation()) + dragYaw_, 0.0f);
            const Vector3 wanted = focus + aim * Vec::back * reach;
            // Exponential decay makes the catching up independent of the frame rate: at sharpness
            // 5, a 0.02 s step covers about 9.5 % of the gap, and two 0.01 s steps cover the same.
            const float follow = snap ? 1.0f : 1.0f - std::exp(-followSharpness * dt);
            const Vector3 at = Lerp(self.position(), wanted, follow);
            self.SetPosition(at);
            // Aims from the blended position, not the wanted one, so the vehicle stays centred
            // while the camera lags.
            self.SetRotation(Quat::LookRotation(focus - at, Vec::up));
            break;
        }
        case kCabin:
            if (GameObject* o = cabinPoint.get()) {
                const Transform* p = &o->transform();
                self.SetPosition(p->position());
                self.SetRotation(p->rotation());
            } else {
                // Uses the vehicle's full rotation, so the cabin view pitches and rolls with it.
                self.SetPosition(t->TransformPoint(cabinOffset));
                self.SetRotation(t->rotation());
            }
            break;
        case kOrbit: {
            // Added to the vehicle's heading below, so the circle turns with the vehicle. At 15
            // degrees per second a round takes 24 s.
            orbitAngle_ = std::fmod(orbitAngle_ + orbitSpeed * dt, kFullTurn);
            const float pitch = Clamp(std::atan2(orbitHeight, orbitDistance) * Rad2Deg + dragPitch_, minPitch, maxPitch);
            const float reach = std::sqrt(orbitDistance * orbitDistance + orbitHeight * orbitHeight);
            const Quaternion aim = Quat::Euler(pitch, YawOf(t->rotation()) + orbitAngle_ + dragYaw_, 0.0f);
            const Vector3 at = focus + aim * Vec::back * reach;
            self.SetPosition(at);
            self.SetRotation(Quat::LookRotation(focus - at, Vec::up));
            break;
        }
        case kDoor:
            if (GameObject* o = doorPoint.get()) {
                const Transform* p = &o->transform();
                self.SetPosition(p->position());
                self.SetRotation(p->rotation());
            } else {
                const Vector3 at = t->TransformPoint(doorOffset);
                self.SetPosition(at);
                self.SetRotation(Quat::LookRotation(t->TransformPoint(doorLookAt) - at, Vec::up));
            }
            break;
        default:
            // The list is public and may have shrunk since the view was chosen; the camera then
            // stays where it is.
            if (!HasView(view_)) break;
            if (GameObject* o = fixedViews[size_t(view_ - kFirstFixed)].get()) {
                const Transform* p = &o->transform();
                self.SetPosition(p->position());
                self.SetRotation(p->rotation());
            }
            break;
    }
}

}  // namespace eng
