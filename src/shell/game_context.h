#pragma once
// The context names the subsystems it owns without including them: a file
// includes the headers of the subsystems it uses. Only the small records held
// by value come in here.
#include "actors/companion_record.h"
#include "data/monster_table.h"
#include "items/abilities.h"
#include "persist/run_record.h"
#include "platform/graphics.h"
#include "platform/random.h"
#include "shell/object_storage.h"
#include "shell/online_settings.h"
#include "turn/action_queue.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace vesk {

class Platform;
class CAnimation;
class CBackground;
class CBGM;
class CChara;
class CCharaPlayer;
class CChoice;
class CDungeon;
class CEnding;
class CEvent;
class CGumonji;
class CInformation;
class CInput;
class CItem;
class CMap;
class CMessage;
class NetClient;
class CPosting;
class CRanking;
class CSelectDungeon;
class CSound;
class CStatus;
class CTextEntry;
class CTitle;
class CTransition;
class CTrap;
class CTurn;
class CWeather;
class CWindow;
class CXMenu;

// Room for the largest dungeon and player classes (each class checks that it fits).
constexpr std::size_t kDungeonStorageSize = 32768;
constexpr std::size_t kPlayerStorageSize = 2048;

enum GameMode : int {
    MODE_TITLE = 0,
    MODE_FIELD = 1,
    MODE_ITEMMENU = 2,
    MODE_STATUS = 3,
    MODE_SELECTDUNGEON = 4,
    MODE_ITEMNAME = 5,
    MODE_TEXTENTRY = 6,
    MODE_FORTUNENUMBER = 7,
    MODE_ENCYCLOPEDIA = 8,
    MODE_LEADERBOARD = 9,
    MODE_ENDING = 10,
};

constexpr int kNpcSlots = 32;
constexpr int kStoryFlags = 256;
constexpr std::size_t kReplayBufferBytes = 2'560'000;

// The input record of a run: two bytes of button bits per frame, and what the
// run began with.
struct ReplayState {
    bool playing = false;
    std::vector<uint8_t> buffer;
    int position = -1; // next frame's bytes; -1 when nothing is recorded or played
    int recordSize = 0;
    int character = 0; // characterIndex when the run began
    int seed = 0;      // the seed the run began with
    int table = -1;    // the ranking table of the run's dungeon; -1 for none
};

// The one record that owns every subsystem and holds the game's global state.
// Subsystems are made by the start-up in a fixed order and destroyed in the
// same order at shutdown.
struct GameContext {
    GameContext();
    GameContext(const GameContext&) = delete;
    GameContext& operator=(const GameContext&) = delete;
    ~GameContext();

    // Destroys the subsystems in the order they were created.
    void destroySubsystems();

    std::unique_ptr<CTitle> title;
    std::unique_ptr<CSound> sound;
    std::unique_ptr<CBGM> bgm;
    std::unique_ptr<CBackground> background;
    std::unique_ptr<CTransition> transition;
    std::unique_ptr<CGumonji> encyclopedia;
    std::unique_ptr<CEvent> event;
    std::unique_ptr<CChoice> choice;
    std::unique_ptr<CWindow> window;
    std::unique_ptr<CTurn> turn;
    std::unique_ptr<CMessage> message;
    std::unique_ptr<CXMenu> itemMenu;
    std::unique_ptr<CSelectDungeon> selectDungeon;
    // The way to the ranking host and the posting service; none in tests and
    // before start-up makes it: every online exchange then fails with its message.
    std::unique_ptr<NetClient> net;
    // Status posts; made at start-up only when posting is on (none in tests unless one puts it there).
    std::unique_ptr<CPosting> posting;
    std::unique_ptr<CInput> input;
    ObjectStorage<CDungeon, kDungeonStorageSize> dungeon;
    std::unique_ptr<CMap> map;
    std::unique_ptr<CItem> items;
    std::unique_ptr<CTrap> traps;
    ObjectStorage<CCharaPlayer, kPlayerStorageSize> player;
    std::array<std::unique_ptr<CChara>, kNpcSlots> npcs;
    std::array<CompanionRecord, 3> carriedCompanions{}; // allies carried out of a finished dungeon
    std::unique_ptr<CAnimation> effect;
    ActionQueue actionQueue;
    std::unique_ptr<CInformation> information;
    std::unique_ptr<CEnding> ending;
    std::unique_ptr<CWeather> weather;
    std::unique_ptr<CRanking> ranking;
    std::unique_ptr<CStatus> status;
    std::unique_ptr<CTextEntry> textEntry; // the open entry of the modes in which the player types

    // Raised whenever the player, the dungeon or the floor is replaced; code that
    // may have caused a replacement compares it and returns at once (WorldWatch).
    uint32_t worldGeneration = 0;

    int characterIndex = 16;
    std::array<int, kStoryFlags> storyFlags{};
    int playSeconds = 0;
    int totalAttacks = 0;
    int adventures = 0;
    int deaths = 0;
    int totalTurns = 0;
    uint8_t hudOption = 0;
    uint8_t attributeMarks = 0;
    uint8_t phaseMovesOnly = 0;

    uint8_t postingEnabled = 1, postUseOAuth = 1;
    char postVerifier[17] = {}, postUser[33] = {}, postPassword[33] = {}; // each with room for its zero
    uint8_t postOnDefeat = 1, postOnReturn = 1, postOnStart = 1, postOnExit = 1;

    int mode = MODE_TITLE;
    Font fontSmall, fontMain, fontLarge;
    std::array<int, 4> padDirections{1, 2, 4, 8};
    std::array<int, 16> padButtons{7, 6, 4, 5, 8, 9};
    int framesLastSecond = 0;
    int frameCounter = 0;
    uint8_t quitRequested = 0;
    int screenMode = 2;
    int bgmVolume = 100, seVolume = 30;
    int runSeed = 0;
    ReplayState replay;
    RunRecord run;
    char irId[9] = {}, irPassword[9] = {};
    OnlineSettings online; // "online.cfg"

    MonsterTable monsters;
    SkillTable skills;
    std::array<int, 256> abilityCollected{}; // set once an ability first goes into a slot
    std::array<uint8_t, 160> monsterMet{};   // set once a monster of the species row has been seen

    // What the game runs on: the one random generator, the equipment's
    // ability counts, and the platform's graphics (also when headless).
    Random rng;
    AbilityCounts abilityCounts{};
    Platform* platform = nullptr;
    Graphics* gfx = nullptr;
};

// Notices whether the player, the dungeon or the floor was replaced since it
// was made: after a call that may do that, the caller returns at once and
// reads everything again through the context.
class WorldWatch {
public:
    explicit WorldWatch(const GameContext& ctx) : ctx_(ctx), generation_(ctx.worldGeneration) {}
    bool replaced() const { return ctx_.worldGeneration != generation_; }

private:
    const GameContext& ctx_;
    uint32_t generation_;
};

} // namespace vesk
