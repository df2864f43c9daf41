/*
 * Checks, before a run, that a requested output file could be created, and prints the one-line
 * error when it cannot. The checks go from the game path's host form to its folder and then to
 * that folder's permissions.
 */
#include "shell/output_paths.h"

#include "platform/files.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace vesk {

std::optional<std::string> unwritableOutput(const std::string& gamePath) {
    namespace fs = std::filesystem;
    fs::path path = files::hostPath(gamePath);
    if (!path.has_filename()) return "no file name";
    // A bare name such as "shot.png" is checked against the working folder.
    fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return "there is no folder " + folder.string();
    if (fs::is_directory(path, ec)) return "it is a folder";
    // The writer makes a new file in the folder and renames it.
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return folder.string() + ": " + std::strerror(errno);
    return std::nullopt;
}

void reportUnwritten(const std::string& gamePath, const std::string& why) {
    std::fprintf(stderr, "vesk: cannot write %s: %s\n", files::hostPath(gamePath).c_str(), why.c_str());
}

} // namespace vesk
