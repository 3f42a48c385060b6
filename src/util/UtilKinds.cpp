// The pool is a kind so a scene can place it (and clear it from an action
// list); it has no scene values. PooledInstance is the pool's own marker, made
// only by the pool.
#include "util/UtilKinds.h"

#include "platform/engine/ComponentKinds.h"
#include "util/ObjectPool.h"

namespace game {

void RegisterUtilKinds() { eng::ComponentKinds::Register<ObjectPool>("ObjectPool").Operation("Clear", &ObjectPool::Clear); }

}  // namespace game
