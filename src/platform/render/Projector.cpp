/*
 * Builds a projector's world-to-clip matrix and keeps enabled projectors in the Registry.
 */
#include "platform/render/Projector.h"

#include "platform/render/Registry.h"

namespace eng {

Matrix4 Projector::WorldToProjectorMatrix() const {
    // orthographicSize is half the height, and the aspect ratio widens it: size 10 at aspect 2
    // spans 40 by 20.
    Matrix4 proj = orthographic
        ? glm::orthoLH_NO(-orthographicSize * aspectRatio, orthographicSize * aspectRatio, -orthographicSize,
                          orthographicSize, nearClipPlane, farClipPlane)
        : glm::perspectiveLH_NO(fieldOfView * Deg2Rad, aspectRatio, nearClipPlane, farClipPlane);
    return proj * transform().worldToLocalMatrix();
}

const std::vector<Projector*>& Projector::all() { return Registry<Projector>::all(); }
void Projector::OnEnable() { Registry<Projector>::Add(*this, slot_); }
void Projector::OnDisable() { Registry<Projector>::Remove(slot_); }

}  // namespace eng
