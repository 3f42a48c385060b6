#pragma once
// The ordered list of callables behind Event and ActionList. A call works on
// the list as it stood when the call began; changing the list copies it, so
// calling allocates nothing.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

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
        e.fn = [object, method](Args... args) { (object->*method)(args...); };
        Append(std::move(e));
    }
    uint64_t AddFn(Fn fn, bool persistent) {
        Entry e;
        e.fn = std::move(fn);
        e.persistent = persistent;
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
            if (e.persistent != persistent) next->push_back(e);
        list_ = std::move(next);
    }
    void Clear() { list_.reset(); }
    size_t Count(bool persistentOnly = false) const {
        if (!list_) return 0;
        if (!persistentOnly) return list_->size();
        size_t n = 0;
        for (const auto& e : *list_) n += e.persistent;
        return n;
    }
    void Call(Args... args) const {
        std::shared_ptr<const std::vector<Entry>> snapshot = list_;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.fn(args...);
    }

private:
    using Key = std::array<unsigned char, 16>;
    struct Entry {
        const void* object = nullptr;
        Key key{};
        uint64_t id = 0;
        bool persistent = false;
        Fn fn;
    };

    template <class M>
    static Key KeyOf(M method) {
        static_assert(sizeof(M) <= sizeof(Key), "member pointer too large");
        Key k{};
        std::memcpy(k.data(), &method, sizeof(M));
        return k;
    }
    void Append(Entry e) {
        auto next = list_ ? std::make_shared<std::vector<Entry>>(*list_) : std::make_shared<std::vector<Entry>>();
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

    std::shared_ptr<const std::vector<Entry>> list_;
    uint64_t nextId_ = 0;
};

}  // namespace eng
