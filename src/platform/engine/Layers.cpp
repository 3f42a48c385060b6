/*
 * Keeps one table of 32 layer names shared by the whole program, in which an empty entry marks a
 * free layer.
 */
#include "platform/engine/Layers.h"

#include <algorithm>

namespace eng {

static std::string g_names[32] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

int LayerMask::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first free entry.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (g_names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) { return layer >= 0 && layer < 32 ? g_names[layer] : std::string(); }

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer >= 0 && layer < 32) g_names[layer] = name;
}

int LayerMask::NamedOrNew(std::string_view name, int first) {
    if (const int layer = NameToLayer(name); layer >= 0) return layer;
    // A negative `first` would index before the table.
    for (int layer = std::max(first, 0); layer < 32; ++layer)
        if (g_names[layer].empty()) {
            g_names[layer] = name;
            return layer;
        }
    return -1;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    // An unknown name's -1 becomes 0 in Of and adds no bit; with the initial names, "Water" and
    // "UI" give 16 | 32 = 48.
    for (auto n : names) mask |= Of(NameToLayer(n));
    return mask;
}

}  // namespace eng
