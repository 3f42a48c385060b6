/*
 * Turns what each enabled Animator plays on layer 0 into world-space matrices that move objects
 * when they are drawn, leaving their transforms alone. Update rebuilds the list: an object with
 * the four limb children gets an entry for itself and one for each limb, and other objects get at
 * most one, chosen by words in the state's tag or names. An entry has the form world * local *
 * inverse(world), so it goes in front of an object's existing world matrix. Find looks entries up
 * by binary search, which relies on the sort that ends Update.
 */
#include "platform/desktop/AnimatorPoses.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animator.h"

namespace eng {

// Finds `word` anywhere inside `text`, so "door" matches "FrontDoorOpen". Only `text` is lowered,
// so `word` must be given in lower case.
static bool Says(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (size_t i = 0; i + word.size() <= text.size(); ++i) {
        size_t j = 0;
        while (j < word.size() && std::tolower(static_cast<unsigned char>(text[i + j])) == word[j]) ++j;
        if (j == word.size()) return true;
    }
    return false;
}

Motion AnimatorPoses::MotionOf(const AnimatorStateInfo& info, std::string_view objectName, float& amount) {
    amount = 0.0f;
    if (!info.valid()) return Motion::None;
    const std::string_view tag = info.state->tag;
    const std::string_view name = info.state->name;
    // A tag that is set decides alone, and the names count only without one: a state tagged "idle"
    // on an object named "Door" gives None.
    auto is = [&](std::string_view word) {
        return tag.empty() ? Says(name, word) || Says(objectName, word) : Says(tag, word);
    };
    Motion m = Motion::None;
    // The first group that matches wins, so a barrier whose untagged state is named "Open" would
    // swing as a Door; a "barrier" tag settles it.
    if (is("door") || is("open") || is("close") || is("pintu"))
        m = Motion::Door;
    else if (is("barrier") || is("plang") || is("gate"))
        m = Motion::Barrier;
    else if (is("wiper"))
        m = Motion::Wiper;
    else if (is("walk"))
        m = Motion::Walk;
    if (m == Motion::None) return m;
    // A state that does not loop is held at 1 once it has played out, so an opened door stays
    // open.
    const float t = info.loop ? info.cycleTime() : std::clamp(info.normalizedTime, 0.0f, 1.0f);
    // Direction comes from the state's name even when the tag chose the motion, so the opening and
    // closing states can share the tag "door".
    const bool back = Says(name, "close") || Says(name, "down") || Says(name, "tutup");
    // A "Close" state a quarter through gives 1 - 0.25 = 0.75, which LocalPose turns into -67.5
    // degrees for a door. Wiper and walk are cycles with no rest end to return to, so they are not
    // reversed.
    amount = (m == Motion::Wiper || m == Motion::Walk) ? t : (back ? 1.0f - t : t);
    return m;
}

Matrix4 AnimatorPoses::LocalPose(Motion motion, float amount) {
    constexpr float kTau = 6.2831853f;
    switch (motion) {
    case Motion::Door: return glm::mat4_cast(Quat::AngleAxis(-90.0f * amount, Vec::up));
    case Motion::Barrier: return glm::mat4_cast(Quat::AngleAxis(-80.0f * amount, Vec::forward));
    // One full sine per cycle: +45 degrees at 0.25, upright at 0.5, -45 at 0.75. Both ends of the
    // cycle are at 0, so a loop does not jump.
    case Motion::Wiper: return glm::mat4_cast(Quat::AngleAxis(45.0f * std::sin(kTau * amount), Vec::forward));
    case Motion::Walk: {
        // The absolute value lifts the figure twice per cycle, once for each step, while the sway
        // below goes left and right once.
        const float bob = 0.05f * std::fabs(std::sin(kTau * amount));
        Matrix4 m = glm::mat4_cast(Quat::AngleAxis(4.0f * std::sin(kTau * amount), Vec::forward));
        // glm stores matrices by column, so column 3 is the translation; its last element must
        // stay 1.
        m[3] = Vector4(0.0f, bob, 0.0f, 1.0f);
        return m;
    }
    case Motion::None: break;
    }
    return Matrix4(1.0f);
}

// Unlike MotionOf this ignores the object's name and falls back to Idle, so a figure gets a pose
// even from an invalid state.
FigureMotion AnimatorPoses::FigureMotionOf(const AnimatorStateInfo& info, float& cycle) {
    cycle = 0.0f;
    if (!info.valid()) return FigureMotion::Idle;
    cycle = info.loop ? info.cycleTime() : std::clamp(info.normalizedTime, 0.0f, 1.0f);
    const std::string_view what = info.state->tag.empty() ? std::string_view(info.state->name) : info.state->tag;
    if (Says(what, "walk") || Says(what, "jalan") || Says(what, "climb")) return FigureMotion::Walk;
    if (Says(what, "sit") || Says(what, "duduk") || Says(what, "seat")) return FigureMotion::Sit;
    if (Says(what, "wave")) return FigureMotion::Wave;
    if (Says(what, "cheer")) return FigureMotion::Cheer;
    if (Says(what, "signal") || Says(what, "stop")) return FigureMotion::Signal;
    return FigureMotion::Idle;
}

// Depends on its arguments alone. Limbs that a case leaves unset keep the defaults: straight legs,
// and arms 5 degrees out from the body.
FigurePose AnimatorPoses::PoseFigure(FigureMotion motion, float cycle, float hipHeight) {
    constexpr float kTau = 6.2831853f;
    constexpr float kLegSwing = 28.0f, kKneeBend = 45.0f, kArmSwing = 24.0f;  // degrees
    const float phase = kTau * cycle;
    auto aboutX = [](float degrees) { return Quat::AngleAxis(degrees, Vec::right); };
    auto aboutZ = [](float degrees) { return Quat::AngleAxis(degrees, Vec::forward); };
    FigurePose p;
    // Arms hang a little away from the body; positive about x swings a hanging limb back.
    p.armL = aboutZ(-5.0f);
    p.armR = aboutZ(5.0f);
    switch (motion) {
    case FigureMotion::Idle: {
        const float breath = std::sin(phase);
        p.bodyOffset.y = 0.006f * breath;
        p.armL = aboutZ(-5.0f - 1.5f * breath) * aboutX(3.0f * breath);
        p.armR = aboutZ(5.0f + 1.5f * breath) * aboutX(-3.0f * breath);
        break;
    }
    case FigureMotion::Walk: {
        // The left leg leads while sin > 0; each arm swings with the opposite leg.
        const float s = std::sin(phase), c = std::cos(phase);
        // At a quarter cycle s is 1: the left leg is 28 degrees forward (negative about x), the
        // right one 28 back, and the left arm 24 back.
        p.legL = aboutX(-kLegSwing * s);
        p.legR = aboutX(kLegSwing * s);
        p.shinL = aboutX(kKneeBend * std::max(0.0f, c));   // the knee bends while the leg swings forward
        p.shinR = aboutX(kKneeBend * std::max(0.0f, -c));
        p.armL = aboutZ(-5.0f) * aboutX(kArmSwing * s);
        p.armR = aboutZ(5.0f) * aboutX(-kArmSwing * s);
        p.bodyOffset.y = -0.03f * std::fabs(s);  // lowest with the legs apart
        p.bodyRoll = 2.5f * s;
        break;
    }
    case FigureMotion::Sit:
        // Hips at 0.9 drop by 0.3 to reach the seat height of 0.6. The min keeps a figure with
        // hips at or below that height from being lifted.
        p.bodyOffset.y = std::min(0.0f, kSeatHeight - hipHeight);
        // The shin inherits the thigh's turn, so -88 here and +88 at the knee cancel out and the
        // shins hang upright.
        p.legL = p.legR = aboutX(-88.0f);
        p.shinL = p.shinR = aboutX(88.0f);
        p.armL = aboutX(-35.0f) * aboutZ(4.0f);
        p.armR = aboutX(-35.0f) * aboutZ(-4.0f);
        break;
    case FigureMotion::Wave:
        p.armR = aboutZ(150.0f + 22.0f * std::sin(phase));
        break;
    case FigureMotion::Cheer: {
        const float s = std::sin(phase);
        p.armL = aboutZ(-155.0f - 12.0f * s);
        p.armR = aboutZ(155.0f + 12.0f * s);
        // The cycle's first half is the hop and the second half the knee bend, since each max cuts
        // off the other's sign.
        p.bodyOffset.y = 0.07f * std::max(0.0f, s);
        p.shinL = p.shinR = aboutX(12.0f * std::max(0.0f, -s));
        break;
    }
    case FigureMotion::Signal:
        // The palm held out ahead at shoulder height, pushed a little now and then.
        p.armR = aboutX(-92.0f - 4.0f * std::max(0.0f, std::sin(phase * 2.0f)));
        p.armL = aboutZ(-8.0f);
        break;
    }
    return p;
}

// A direct child by name: limbs hang right under the figure, so no deeper search is needed
// (doors and barriers with many parts stay cheap).
static Transform* Child(const Transform& t, std::string_view name) {
    for (int i = 0; i < t.childCount(); ++i)
        if (Transform* c = t.GetChild(i); c->gameObject().name == name) return c;
    return nullptr;
}

// Returns false before adding anything when a limb is missing, so Update can still try the
// whole-object motions. Shins are optional.
bool AnimatorPoses::AddFigure(const Animator& a) {
    const Transform& root = a.transform();
    Transform* legL = Child(root, "LegL");
    Transform* legR = Child(root, "LegR");
    Transform* armL = Child(root, "ArmL");
    Transform* armR = Child(root, "ArmR");
    if (!legL || !legR || !armL || !armR) return false;
    float cycle = 0.0f;
    const FigureMotion motion = FigureMotionOf(a.GetCurrentState(0), cycle);
    // The left leg's local height stands for the hip height, which holds when the figure's origin
    // is at its feet.
    const FigurePose f = PoseFigure(motion, cycle, legL->localPosition().y);
    const Matrix4& world = root.localToWorldMatrix();
    Matrix4 body = glm::translate(Matrix4(1.0f), f.bodyOffset) * glm::mat4_cast(Quat::AngleAxis(f.bodyRoll, Vec::forward));
    // Undoes the root's world matrix, moves the body in the root's own frame and goes back, so the
    // offset follows the root's rotation and scale.
    const Matrix4 rootPose = world * body * glm::inverse(world);
    poses_.emplace_back(&root, rootPose);
    // A limb turns about its own joint, after everything above it has moved.
    auto limb = [this](const Transform* t, const Matrix4& above, const Quaternion& q) {
        const Matrix4& w = t->localToWorldMatrix();
        // Read from the right: the limb turns about its joint where it stands at rest, then
        // `above` carries it along with its parent. The result is returned so that a shin can
        // build on its leg.
        const Matrix4 pose = above * w * glm::mat4_cast(q) * glm::inverse(w);
        poses_.emplace_back(t, pose);
        return pose;
    };
    const Matrix4 poseL = limb(legL, rootPose, f.legL);
    const Matrix4 poseR = limb(legR, rootPose, f.legR);
    if (Transform* shin = Child(*legL, "Shin")) limb(shin, poseL, f.shinL);
    if (Transform* shin = Child(*legR, "Shin")) limb(shin, poseR, f.shinR);
    limb(armL, rootPose, f.armL);
    limb(armR, rootPose, f.armR);
    return true;
}

void AnimatorPoses::Update() {
    poses_.clear();
    for (const Animator* a : Animator::all()) {
        // An animator skipped here leaves no entry, so its object is drawn at rest unless an
        // animated ancestor moves it.
        if (!a->isActiveAndEnabled() || a->layerCount() == 0) continue;
        if (AddFigure(*a)) continue;
        float amount = 0.0f;
        const Motion m = MotionOf(a->GetCurrentState(0), a->gameObject().name, amount);
        if (m == Motion::None) continue;
        const Matrix4& world = a->transform().localToWorldMatrix();
        poses_.emplace_back(&a->transform(), world * LocalPose(m, amount) * glm::inverse(world));
    }
    std::sort(poses_.begin(), poses_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
}

// Matrices are not combined on the way up, which is why a limb's entry already contains the body's
// movement. The returned pointer is good only until the next Update, which refills the list.
const Matrix4* AnimatorPoses::Find(const Transform& t) const {
    if (poses_.empty()) return nullptr;
    // The nearest animated object at or above `t` poses it.
    for (const Transform* p = &t; p; p = p->parent()) {
        auto it = std::lower_bound(poses_.begin(), poses_.end(), p,
                                   [](const auto& e, const Transform* key) { return e.first < key; });
        if (it != poses_.end() && it->first == p) return &it->second;
    }
    return nullptr;
}

}  // namespace eng
