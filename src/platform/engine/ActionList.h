#pragma once
// The actions a widget or zone runs: those wired by the scene, then those
// added by code. RemoveAllListeners drops only the ones added by code.
#include <algorithm>
#include <vector>

#include "platform/engine/ActionEntry.h"
#include "platform/engine/CallbackList.h"

namespace eng {

template <class... Args>
class ActionListOf {
public:
    void AddPersistent(std::function<void(Args...)> fn) { list_.AddFn(std::move(fn), true); }
    uint64_t AddListener(std::function<void(Args...)> fn) { return list_.AddFn(std::move(fn), false); }
    template <class C>
    void AddListener(C* object, void (C::*method)(Args...)) { list_.AddMethod(object, method, false); }
    template <class C>
    void RemoveListener(const C* object, void (C::*method)(Args...)) { list_.RemoveMethod(object, method); }
    void RemoveListener(uint64_t id) { list_.RemoveId(id); }
    void RemoveAllListeners() { list_.RemoveWhere(false); }

    void Invoke(Args... args) const { list_.Call(args...); }
    size_t GetPersistentEventCount() const { return list_.Count(true); }
    size_t count() const { return list_.Count(); }

    // A scene-wired action made from data (see ActionData): the call, and the
    // entry it came from, kept so the list can be written out again.
    void AddPersistent(ActionEntry entry, std::function<void(Args...)> fn) {
        entries_.push_back(std::move(entry));
        AddPersistent(std::move(fn));
    }
    const std::vector<ActionEntry>& persistentEntries() const { return entries_; }

private:
    CallbackList<Args...> list_;
    std::vector<ActionEntry> entries_;
};

using ActionList = ActionListOf<>;

}  // namespace eng
