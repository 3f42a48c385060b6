#pragma once
// Simple procedural motion driven by animation controllers, applied when
// drawing only (physics and game code see the objects where they stand).
// An Animator moves its own object and everything below it, by what its
// layer 0 plays, read from the state's tag, or else from the state's and the
// object's names:
//   "door"    swings open about the object's up axis (up to 90 degrees),
//   "barrier" lifts about the forward axis (up to 80 degrees),
//   "wiper"   sweeps to and fro about the forward axis,
//   "walk"    bobs and sways, like a walking figure.
// A state whose name says "close" or "down" runs the motion back towards rest
// (a "Close" state from its start swings the door shut).
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class Animator;
class Transform;
struct AnimatorStateInfo;

enum class Motion : uint8_t { None, Door, Barrier, Wiper, Walk };

class AnimatorPoses {
public:
    // The motion a state asks for, and how far along it is (0 at rest).
    static Motion MotionOf(const AnimatorStateInfo& info, std::string_view objectName, float& amount);
    // The local rotation and offset of a motion at `amount`.
    static Matrix4 LocalPose(Motion motion, float amount);

    // Recomputes the world-space pose change of every animated object.
    void Update();
    // The pose change to apply to a renderer on `t`, or nullptr when nothing above it moves.
    const Matrix4* Find(const Transform& t) const;
    bool empty() const { return poses_.empty(); }

private:
    std::vector<std::pair<const Transform*, Matrix4>> poses_;  // sorted by transform
};

}  // namespace eng
