#pragma once
// The ordered list of callables behind Event and ActionList. A call works on
// the list as it stood when the call began; changing the list copies it, so
// calling allocates nothing.
//
// A subscriber that is a scene object (a component, usually) is watched: from
// the moment the frame's destruction takes it, no call reaches it, not even
// from a call already under way, and its entries are dropped after the call.
// A call to a component runs inside its CreatorScope, so objects it creates
// belong to its scene.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/engine/CreatorScope.h"
#include "platform/engine/Object.h"

namespace eng {

template <class... Args>
class CallbackList {
public:
    using Fn = std::function<void(Args...)>;

    template <class C, class M>
    void AddMethod(C* object, M method, bool persistent) {
        Entry e;
        e.object = object;
        e.key = KeyOf(method);
        e.persistent = persistent;
        if constexpr (std::is_base_of_v<Object, C>) e.watch = LifeWatch(object);
        if constexpr (std::is_base_of_v<Component, C>) e.creator = object;
        e.fn = [object, method](Args... args) { (object->*method)(args...); };
        Append(std::move(e));
    }
    // `owner`, when given, is watched like a method's object: once it is
    // destroyed the callable is no longer called and is dropped. `creator`
    // (usually the owner itself) is the component whose scene gets what the
    // callable makes; it counts only with an owner, which keeps it from dangling.
    uint64_t AddFn(Fn fn, bool persistent, const Object* owner = nullptr, const Component* creator = nullptr) {
        Entry e;
        e.fn = std::move(fn);
        e.persistent = persistent;
        e.watch = LifeWatch(owner);
        e.creator = owner ? creator : nullptr;
        e.id = ++nextId_;
        uint64_t id = e.id;
        Append(std::move(e));
        return id;
    }
    template <class C, class M>
    void RemoveMethod(const C* object, M method) {
        if (!list_) return;
        auto key = KeyOf(method);
        auto it = std::find_if(list_->begin(), list_->end(),
                               [&](const Entry& e) { return e.object == object && e.key == key && !e.persistent; });
        if (it != list_->end()) Erase(static_cast<size_t>(it - list_->begin()));
    }
    void RemoveId(uint64_t id) {
        if (!list_ || id == 0) return;
        for (size_t i = 0; i < list_->size(); ++i)
            if ((*list_)[i].id == id) return Erase(i);
    }
    void RemoveWhere(bool persistent) {
        if (!list_) return;
        auto next = std::make_shared<std::vector<Entry>>();
        for (const auto& e : *list_)
            if (e.persistent != persistent && e.watch.callable()) next->push_back(e);
        list_ = std::move(next);
    }
    void Clear() { list_.reset(); }
    // Entries whose subscriber is gone are not counted, whether dropped yet or not.
    size_t Count(bool persistentOnly = false) const {
        if (!list_) return 0;
        size_t n = 0;
        for (const auto& e : *list_) n += e.watch.callable() && (e.persistent || !persistentOnly);
        return n;
    }
    void Call(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> snapshot = list_;
        if (!snapshot) return;
        bool sawEnded = false;
        for (const Entry& e : *snapshot) {
            // Checked at the moment of the call: an earlier subscriber may have ended this one.
            if (!e.watch.callable()) {
                sawEnded = true;
                continue;
            }
            if (e.creator) {
                CreatorScope scope(e.creator);
                e.fn(args...);
            } else {
                e.fn(args...);
            }
        }
        if (sawEnded) DropEnded();
    }

private:
    using Key = std::array<unsigned char, 16>;
    struct Entry {
        const void* object = nullptr;
        Key key{};
        uint64_t id = 0;
        bool persistent = false;
        LifeWatch watch;
        const Component* creator = nullptr;
        Fn fn;
    };

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer too large");
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    // Copies the current list, leaving out entries whose subscriber ended.
    std::shared_ptr<std::vector<Entry>> LiveCopy() const {
        auto next = std::make_shared<std::vector<Entry>>();
        if (!list_) return next;
        next->reserve(list_->size() + 1);
        for (const auto& e : *list_)
            if (e.watch.callable()) next->push_back(e);
        return next;
    }
    void Append(Entry e) {
        auto next = LiveCopy();
        if (e.persistent) {
            // Scene-wired actions run before those added by code.
            auto pos = std::find_if(next->begin(), next->end(), [](const Entry& x) { return !x.persistent; });
            next->insert(pos, std::move(e));
        } else {
            next->push_back(std::move(e));
        }
        list_ = std::move(next);
    }
    void Erase(size_t index) {
        auto next = std::make_shared<std::vector<Entry>>(*list_);
        next->erase(next->begin() + static_cast<std::ptrdiff_t>(index));
        list_ = std::move(next);
    }
    // After a call that met ended subscribers (only then: a warm call allocates nothing).
    void DropEnded() const { list_ = LiveCopy(); }

    mutable std::shared_ptr<const std::vector<Entry>> list_;
    uint64_t nextId_ = 0;
};

}  // namespace eng
