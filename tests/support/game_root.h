#pragma once
#include "support/game_dir.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace vesk::test {

// A working folder for the game whose data are links to the built content, so
// that a test can take a file away or put another in its place without
// touching the built folder.
class LinkedGameRoot {
public:
    explicit LinkedGameRoot(const std::string& name) : folder_(name) {
        namespace fs = std::filesystem;
        const fs::path built(VESK_GAME_DIR);
        fs::create_directories(path() / "vesk");
        for (const auto& entry : fs::directory_iterator(built / "vesk"))
            fs::create_symlink(entry.path(), path() / "vesk" / entry.path().filename());
        for (const char* folder : {"veskbgm", "skin"})
            if (fs::exists(built / folder)) fs::create_directory_symlink(built / folder, path() / folder);
    }

    const std::filesystem::path& path() const { return folder_.path(); }
    std::string root() const { return "--root " + path().string(); }

    // Puts bytes in place of a data file (a path under the root, e.g. "vesk/enemy.csv").
    void replace(const std::string& file, const std::string& bytes) const {
        std::filesystem::remove(path() / file);
        std::ofstream(path() / file, std::ios::binary) << bytes;
    }
    void remove(const std::string& file) const { std::filesystem::remove(path() / file); }

private:
    TempFolder folder_;
};

} // namespace vesk::test
