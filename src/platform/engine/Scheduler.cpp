/*
 * Runs coroutine routines and delayed calls on behalf of components. Starting a routine runs it at
 * once up to its first wait; the wait is stored in the routine's record, and a later RunDue or
 * RunEndOfFrame resumes it when it is due. Routines awaited inside one another share a single
 * record, which points at the innermost. Records and delayed calls sit in slots that are reused
 * through free lists. Running code may stop or cancel itself, so a running routine is only marked
 * and freed later, and a cancelled call gives its slot back at the end of RunInvokes.
 */
#include "platform/engine/Scheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/engine/CreatorScope.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace eng {

namespace {
// A repeating call catches up on missed periods after a long frame, but no
// more than this many times in one frame (a tiny rate would otherwise spin).
constexpr int kMaxRepeatsPerFrame = 1000;
}  // namespace

// --- Routine plumbing -------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::Final::await_suspend(std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    // An awaited routine hands control straight back to its parent, still within the same Resume
    // call. Without a parent this is the root, so the whole record is finished and Resume frees
    // it.
    if (p.continuation) {
        p.record->current = p.continuation;
        return p.continuation;
    }
    p.record->finished = true;
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string why = "an exception";
    try {
        // Rethrown only to learn its type here; nothing leaves this function, so the exception
        // does not escape through resume() into the scheduler.
        throw;
    } catch (const std::exception& e) {
        why += std::string(" (") + e.what() + ")";
    } catch (...) {
    }
    std::string routine = record && !record->name.empty() ? "routine " + record->name : "a routine";
    std::string on = record && record->owner ? " on " + record->owner->name() : "";
    Log(routine + on + " stopped by " + why + "; it does not run again");
    if (record) record->stopped = true;
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    // The child joins its parent's record, so the owner, name and id used to stop the parent cover
    // the child too. If A awaits B and B waits two seconds, current is B; when B ends it becomes A
    // again.
    RoutineRecord* r = parent.promise().record;
    h_.promise().record = r;
    h_.promise().continuation = parent;
    r->current = h_;
    return h_;
}

void RoutineWait::await_suspend(Routine::Handle h) {
    Engine::Get().scheduler().Suspend(*h.promise().record, h, *this);
}

// --- Routines ---------------------------------------------------------------

Scheduler::Scheduler() {
    invokes_.resize(kInitialInvokes);
    freeInvokes_.reserve(2 * kInitialInvokes);
    // Handed out from the front of the list first.
    for (uint32_t i = kInitialInvokes; i-- > 0;) freeInvokes_.push_back(i);
}

Scheduler::~Scheduler() {
    for (auto& r : records_)
        if (r && r->root) r->root.destroy();
}

RoutineId Scheduler::Start(Component* owner, std::string_view name, Routine routine) {
    // From here the handle is owned by this function and then by the record, so the refusal below
    // has to destroy it by hand.
    Routine::Handle h = routine.Release();
    if (!h) return 0;
    if (owner && !owner->gameObject().activeInHierarchy()) {
        Log("routine " + std::string(name) + " on " + owner->name() +
            " not started: the object is inactive, and routines run only on active objects");
        h.destroy();
        return 0;
    }
    uint32_t slot;
    if (!freeRecords_.empty()) {
        slot = freeRecords_.back();
        freeRecords_.pop_back();
    } else {
        slot = static_cast<uint32_t>(records_.size());
        // Each record is allocated on its own because promises and running code keep pointers to
        // it while the list grows.
        records_.push_back(std::make_unique<RoutineRecord>());
    }
    RoutineRecord& r = *records_[slot];
    // Clears the finished and stopped flags of the slot's previous routine, which Free leaves set.
    r = RoutineRecord{};
    r.root = h;
    r.current = h;
    r.owner = owner;
    r.name = name;
    r.slot = slot;
    r.id = nextId_++;
    // Zero means no routine, so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    h.promise().record = &r;
    if (owner) owner->mayHaveRoutines_ = true;
    // Copied first: a routine that ends before its first wait is freed inside Resume, which sets
    // r.id to 0.
    RoutineId id = r.id;
    Resume(r);
    return id;
}

