#include "platform/desktop/AnimatorPoses.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/render/Animator.h"

namespace eng {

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
    auto is = [&](std::string_view word) {
        return tag.empty() ? Says(name, word) || Says(objectName, word) : Says(tag, word);
    };
    Motion m = Motion::None;
    if (is("door") || is("open") || is("close") || is("pintu"))
        m = Motion::Door;
    else if (is("barrier") || is("plang") || is("gate"))
        m = Motion::Barrier;
    else if (is("wiper"))
        m = Motion::Wiper;
    else if (is("walk"))
        m = Motion::Walk;
    if (m == Motion::None) return m;
    const float t = info.loop ? info.cycleTime() : std::clamp(info.normalizedTime, 0.0f, 1.0f);
    const bool back = Says(name, "close") || Says(name, "down") || Says(name, "tutup");
    amount = (m == Motion::Wiper || m == Motion::Walk) ? t : (back ? 1.0f - t : t);
    return m;
}

Matrix4 AnimatorPoses::LocalPose(Motion motion, float amount) {
    constexpr float kTau = 6.2831853f;
    switch (motion) {
    case Motion::Door: return glm::mat4_cast(Quat::AngleAxis(-90.0f * amount, Vec::up));
    case Motion::Barrier: return glm::mat4_cast(Quat::AngleAxis(-80.0f * amount, Vec::forward));
    case Motion::Wiper: return glm::mat4_cast(Quat::AngleAxis(45.0f * std::sin(kTau * amount), Vec::forward));
    case Motion::Walk: {
        const float bob = 0.05f * std::fabs(std::sin(kTau * amount));
        Matrix4 m = glm::mat4_cast(Quat::AngleAxis(4.0f * std::sin(kTau * amount), Vec::forward));
        m[3] = Vector4(0.0f, bob, 0.0f, 1.0f);
        return m;
    }
    case Motion::None: break;
    }
    return Matrix4(1.0f);
}

void AnimatorPoses::Update() {
    poses_.clear();
    for (const Animator* a : Animator::all()) {
        if (!a->isActiveAndEnabled() || a->layerCount() == 0) continue;
        float amount = 0.0f;
        const Motion m = MotionOf(a->GetCurrentState(0), a->gameObject().name, amount);
        if (m == Motion::None) continue;
        const Matrix4& world = a->transform().localToWorldMatrix();
        poses_.emplace_back(&a->transform(), world * LocalPose(m, amount) * glm::inverse(world));
    }
    std::sort(poses_.begin(), poses_.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
}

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
