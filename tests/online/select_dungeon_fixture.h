#pragma once
// The real game standing in a room, in a working folder of its own whose
// "custum" folder the test fills, with a fake ranking host where one is needed.
#include "online/dun_bytes.h"
#include "platform/net.h"
#include "support/field_game.h"
#include "support/game_dir.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace vesk::test {

// Answers from a table of addresses; holds to the asked limit as the real client does.
class DungeonListNet : public NetClient {
public:
    std::map<std::string, std::string> pages;
    std::vector<std::string> asked;
    std::size_t lastLimit = 0;

    NetAnswer get(const std::string& url, const NetLimits& limits) override {
        asked.push_back(url);
        lastLimit = limits.maxBytes;
        NetAnswer a;
        auto page = pages.find(url);
        if (page == pages.end()) return a.status = 404, a.error = "not found", a;
        if (page->second.size() > limits.maxBytes) return a.error = "answer too long", a;
        a.ok = true;
        a.status = 200;
        a.body = page->second;
        return a;
    }
    NetAnswer post(const std::string&, const std::vector<std::string>&, const std::string&, const NetLimits&) override {
        return {};
    }
    NetAnswer ftpPut(const std::string&, const std::string&, const std::string&, const std::vector<uint8_t>&,
                     const NetLimits&) override {
        return {};
    }
};

// The game's data folders are linked into a fresh folder, so that each test
// sees only the dungeon files it wrote.
class GameFolder {
public:
    explicit GameFolder(const std::string& name) : dir_(name), here_(link(dir_.path())) {}
    std::filesystem::path custum() const { return dir_.path() / "custum"; }

private:
    static const std::filesystem::path& link(const std::filesystem::path& to) {
        for (const auto& entry : std::filesystem::directory_iterator(VESK_GAME_DIR))
            if (entry.path().filename() != "custum")
                std::filesystem::create_symlink(entry.path(), to / entry.path().filename());
        std::filesystem::create_directories(to / "custum");
        return to;
    }
    TempFolder dir_;
    ScopedCurrentPath here_;
};

class SelectDungeonTest : public ::testing::Test {
protected:
    FieldGame g{5 /* the heroine */, kSmallRoom, 1, FieldGame::Pixels::Skipped};
    GameFolder folder{::testing::UnitTest::GetInstance()->current_test_info()->name()};

    void putFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        WriteBytes(folder.custum() / name, bytes);
    }
    DungeonListNet& useFakeNet() {
        auto net = std::make_unique<DungeonListNet>();
        DungeonListNet& fake = *net;
        g.ctx().net = std::move(net);
        g.ctx().online.rankingHost = "rank.test";
        return fake;
    }
};

} // namespace vesk::test
