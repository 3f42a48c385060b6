/*
 * Turns an animation index into a state name and has the figure's Animator play it or blend into
 * it. Both ways pass through Clip, which turns bad indices away.
 */
#include "core/NPCAnimation.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Animator.h"

namespace game {

void NPCAnimation::Awake() { anim = GetComponent<eng::Animator>(); }

void NPCAnimation::OnEnable() {
    if (!clipName.empty()) Play(defaultClip);  // a figure given no states stands as it was made
}

const std::string* NPCAnimation::Clip(int32_t index) const {
    // With three names, 0 to 2 are valid; 3 or -1 is logged and gives null, so the Animator is
    // left alone.
    if (index >= 0 && index < static_cast<int32_t>(clipName.size())) return &clipName[static_cast<size_t>(index)];
    eng::Log("figure " + gameObject().name + ": no animation " + std::to_string(index) + " among its " +
             std::to_string(clipName.size()) + "; it keeps what it plays");
    return nullptr;
}

void NPCAnimation::Play(int32_t index) {
    if (!anim) return;
    if (const std::string* clip = Clip(index)) anim->Play(*clip);
}

void NPCAnimation::CrossFade(int32_t index, float duration) {
    if (!anim) return;
    if (const std::string* clip = Clip(index)) anim->CrossFade(*clip, duration);
}

}  // namespace game
