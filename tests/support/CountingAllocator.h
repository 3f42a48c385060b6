#pragma once
// Counts every operator new of the program, for the checks that warm frames
// allocate nothing. Include it in exactly one source file of a test or
// benchmark program: it replaces the global allocator of that program.
#include <atomic>
#include <cstdlib>
#include <new>

static std::atomic<long> g_allocations{0};

// The replacement pairs malloc with free; GCC cannot see that and warns.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop
