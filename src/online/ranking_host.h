#pragma once
#include <string>
#include <string_view>

namespace vesk {

// Where the ranking host lives. It serves the ranking, the list of published
// dungeons and their files; the addresses the game asks for are always built
// from this and a fixed path, never from what a server sent.
struct RankingHost {
    std::string scheme = "https";
    std::string host = "ranking.vesk.example";

    std::string url(std::string_view path) const { return scheme + "://" + host + std::string(path); }
};

} // namespace vesk
