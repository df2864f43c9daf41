/*
 * Builds the target table from targets.def and answers lookups, seed files and the drivers' shared
 * listing options from it. The same targets.def entries declare the harnesses in the header, so
 * the table and the declarations keep in step. Harnesses that read from a path get their input
 * written into one scratch folder a process, made on the first ScratchFile call and removed at
 * normal exit.
 */
#include "fuzz_target.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <glob.h>

namespace vesk::fuzz {

namespace {

// Each entry becomes {name as a string, harness, seed patterns}.
constexpr Target kTargets[] = {
#define VESK_FUZZ_TARGET(name, function, seeds) {#name, function, seeds},
#include "targets.def"
#undef VESK_FUZZ_TARGET
};

// Made on first use and removed when the process ends normally.
class ScratchFolder {
public:
    ScratchFolder() {
        // In memory where there is such a folder: the harnesses write a file for
        // every input, and a disk busy with builds stalls them.
        std::error_code error;
        // /dev/shm is used only when TMPDIR is unset and the folder exists; otherwise the standard
        // temporary folder, which follows TMPDIR.
        std::filesystem::path base =
            std::getenv("TMPDIR") == nullptr && std::filesystem::is_directory("/dev/shm", error)
                ? std::filesystem::path("/dev/shm")
                : std::filesystem::temp_directory_path();
        std::string pattern = (base / "vesk-fuzz-XXXXXX").string();
        // mkdtemp rewrites the trailing XXXXXX in place, which is why the pattern is passed as
        // writable data. No harness can run without the folder, so it aborts.
        if (!mkdtemp(pattern.data())) {
            std::perror("vesk-fuzz: scratch folder");
            std::abort();
        }
        path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ignored;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ignored);
    }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

std::span<const Target> Targets() { return kTargets; }

const Target* FindTarget(std::string_view name) {
    for (const Target& t : kTargets)
        if (t.name == name) return &t;
    return nullptr;
}

std::vector<std::string> SeedFiles(const Target& target, const std::string& gameDir, const std::string& sourceDir) {
    std::vector<std::string> found;
    std::string_view rest = target.seeds;
    while (!rest.empty()) {
        std::size_t blank = rest.find(' ');
        std::string_view pattern = rest.substr(0, blank);
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
        std::string root;
        if (pattern.starts_with("game:")) root = gameDir, pattern.remove_prefix(5);
        if (pattern.starts_with("source:")) root = sourceDir, pattern.remove_prefix(7);
        if (root.empty()) continue;
        std::string full = root + "/" + std::string(pattern);
        glob_t matches{};
        if (glob(full.c_str(), 0, nullptr, &matches) == 0)
            for (std::size_t i = 0; i < matches.gl_pathc; ++i) found.emplace_back(matches.gl_pathv[i]);
        globfree(&matches);
    }
    return found;
}

int AnswerListing(int argc, char** argv) {
    std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && args[0] == "--list") {
        for (const Target& t : kTargets) std::printf("%.*s\n", static_cast<int>(t.name.size()), t.name.data());
        return 0;
    }
    if (args.empty() || args[0] != "--seeds") return -1;
    const Target* target = args.size() >= 2 ? FindTarget(args[1]) : nullptr;
    if (!target) {
        std::fprintf(stderr, "--seeds: name a target (--list shows them)\n");
        return 2;
    }
    std::string game, source;
    // Options are read in pairs from the third argument on; unknown names and a trailing unpaired
    // argument are ignored.
    for (std::size_t i = 2; i + 1 < args.size(); i += 2) {
        if (args[i] == "--game") game = args[i + 1];
        if (args[i] == "--source") source = args[i + 1];
    }
    for (const std::string& s : SeedFiles(*target, game, source)) std::printf("%s\n", s.c_str());
    return 0;
}

void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "vesk-fuzz: broken promise: %s\n", what);
    std::abort();
}

std::string ScratchFile(std::string_view name, std::span<const uint8_t> input) {
    static ScratchFolder folder;
    std::filesystem::path file = folder.path() / name;
    // A new file each time: rewriting one in place makes ext4 flush it to the
    // disk on close, a thousand times slower.
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    out.close();
    // Checking after close catches a failed open as well as a short write.
    Require(out.good(), "the scratch file is written");
    return file.string();
}

} // namespace vesk::fuzz
