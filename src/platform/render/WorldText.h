#pragma once
// A line of text placed in the world at the object (a name over a bus bay, a
// lamp's state): it faces the camera, or lies in the object's own plane
// (facing along its forward) when fixed. Headless it is data only; the
// desktop renderer draws it with the interface font, centred on the object's
// position plus `offset`, `characterSize` metres tall.
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace eng {

class WorldText : public Component {
public:
    std::string text;  // UTF-8; "\n" starts a new line
    Color color = Color::White();
    float characterSize = 0.5f;  // height of a line, metres
    bool faceCamera = true;      // false: fixed in the object's plane
    Vector3 offset{0.0f};        // from the object's position, in world space

    Vector3 anchor() const { return transform().position() + offset; }

    // Enabled texts on active objects.
    static const std::vector<WorldText*>& all();

    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t slot_ = -1;
};

}  // namespace eng
