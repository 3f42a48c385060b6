#pragma once
// The enabled components of one kind, for the renderer to walk each frame.
// Adding and removing keep a slot in the component, so both are O(1) and
// allocate nothing once the list has grown; the order is not stable.
#include <cstdint>
#include <vector>

namespace eng {

template <class T>
class Registry {
public:
    static const std::vector<T*>& all() { return items(); }

    static void Add(T& item, int32_t& slot) {
        if (slot >= 0) return;
        slot = static_cast<int32_t>(items().size());
        items().push_back(&item);
        slots().push_back(&slot);
    }
    static void Remove(int32_t& slot) {
        if (slot < 0) return;
        auto& v = items();
        auto& s = slots();
        size_t i = static_cast<size_t>(slot);
        v[i] = v.back();
        s[i] = s.back();
        *s[i] = static_cast<int32_t>(i);
        v.pop_back();
        s.pop_back();
        slot = -1;
    }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
    static std::vector<int32_t*>& slots() {
        static std::vector<int32_t*> list;
        return list;
    }
};

}  // namespace eng
