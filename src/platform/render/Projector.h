#pragma once
// Throws its material along the object's forward onto what lies within the
// frustum, like headlight beams on the road. farClipPlane is the beam length.
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/render/Material.h"

namespace eng {

class Projector : public Component {
public:
    float nearClipPlane = 0.1f;
    float farClipPlane = 100.0f;
    float fieldOfView = 60.0f;  // degrees, vertical
    float aspectRatio = 1.0f;
    bool orthographic = false;
    float orthographicSize = 10.0f;
    std::shared_ptr<Material> material;

    // Projection from world space into the projector's clip space (-1..1 on each axis).
    Matrix4 WorldToProjectorMatrix() const;

    static const std::vector<Projector*>& all();

    void OnEnable() override;
    void OnDisable() override;

private:
    int32_t slot_ = -1;
};

}  // namespace eng
