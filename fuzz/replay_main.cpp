// Feeds every file of a target's seeds, corpus and crash repros to its harness
// once, with no mutation: the test command's check that the loaders still take
// them all, so that a fixed fault stays fixed. Built by the ordinary compiler.
#include "fuzz_target.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace vesk::fuzz;

namespace {

// A folder stands for the files in it (names starting with '.' left out), in name order.
std::vector<std::string> inputFiles(const std::string& path) {
    std::vector<std::string> files;
    std::error_code error;
    if (!fs::is_directory(path, error)) {
        if (fs::exists(path, error)) files.push_back(path);
        return files;
    }
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(path, error))
        if (e.is_regular_file() && !e.path().filename().string().starts_with(".")) files.push_back(e.path().string());
    std::sort(files.begin(), files.end());
    return files;
}

} // namespace

int main(int argc, char** argv) {
    if (int code = AnswerListing(argc, argv); code >= 0) return code;
    const Target* target = argc >= 2 ? FindTarget(argv[1]) : nullptr;
    if (!target) {
        std::fprintf(stderr, "usage: vesk-fuzz-replay --list\n"
                             "       vesk-fuzz-replay --seeds TARGET [--game DIR] [--source DIR]\n"
                             "       vesk-fuzz-replay TARGET [--game DIR] [--source DIR] [FILE or FOLDER]...\n");
        return 2;
    }
    std::string game, source;
    std::vector<std::string> inputs;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if ((arg == "--game" || arg == "--source") && i + 1 < argc) {
            (arg == "--game" ? game : source) = argv[++i];
        } else {
            std::vector<std::string> more = inputFiles(arg);
            inputs.insert(inputs.end(), more.begin(), more.end());
        }
    }
    std::vector<std::string> seeds = SeedFiles(*target, game, source);
    inputs.insert(inputs.begin(), seeds.begin(), seeds.end());
    if (inputs.empty()) {
        std::fprintf(stderr, "vesk-fuzz-replay: %s: no inputs\n", argv[1]);
        return 1;
    }
    for (const std::string& file : inputs) {
        // Named before it runs, so that a crash shows which input it was.
        std::printf("%s: %s\n", argv[1], file.c_str());
        std::fflush(stdout);
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        target->run(bytes);
    }
    std::printf("%s: %zu inputs, no fault\n", argv[1], inputs.size());
    return 0;
}
