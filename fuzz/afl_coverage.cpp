// AFL++'s coverage from GCC's own instrumentation: GCC calls this at the start
// of every basic block (-fsanitize-coverage=trace-pc), and it counts the edge
// between the previous block and this one in AFL++'s map, as AFL++'s own
// instrumentation does. Used when AFL++'s GCC plugin cannot load into the
// installed GCC; it must itself stay uninstrumented.
#include <cstdint>

extern "C" uint8_t* __afl_area_ptr;

namespace {
constexpr uintptr_t kMapMask = (1u << 16) - 1; // AFL++'s default map of 64 KiB
thread_local uintptr_t previousBlock = 0;
} // namespace

extern "C" __attribute__((no_sanitize_coverage, no_sanitize_address, no_sanitize_undefined)) void
__sanitizer_cov_trace_pc() {
    auto pc = reinterpret_cast<uintptr_t>(__builtin_return_address(0));
    uintptr_t block = (pc ^ (pc >> 16)) & kMapMask;
    ++__afl_area_ptr[block ^ previousBlock];
    previousBlock = block >> 1;
}
