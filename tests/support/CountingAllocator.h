#pragma once
// Counts every operator new of the program, for the checks that warm frames
// allocate nothing. Include it in exactly one source file of a test or
// benchmark program: it replaces the global allocator of that program.
//
// Every form is replaced (plain, array, nothrow, aligned, and each matching
// delete), all on malloc and free: a library that allocates with one form and
// frees with another (std::stable_sort's nothrow buffer, an over-aligned type)
// must meet the same heap, or AddressSanitizer rightly reports a mismatch.
#include <atomic>
#include <cstdlib>
#include <new>

static std::atomic<long> g_allocations{0};

namespace counting_allocator {

inline void* Allocate(std::size_t n) noexcept {
    ++g_allocations;
    return std::malloc(n ? n : 1);
}

inline void* AllocateAligned(std::size_t n, std::align_val_t align) noexcept {
    ++g_allocations;
    const std::size_t a = static_cast<std::size_t>(align) < sizeof(void*) ? sizeof(void*) : static_cast<std::size_t>(align);
    void* p = nullptr;
    return posix_memalign(&p, a, n ? n : 1) == 0 ? p : nullptr;
}

}  // namespace counting_allocator

// The replacement pairs malloc with free; GCC cannot see that and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    if (void* p = counting_allocator::Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return counting_allocator::Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return counting_allocator::Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = counting_allocator::AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) { return operator new(n, a); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return counting_allocator::AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return counting_allocator::AllocateAligned(n, a);
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
#pragma GCC diagnostic pop
