#pragma once
// Components of one kind of per-frame call, in registration order. Each
// component remembers its place in each list (Component::slots_), so removal
// is O(1): it leaves a hole that is closed at the end of the frame, and
// walking the list while callbacks add or remove stays safe.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class Component;

class ComponentList {
public:
    // Which of the component's slots this list uses (0..3).
    enum Slot : uint8_t { kStarts = 0, kUpdates = 1, kLateUpdates = 2, kFixedUpdates = 3 };
    static constexpr int kSlotCount = 4;

    explicit ComponentList(Slot slot) : slot_(slot) {}
    void Add(Component& c);
    void Remove(Component& c);
    void Compact();
    size_t size() const { return items_.size(); }
    Component* operator[](size_t i) const { return items_[i]; }

private:
    std::vector<Component*> items_;
    Slot slot_;
    size_t holes_ = 0;
};

}  // namespace eng
