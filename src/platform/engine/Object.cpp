/*
 * Drops one hold on a liveness handle; the last holder frees it.
 */
#include "platform/engine/Object.h"

namespace eng {

void Object::Release(LifeHandle* h, bool ownerDying) {
    if (!h) return;
    if (ownerDying) h->target = nullptr;
    if (--h->refs == 0) delete h;
}

}  // namespace eng
