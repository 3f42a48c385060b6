#pragma once
// The feature kinds a map may place and the values each carries in its
// "data", with their types and defaults. The reader checks a feature's data
// against its kind; the scene builder reads the values with their defaults.
#include <nlohmann/json.hpp>
#include <string_view>
#include <vector>

namespace game::map {

enum class ValueType { Bool, Int, Float, String, Vector3, StringList };

struct FeatureValue {
    const char* key;
    ValueType type;
    nlohmann::json defaultValue;  // null: the map must give it
};

// How a feature stands in the world, which sets what the builder makes for it.
enum class FeatureShape {
    Solid,  // a model on the ground that others must not stand in (a bus stop, a lamp)
    Zone,   // an invisible trigger volume (a checkpoint, a spawn zone)
};

struct FeatureKind {
    const char* name;
    FeatureShape shape;
    float footprintRadius;        // metres; solids closer than the sum of theirs overlap
    std::vector<FeatureValue> values;
};

class FeatureKinds {
public:
    static const std::vector<FeatureKind>& All();
    // None for a kind the game does not know.
    static const FeatureKind* Find(std::string_view name);
    // The value of `key` in `data`, or the kind's default.
    static nlohmann::json Value(const FeatureKind& kind, const nlohmann::json& data, std::string_view key);
};

}  // namespace game::map
