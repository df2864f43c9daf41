#pragma once
#include "store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vesk::server {

// What an author gives with a dungeon; a text left out comes from the file's own header.
struct PublishRequest {
    std::vector<uint8_t> file;
    std::optional<std::string> title, author, comment;
};

struct PublishOutcome {
    long long number = -1; // the list's entry number, -1 when refused
    std::string problem;   // why it was refused
};

// Checks the file with the game's own checker and its texts against the list's
// form, then lists it.
PublishOutcome PublishDungeon(Store& store, const PublishRequest& request);

} // namespace vesk::server
