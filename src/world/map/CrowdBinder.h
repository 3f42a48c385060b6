#pragma once
// A telolet crowd by the road: children standing in a row along the kerb at
// the feature's point, and on its zone (where the bus drives past) the group
// that chants as the bus drives in, cheers at its telolet and falls silent as
// it leaves. Used by the map's features and by scenes that place a crowd.
namespace eng {
class GameObject;
}

namespace game::map {

class CrowdBinder {
public:
    static constexpr float kSpacing = 0.9f;  // metres between children
    static constexpr int kMostChildren = 12;
    // The figures' animation states by index, as the group plays them.
    static constexpr const char* kStates[] = {"Idle", "Wave", "Cheer"};

    // `crowd` is the feature's object (the children stand in its frame, facing
    // `face` degrees about y); `zone` its trigger on the road.
    static void Bind(eng::GameObject& crowd, eng::GameObject& zone, int children, float face);
};

}  // namespace game::map
