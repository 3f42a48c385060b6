#pragma once
// The one entry point every fuzzer defines, as libFuzzer calls it. Built with
// clang and libFuzzer (`make fuzz`) it is driven by libFuzzer; in the normal
// build, SeedDriver.cpp runs it over the seed corpus as a bounded test.
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
