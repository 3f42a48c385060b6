#pragma once
// Runs routines and delayed calls for the engine: what is due resumes after
// Update (or at the end of the frame, for EndOfFrame waits).
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Routine.h"

namespace eng {

class Component;

struct RoutineRecord {
    Routine::Handle root;
    std::coroutine_handle<> current;
    Component* owner = nullptr;
    std::string name;
    RoutineId id = 0;
    uint32_t slot = 0;
    WaitKind kind = WaitKind::None;
    double until = 0.0;
    std::function<bool()> predicate;
    uint64_t suspendedInPhase = 0;
    int suspendedInFrame = -1;
    bool running = false;
    bool stopped = false;
    bool finished = false;
};

class Scheduler {
public:
    // Timed calls a scene may have pending at once before the list must grow:
    // made up front, so a busy city (every traffic car timing its recycle)
    // reaches its most without allocating mid-drive.
    static constexpr uint32_t kInitialInvokes = 512;

    Scheduler();
    ~Scheduler();

    RoutineId Start(Component* owner, std::string_view name, Routine routine);
    void Stop(RoutineId id);
    void Stop(Component* owner, std::string_view name);
    void StopAll(Component* owner);
    bool IsRunning(const Component* owner, std::string_view name) const;
    bool IsRunning(RoutineId id) const;
    size_t routineCount() const { return records_.size() - freeRecords_.size(); }

    void Invoke(Component* owner, std::string_view name, double delay, double rate, std::function<void()> fn);
    void CancelInvoke(const Component* owner, std::string_view name);
    void CancelAllInvokes(const Component* owner);
    bool IsInvoking(const Component* owner, std::string_view name) const;
    bool IsInvoking(const Component* owner) const;

    // The two points of the frame where waiting work resumes.
    void RunDue();
    void RunEndOfFrame();

    // Called by RoutineWait when a routine suspends.
    void Suspend(RoutineRecord& r, std::coroutine_handle<> h, RoutineWait& wait);

private:
    struct InvokeRecord {
        Component* owner = nullptr;
        std::string name;
        double at = 0.0;
        double rate = -1.0;
        std::function<void()> fn;
        bool live = false;
    };

    void Resume(RoutineRecord& r);
    void Free(RoutineRecord& r);
    void RunInvokes();
    bool Due(const RoutineRecord& r) const;

    std::vector<std::unique_ptr<RoutineRecord>> records_;
    std::vector<uint32_t> freeRecords_;
    std::deque<InvokeRecord> invokes_;  // stable while a call schedules more
    std::vector<uint32_t> freeInvokes_;
    uint64_t phase_ = 1;
    RoutineId nextId_ = 1;
    bool endOfFramePhase_ = false;
};

}  // namespace eng
