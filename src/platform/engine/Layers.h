#pragma once
// Named layers 0..31 and masks made from their names.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace eng {

class LayerMask {
public:
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string_view name);
    // The layer of that name; a name no scene gave yet takes the first unnamed
    // layer from `first` (usually 8: below are the engine's own). -1 when all are named.
    static int NamedOrNew(std::string_view name, int first = 8);
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr uint32_t Everything = 0xFFFFFFFFu;
    static constexpr uint32_t Of(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
};

}  // namespace eng
