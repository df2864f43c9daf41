#pragma once
#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace vesk {

struct GameContext;

// A list of up to twelve options with a cursor, right-aligned near the top
// of the play area; choosing one hands its action code to the dispatcher.
class CChoice {
public:
    static constexpr int kMaxOptions = 12;
    static constexpr int kTextBytes = 65;

    virtual ~CChoice() = default;

    void open(int cancelIndex, const int* codes, const char* const* texts, int count);
    // Opens a list of (text, action code) pairs.
    void offer(int cancelIndex, std::initializer_list<std::pair<const char*, int>> options);
    void update(GameContext& ctx);
    void draw(GameContext& ctx);

    int cursor = 0;
    int cancelIndex = -1;
    int count = 0;
    std::array<std::array<char, kTextBytes>, kMaxOptions> texts{};
    std::array<int, kMaxOptions> codes{};
    bool active = false;
    float x = 0, y = 0, width = 0, height = 0;
};

} // namespace vesk
