#pragma once
// The people: passengers (men and women in a few clothing colours), children
// of the telolet crowds, the conductor (kernek) and the police officer. One
// figure of head, torso, arms and two-part legs, each limb a part pivoting at
// its joint, so the renderer's figure poses can swing them:
//   Torso (with head), ArmL, ArmR (at the shoulders), LegL, LegR (at the hips),
//   each leg with its Shin (at the knee).
// The origin is between the feet; the figure faces +z.
#include <string_view>

#include "world/models/Model.h"

namespace eng {
class Animator;
class GameObject;
}  // namespace eng

namespace game::models {

enum class PersonKind { Man, Woman, Child, Conductor, Officer };

class PersonModel {
public:
    static constexpr int kManVariants = 4;
    static constexpr int kWomanVariants = 4;
    static constexpr int kChildVariants = 3;
    // A walk cycle (two steps) covers this many metres for an adult; a child's is shorter.
    static constexpr float kStrideMetres = 1.3f;

    static int Variants(PersonKind kind);
    // The figure of a kind and clothing variant (built once).
    static const Model& Get(PersonKind kind, int variant = 0);
    static const char* Name(PersonKind kind);

    // Animation states, in the order figures list them for NPCAnimation:
    // 0 Idle, 1 Walk, 2 Climb (the bus steps), 3 Sit, 4 Wave, 5 Cheer, 6 Signal (the officer's stop).
    static constexpr std::string_view kStates[] = {"Idle", "Walk", "Climb", "Sit", "Wave", "Cheer", "Signal"};
    // Gives a figure its controller: the states above, a bool "boolWalk" that
    // switches standing and walking, and a walk whose cycle matches `walkSpeed` (m/s).
    static eng::Animator& AddAnimator(eng::GameObject& figure, float walkSpeed, float strideMetres = kStrideMetres);
};

}  // namespace game::models
