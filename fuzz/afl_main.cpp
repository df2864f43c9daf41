// The fuzzing driver: AFL++ hands the inputs over shared memory and the
// process runs thousands of them (persistent mode). Without AFL++ it runs the
// one input on standard input.
#include "fuzz_target.h"

#include <unistd.h>

#include <cstdio>
#include <vector>

#ifndef __AFL_FUZZ_TESTCASE_LEN
// Built by plain GCC (fuzz/afl_coverage.cpp gives AFL++ its coverage): what
// afl-cc would otherwise declare, linked against AFL++'s own runtime.
extern "C" {
int __afl_sharedmem_fuzzing = 1;
extern unsigned char* __afl_fuzz_ptr;
extern unsigned int* __afl_fuzz_len;
int __afl_persistent_loop(unsigned int);
void __afl_manual_init();
}
// afl-fuzz looks for these marks to use persistent mode and the deferred start.
__attribute__((used)) static volatile const char* const kAflMarks[] = {"##SIG_AFL_PERSISTENT##",
                                                                       "##SIG_AFL_DEFER_FORKSRV##"};
#define VESK_AFL_INIT() __afl_manual_init()
#define VESK_AFL_LOOP(n) __afl_persistent_loop(n)
#define VESK_AFL_BUFFER() __afl_fuzz_ptr
#define VESK_AFL_LENGTH() (*__afl_fuzz_len)
#else
__AFL_FUZZ_INIT();
#define VESK_AFL_INIT() __AFL_INIT()
#define VESK_AFL_LOOP(n) __AFL_LOOP(n)
#define VESK_AFL_BUFFER() __AFL_FUZZ_TESTCASE_BUF
#define VESK_AFL_LENGTH() __AFL_FUZZ_TESTCASE_LEN
#endif

int main(int argc, char** argv) {
    if (int code = vesk::fuzz::AnswerListing(argc, argv); code >= 0) return code;
    const vesk::fuzz::Target* target = argc == 2 ? vesk::fuzz::FindTarget(argv[1]) : nullptr;
    if (!target) {
        std::fprintf(stderr,
                     "usage: vesk-fuzz TARGET (under afl-fuzz, see scripts/fuzz.sh), --list, or --seeds TARGET\n");
        return 2;
    }
    VESK_AFL_INIT();
    std::vector<uint8_t> input;
    while (VESK_AFL_LOOP(10000)) {
        if (VESK_AFL_BUFFER()) {
            // A copy of exactly the input's size, so that reading past it is caught.
            const unsigned char* data = VESK_AFL_BUFFER();
            input.assign(data, data + VESK_AFL_LENGTH());
        } else {
            input.clear();
            unsigned char chunk[4096];
            for (ssize_t n; (n = read(0, chunk, sizeof chunk)) > 0;) input.insert(input.end(), chunk, chunk + n);
        }
        target->run(input);
    }
    return 0;
}
