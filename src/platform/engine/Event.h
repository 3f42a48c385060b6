#pragma once
// A multicast event. Subscribers run in the order they were added; adding the
// same one twice runs it twice; Remove takes away one registration.
#include <algorithm>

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
