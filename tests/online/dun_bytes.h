/*
 * Builds custom dungeon file images byte by byte for tests, both sound and damaged, and writes or
 * reads raw binary files. DunBytes fills a zeroed 258-byte header and then appends one record for
 * each DunFloor. Tests damage a file by dropping a list's end marker or by giving a floor count
 * that differs from the number of floors.
 */
#pragma once
// The bytes of custom dungeon files, sound or damaged, written out by hand.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace vesk::test {

struct DunFloor {
    int8_t tileSet = 1;
    uint8_t flags = 0;
    std::vector<int8_t> spawns{0}, items{100};
    // Clearing either flag leaves out that list's 0xFF end pair, which gives a damaged floor
    // record.
    bool spawnEnd = true, itemEnd = true;
};

// A header of 258 bytes: magic, title, author, comment, floor count, flags; then the floor records.
inline std::vector<uint8_t> DunBytes(int floorCount, const std::vector<DunFloor>& floors, uint8_t flags = 0x94,
                                     const char* title = "試しの洞窟", const char* magic = "qel02cds") {
    std::vector<uint8_t> b(258, 0);
    std::memcpy(b.data(), magic, 8);
    std::memcpy(b.data() + 8, title, std::min<std::size_t>(std::strlen(title), 16));
    std::memcpy(b.data() + 24, "作者", std::strlen("作者"));
    std::memcpy(b.data() + 40, "一行目\n二行目", std::strlen("一行目\n二行目"));
    // The count is written as given, whatever the size of floors.
    b[200] = static_cast<uint8_t>(floorCount);
    b[201] = flags;
    for (const DunFloor& f : floors) {
        // Each floor record opens with the tile set, the flags and two zero bytes.
        b.insert(b.end(), {static_cast<uint8_t>(f.tileSet), f.flags, 0, 0});
        for (int8_t id : f.spawns) b.push_back(static_cast<uint8_t>(id));
        if (f.spawnEnd) b.insert(b.end(), {0xFF, 0x02});
        for (int8_t id : f.items) b.push_back(static_cast<uint8_t>(id));
        if (f.itemEnd) b.insert(b.end(), {0xFF, 0x00});
    }
    return b;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // If the file cannot be opened, the result is an empty vector.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

} // namespace vesk::test