void Scheduler::Resume(RoutineRecord& r) {
    r.running = true;
    r.kind = WaitKind::None;
    CreatorScope scope(r.owner);
    r.current.resume();
    r.running = false;
    // A stop requested while the routine ran takes effect here, once it has suspended and its
    // frame can be destroyed.
    if (r.finished || r.stopped) Free(r);
}

void Scheduler::Free(RoutineRecord& r) {
    // Destroying the root also destroys awaited routines held in its frame, so current needs no
    // destroy of its own.
    if (r.root) r.root.destroy();
    uint32_t slot = r.slot;
    r.root = {};
    r.current = {};
    r.owner = nullptr;
    r.id = 0;
    r.predicate = nullptr;
    freeRecords_.push_back(slot);
}

void Scheduler::Suspend(RoutineRecord& r, std::coroutine_handle<> h, RoutineWait& wait) {
    r.current = h;
    r.kind = wait.kind;
    r.suspendedInPhase = phase_;
    r.suspendedInFrame = Time::frameCount;
    switch (wait.kind) {
        // The deadline is absolute: Wait(1.5) at game time 10 is due in the first RunDue that sees
        // 11.5 or more.
        case WaitKind::GameTime: r.until = Time::timeAsDouble + wait.seconds; break;
        case WaitKind::Realtime: r.until = Time::realtimeAsDouble + wait.seconds; break;
        case WaitKind::Until: r.predicate = std::move(wait.predicate); break;
        default: break;
    }
}

void Scheduler::Stop(RoutineId id) {
    if (id == 0) return;
    for (auto& p : records_) {
        if (!p || p->id != id || !p->root) continue;
        // A coroutine may not be destroyed while it executes, so it is marked and Resume frees it.
        if (p->running)
            p->stopped = true;
        else
            Free(*p);
        return;
    }
}

void Scheduler::Stop(Component* owner, std::string_view name) {
    for (auto& p : records_) {
        if (!p->root || p->owner != owner || p->name != name) continue;
        if (p->running)
            p->stopped = true;
        else
            Free(*p);
    }
}

void Scheduler::StopAll(Component* owner) {
    if (owner) {
        // The flag may stay set after the last routine ends, but when clear there is nothing to
        // stop, which saves walking the list.
        if (!owner->mayHaveRoutines_) return;
        owner->mayHaveRoutines_ = false;
    }
    for (auto& p : records_) {
        if (!p->root || p->owner != owner) continue;
        if (p->running)
            p->stopped = true;
        else
            Free(*p);
    }
}

bool Scheduler::IsRunning(const Component* owner, std::string_view name) const {
    for (auto& p : records_)
        if (p->root && !p->stopped && p->owner == owner && p->name == name) return true;
    return false;
}

bool Scheduler::IsRunning(RoutineId id) const {
    if (id == 0) return false;
    for (auto& p : records_)
        if (p->root && !p->stopped && p->id == id) return true;
    return false;
}

bool Scheduler::Due(const RoutineRecord& r) const {
    switch (r.kind) {
        case WaitKind::GameTime: return Time::timeAsDouble >= r.until;
        case WaitKind::Realtime: return Time::realtimeAsDouble >= r.until;
        case WaitKind::Until: return r.predicate();
        // RunDue has already skipped whatever suspended in this frame.
        case WaitKind::NextFrame: return true;
        default: return false;
    }
}

void Scheduler::RunDue() {
    ++phase_;
    // Index loop: routines may start or stop others while we walk.
    for (size_t i = 0; i < records_.size(); ++i) {
        RoutineRecord& r = *records_[i];
        // Whatever suspended during this frame waits at least until the next one.
        if (!r.root || r.running || r.stopped || r.suspendedInFrame == Time::frameCount) continue;
        if (r.kind == WaitKind::EndOfFrame || r.kind == WaitKind::None) continue;
        if (Due(r)) Resume(r);
    }
    RunInvokes();
}

