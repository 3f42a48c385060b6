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
//
// A figure (an animated object with limb children named LegL, LegR, ArmL,
// ArmR, each leg with a Shin) is posed limb by limb from its state's tag or
// name: "walk" swings legs and arms in opposite pairs, one stride per cycle
// (so a faster walk state swings faster), with bent knees on the forward
// swing; "sit" folds the legs and lowers the hips to seat height; "wave"
// raises and waves the right arm; "cheer" throws both arms up and hops;
// "signal" (or "stop") holds the right arm out ahead, the officer's stop;
// anything else stands at ease, breathing.
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/Math.h"

namespace eng {

class Animator;
class Transform;
struct AnimatorStateInfo;

enum class Motion : uint8_t { None, Door, Barrier, Wiper, Walk };
enum class FigureMotion : uint8_t { Idle, Walk, Sit, Wave, Cheer, Signal };

// A figure's limbs at one moment: rotations about each joint in the limb's own
// frame, and the whole body's offset (bob, hop, the drop onto a seat).
struct FigurePose {
    Vector3 bodyOffset{0.0f};
    float bodyRoll = 0.0f;  // degrees about the forward axis (the walk's sway)
    Quaternion legL = Quat::identity, legR = Quat::identity;
    Quaternion shinL = Quat::identity, shinR = Quat::identity;
    Quaternion armL = Quat::identity, armR = Quat::identity;
};

class AnimatorPoses {
public:
    // The motion a state asks for, and how far along it is (0 at rest).
    static Motion MotionOf(const AnimatorStateInfo& info, std::string_view objectName, float& amount);
    // The local rotation and offset of a motion at `amount`.
    static Matrix4 LocalPose(Motion motion, float amount);

    // The figure motion a state asks for, and where in its cycle (0..1) it is.
    static FigureMotion FigureMotionOf(const AnimatorStateInfo& info, float& cycle);
    // The limbs at `cycle`; `hipHeight` is the hips' height above the feet (the sit drops them to seat height).
    static FigurePose PoseFigure(FigureMotion motion, float cycle, float hipHeight);
    static constexpr float kSeatHeight = 0.6f;  // m: a seated figure's hip joints above its feet (a 0.5 m seat)

    // Recomputes the world-space pose change of every animated object.
    void Update();
    // The pose change to apply to a renderer on `t`, or nullptr when nothing above it moves.
    const Matrix4* Find(const Transform& t) const;
    bool empty() const { return poses_.empty(); }

private:
    bool AddFigure(const Animator& a);

    std::vector<std::pair<const Transform*, Matrix4>> poses_;  // sorted by transform
};

}  // namespace eng
