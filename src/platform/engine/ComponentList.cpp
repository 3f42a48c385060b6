/*
 * Adds, removes and closes gaps while keeping each listed component's stored slot equal to its
 * index.
 */
#include "platform/engine/ComponentList.h"

#include "platform/engine/Component.h"

namespace eng {

void ComponentList::Add(Component& c) {
    // Adding twice does nothing, so a component is not called twice per walk.
    if (c.slots_[slot_] >= 0) return;
    c.slots_[slot_] = static_cast<int32_t>(items_.size());
    items_.push_back(&c);
}

void ComponentList::Remove(Component& c) {
    int32_t i = c.slots_[slot_];
    if (i < 0) return;
    // Nothing shifts here, so the other components' slots stay right.
    items_[static_cast<size_t>(i)] = nullptr;
    c.slots_[slot_] = -1;
    ++holes_;
}

void ComponentList::Compact() {
    if (holes_ == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < items_.size(); ++r) {
        if (!items_[r]) continue;
        // Order is kept: [A, null, B] becomes [A, B], and B's slot goes from 2 to 1.
        items_[w] = items_[r];
        items_[w]->slots_[slot_] = static_cast<int32_t>(w);
        ++w;
    }
    items_.resize(w);
    holes_ = 0;
}

}  // namespace eng