void Scheduler::RunEndOfFrame() {
    ++phase_;
    for (size_t i = 0; i < records_.size(); ++i) {
        RoutineRecord& r = *records_[i];
        // Compares phases, not frames: a routine that reached EndOfFrame during this frame's
        // RunDue resumes now, while one that awaits it again during this walk is left for the
        // next.
        if (!r.root || r.running || r.stopped || r.suspendedInPhase == phase_) continue;
        if (r.kind == WaitKind::EndOfFrame) Resume(r);
    }
}

// --- Delayed calls ----------------------------------------------------------

void Scheduler::Invoke(Component* owner, std::string_view name, double delay, double rate,
                       std::function<void()> fn) {
    uint32_t slot;
    if (!freeInvokes_.empty()) {
        slot = freeInvokes_.back();
        freeInvokes_.pop_back();
    } else {
        slot = static_cast<uint32_t>(invokes_.size());
        invokes_.emplace_back();
        // Every slot may come free in one frame: room for all of them, so
        // RunInvokes never grows the free list.
        if (freeInvokes_.capacity() < invokes_.size()) freeInvokes_.reserve(2 * invokes_.size());
    }
    InvokeRecord& r = invokes_[slot];
    if (owner) owner->mayHaveInvokes_ = true;
    r.owner = owner;
    r.name = name;
    // A negative delay counts as zero.
    r.at = Time::timeAsDouble + std::max(0.0, delay);
    r.rate = rate;
    r.fn = std::move(fn);
    r.live = true;
}

void Scheduler::RunInvokes() {
    const double now = Time::timeAsDouble;
    for (size_t i = 0; i < invokes_.size(); ++i) {
        if (!invokes_[i].live || invokes_[i].at > now) continue;
        if (invokes_[i].rate <= 0.0) {
            // Move the call out first: it may schedule more calls and grow the list.
            std::function<void()> fn = std::move(invokes_[i].fn);
            CreatorScope scope(invokes_[i].owner);
            invokes_[i].live = false;
            invokes_[i].fn = nullptr;
            // The slot is free before the call runs, so the first Invoke made inside fn takes this
            // same slot. The walk has passed it, and even a zero delay waits for the next
            // RunInvokes.
            freeInvokes_.push_back(static_cast<uint32_t>(i));
            fn();
            continue;
        }
        // Repeating: catch up on every period that passed, as time owes.
        CreatorScope scope(invokes_[i].owner);
        for (int caught = 0; caught < kMaxRepeatsPerFrame && invokes_[i].live && invokes_[i].at <= now; ++caught) {
            // Advances from the planned time, not from now, so the rhythm does not drift. With at
            // 1.0, rate 0.5 and now 2.2 it calls three times and leaves at at 2.5. Periods beyond
            // the cap stay owed to the next run.
            invokes_[i].at += invokes_[i].rate;
            invokes_[i].fn();  // cancelling only clears `live`, so the call stays intact
        }
    }
    for (size_t i = 0; i < invokes_.size(); ++i) {
        // Finds cancelled calls by the function they still hold; one-shot calls cleared theirs
        // above, so their slots are not listed twice.
        if (!invokes_[i].live && invokes_[i].fn) {
            invokes_[i].fn = nullptr;
            freeInvokes_.push_back(static_cast<uint32_t>(i));
        }
    }
}

void Scheduler::CancelInvoke(const Component* owner, std::string_view name) {
    for (auto& r : invokes_)
        if (r.live && r.owner == owner && r.name == name) {
            // The slot stays off the free list until RunInvokes sweeps it, so a new Invoke cannot
            // take it while its call may still be executing.
            r.live = false;
            r.owner = nullptr;
        }
}

void Scheduler::CancelAllInvokes(const Component* owner) {
    if (owner) {
        if (!owner->mayHaveInvokes_) return;
        owner->mayHaveInvokes_ = false;
    }
    for (auto& r : invokes_)
        if (r.live && r.owner == owner) {
            r.live = false;
            r.owner = nullptr;
        }
}

bool Scheduler::IsInvoking(const Component* owner, std::string_view name) const {
    for (auto& r : invokes_)
        if (r.live && r.owner == owner && r.name == name) return true;
    return false;
}

bool Scheduler::IsInvoking(const Component* owner) const {
    for (auto& r : invokes_)
        if (r.live && r.owner == owner) return true;
    return false;
}

}  // namespace eng
