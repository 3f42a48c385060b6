/*
 * Lists enabled lights in a shared registry, with slot_ tying each light to its entry.
 */
#include "platform/render/Light.h"

#include "platform/render/Registry.h"

namespace eng {

const std::vector<Light*>& Light::all() { return Registry<Light>::all(); }
void Light::OnEnable() { Registry<Light>::Add(*this, slot_); }
void Light::OnDisable() { Registry<Light>::Remove(slot_); }

}  // namespace eng
