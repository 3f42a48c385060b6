/*
 * Hands one variation number to the strobe animators and, where the colour list reaches that far,
 * sets the material's colour.
 */
#include "vehicle/StroboController.h"

#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/render/Animator.h"
#include "platform/render/Material.h"

namespace game {

void StroboController::SetVariation(int32_t id) {
    if (id < 0) return;
    for (eng::Ref<eng::Animator>& anim : stroboAnim) {
        if (!anim) continue;
        anim->SetInteger(kVariation, id);
        eng::Log("strobe " + anim->gameObject().name + ": variation " + std::to_string(id));
    }
    if (!strobeListMat) return;
    // The animators have their pattern by now, so id 3 with three colours changes the pattern and
    // keeps the old colour; an empty list does the same without a log line.
    if (id < static_cast<int32_t>(strobeListColor.size()))
        strobeListMat->color = strobeListColor[static_cast<size_t>(id)];
    else if (!strobeListColor.empty())
        eng::Log("strobe " + gameObject().name + ": no colour for variation " + std::to_string(id) + " of " +
                 std::to_string(strobeListColor.size()) + "; the lamps keep their colour");
}

}  // namespace game
