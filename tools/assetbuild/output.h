#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The game folder being built. Files are replaced only when their bytes change, so their times stay
// put and everything that depends on them stays built.
class OutputDir {
public:
    explicit OutputDir(std::filesystem::path root) : root_(std::move(root)) {}

    // relative uses '/' separators, e.g. "vesk/_map.tga".
    void write(const std::string& relative, const std::vector<std::uint8_t>& bytes);
    void makeFolder(const std::string& relative) const;

    const std::filesystem::path& root() const { return root_; }
    int written() const { return written_; }
    int unchanged() const { return unchanged_; }

private:
    std::filesystem::path root_;
    int written_ = 0;
    int unchanged_ = 0;
};
