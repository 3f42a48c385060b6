#pragma once
// Conversions between the engine's GLM types and Bullet's. The numbers carry
// over unchanged: both use x, y, z with the same rotation arithmetic.
#include <btBulletDynamicsCommon.h>

#include "platform/engine/Math.h"

namespace eng {

inline btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBt(const btQuaternion& q) { return {q.w(), q.x(), q.y(), q.z()}; }
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace eng
