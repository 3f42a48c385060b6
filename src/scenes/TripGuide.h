#pragma once
// What a newcomer needs to find the way and finish a trip: at the top of the
// driving screen an arrow that points the way along the lanes to the trip's
// next bus stop or its terminal, with the name and the distance driven to
// it, and a beacon of light over that place in the city; under it, a line
// that says why the door does not open (not stopped, wrong side, the trip's
// own start terminal) or what to do next; and, on the first drive (and with
// F1), the keys and the aim of the game.
#include <cstdint>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace scenes {

class TripGuide : public eng::Component {
public:
    static constexpr float kRefreshSeconds = 0.25f;
    static constexpr float kAimAheadMetres = 30.0f;    // the arrow points at the way this far on
    static constexpr float kAimAtTargetMetres = 45.0f; // nearer than this, at the place itself
    static constexpr float kKeysSeconds = 25.0f;       // the first drive's key help shows this long
    static constexpr const char* kKeysShownKey = "TripKeysShown";  // preference: the key help was shown once

    eng::Ref<eng::GameObject> bus, panel, hintPanel, beacon, keys;
    eng::Ref<eng::Image> arrow;
    eng::Ref<eng::Text> label, hint;

    void Start() override;
    void Update() override;

private:
    void Guide();
    void Hint();

    float refresh_ = 0.0f;
    float keysLeft_ = 0.0f;
    std::vector<int32_t> leg_;
};

// Puts the guide on the driving screen `hud` (its canvas object) for `bus`.
TripGuide& BuildTripGuide(eng::GameObject& hud, eng::GameObject& bus);

}  // namespace scenes
