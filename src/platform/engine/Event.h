#pragma once
// A multicast event. Subscribers run in the order they were added; adding the
// same one twice runs it twice; Remove takes away one registration. A method
// of a scene object is never called once the object is destroyed (see
// CallbackList.h); a plain callable is, unless it is added with an owner.
#include <algorithm>
#include <type_traits>

#include "platform/engine/CallbackList.h"

namespace eng {

template <class... Args>
class Event {
public:
    template <class C>
    void Add(C* object, void (C::*method)(Args...)) { list_.AddMethod(object, method, false); }
    template <class C>
    void Remove(const C* object, void (C::*method)(Args...)) { list_.RemoveMethod(object, method); }
    // For subscribers that are not methods; keep the id to remove it.
    uint64_t Add(std::function<void(Args...)> fn) { return list_.AddFn(std::move(fn), false); }
    // A callable that belongs to a scene object: watched like a method of it.
    template <class C, class = std::enable_if_t<std::is_base_of_v<Object, C>>>
    uint64_t Add(C* owner, std::function<void(Args...)> fn) {
        const Component* creator = nullptr;
        if constexpr (std::is_base_of_v<Component, C>) creator = owner;
        return list_.AddFn(std::move(fn), false, owner, creator);
    }
    void Remove(uint64_t id) { list_.RemoveId(id); }

    void Invoke(Args... args) const { list_.Call(args...); }
    void operator()(Args... args) const { list_.Call(args...); }
    size_t count() const { return list_.Count(); }
    bool empty() const { return list_.Count() == 0; }
    void Clear() { list_.Clear(); }

private:
    CallbackList<Args...> list_;
};

}  // namespace eng
