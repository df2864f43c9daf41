#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vesk::fuzz {

// One harness: feeds one input to one of the game's loaders and checks what
// came out. Bad input must give a clear outcome; a harness aborts only when
// the loader broke a promise of its own.
using Harness = void (*)(std::span<const uint8_t> input);

struct Target {
    std::string_view name;
    Harness run;
    std::string_view seeds; // see targets.def
};

#define VESK_FUZZ_TARGET(name, function, seeds) void function(std::span<const uint8_t> input);
#include "targets.def"
#undef VESK_FUZZ_TARGET

std::span<const Target> Targets();
const Target* FindTarget(std::string_view name);

// The files a target's seed patterns name, under the built working folder
// ("game:") and the source tree ("source:"); a pattern whose root is empty is skipped.
std::vector<std::string> SeedFiles(const Target& target, const std::string& gameDir, const std::string& sourceDir);

// The drivers' shared options: "--list" prints every target's name, "--seeds
// TARGET --game DIR --source DIR" the seed files of one. Answers the exit code
// when the arguments were one of these, -1 otherwise.
int AnswerListing(int argc, char** argv);

// Aborts with the message when a loader's promise does not hold.
void Require(bool holds, const char* what);

// Writes the input as a file of this name in a folder of the process's own
// and answers its path, for the loaders that read from a path.
std::string ScratchFile(std::string_view name, std::span<const uint8_t> input);

} // namespace vesk::fuzz
