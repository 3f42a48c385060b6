/*
 * Enabling a text enters it in the shared registry that all() returns; disabling removes it
 * through its slot_.
 */
#include "platform/render/WorldText.h"

#include "platform/engine/Transform.h"
#include "platform/render/Registry.h"

namespace eng {

const std::vector<WorldText*>& WorldText::all() { return Registry<WorldText>::all(); }
void WorldText::OnEnable() { Registry<WorldText>::Add(*this, slot_); }
void WorldText::OnDisable() { Registry<WorldText>::Remove(slot_); }

}  // namespace eng
