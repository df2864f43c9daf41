/*
 * Writes build results under a root folder and skips any file whose bytes on disk already match.
 * write compares through sameBytes first, then writes a sibling ".part" file and renames it over
 * the target, and counts each outcome in written_ or unchanged_. makeFolder only creates folders,
 * and throws BuildError when it cannot.
 */
#include "output.h"

#include "build_error.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace {

bool sameBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // A missing or unreadable target sets ec and counts as different. Comparing sizes first means
    // a file whose length differs is never read.
    if (std::filesystem::file_size(path, ec) != bytes.size() || ec) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return old == bytes;
}

} // namespace

void OutputDir::makeFolder(const std::string& relative) const {
    std::error_code ec;
    std::filesystem::create_directories(root_ / relative, ec);
    if (ec) {
        throw BuildError("cannot create folder " + (root_ / relative).string() + ": " + ec.message());
    }
}

void OutputDir::write(const std::string& relative, const std::vector<std::uint8_t>& bytes) {
    const std::filesystem::path path = root_ / relative;
    // A match leaves the file and its time untouched.
    if (sameBytes(path, bytes)) {
        ++unchanged_;
        return;
    }
    std::error_code ec;
    // Parent folders are made as needed. If that fails, opening the .part file fails below and a
    // BuildError is thrown.
    std::filesystem::create_directories(path.parent_path(), ec);
    // Written beside the target and renamed over it, so an interrupted build never leaves half a file.
    const std::filesystem::path temporary = path.string() + ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            throw BuildError("cannot write " + temporary.string());
        }
    }
    // The rename replaces an existing target. On failure the .part file is left beside it.
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        throw BuildError("cannot replace " + path.string() + ": " + ec.message());
    }
    ++written_;
}
