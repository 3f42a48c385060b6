#pragma once
// The queries game code asks of the physics world, and the layer collision
// matrix. Every query first pushes transforms moved by code into the world.
// Masks are layer bits (eng::LayerMask); `includeTriggers` lets trigger volumes
// be hit. A maximum distance of Physics::Infinity reaches the whole world.
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/engine/Layers.h"
#include "platform/engine/Math.h"
#include "platform/physics/RaycastHit.h"

namespace eng {

class Collider;

class Physics {
public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    // Every layer except "Ignore Raycast" (layer 2).
    static constexpr uint32_t DefaultRaycastLayers = ~(1u << 2);

    // The nearest hit along the ray. A ray that starts inside a box or a ball does not hit it.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                        bool includeTriggers = true);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = Infinity,
                        uint32_t layerMask = DefaultRaycastLayers, bool includeTriggers = true);
    // Every collider along the ray, nearest first, one hit each.
    static std::vector<RaycastHit> RaycastAll(const Vector3& origin, const Vector3& direction,
                                              float maxDistance = Infinity,
                                              uint32_t layerMask = DefaultRaycastLayers,
                                              bool includeTriggers = true);
    // The same into a vector the caller keeps, so a warm call does not allocate; returns the count.
    static int RaycastAll(const Vector3& origin, const Vector3& direction, std::vector<RaycastHit>& hits,
                          float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                          bool includeTriggers = true);
    // Colliders that overlap the ball.
    static std::vector<Collider*> OverlapSphere(const Vector3& center, float radius,
                                                uint32_t layerMask = LayerMask::Everything,
                                                bool includeTriggers = true);
    static int OverlapSphere(const Vector3& center, float radius, std::vector<Collider*>& results,
                             uint32_t layerMask = LayerMask::Everything, bool includeTriggers = true);
    // Sweeps a box of `halfExtents`, turned by `rotation`, from `center` along
    // `direction`; the nearest collider it meets. Colliders it overlaps at the
    // start are not hits.
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        RaycastHit& hit, const Quaternion& rotation = Quat::identity,
                        float maxDistance = Infinity, uint32_t layerMask = DefaultRaycastLayers,
                        bool includeTriggers = true);

    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);
    static Vector3 gravity();
    static void SetGravity(const Vector3& g);
    // Pushes moved transforms into the world now (queries and steps do it anyway).
    static void SyncTransforms();
};

}  // namespace eng
