/*
 * Records a dungeon run so it can be replayed and checked, and drives that replay. StartRunRecord
 * captures the starting state into ctx.run.start. RunCheckpoint is called once per floor and
 * stores a RunStateHash, or during playback compares it against the recording. FinishRunRecord
 * either hands a ReplayRecord to onFinished or, during playback, stores the final checksum.
 * BeginPlayback loads a record's start state back into the game and runs its entry, with
 * ctx.run.expected holding the recording to check against.
 */
#include "persist/run_record.h"

#include "actors/chara.h"
#include "actors/npc.h"
#include "actors/player.h"
#include "items/item_store.h"
#include "persist/continue_image.h"
#include "shell/game_context.h"
#include "shell/input.h"
#include "story/dispatcher.h"
#include "turn/turn.h"
#include "world/areas.h"
#include "world/dungeon.h"
#include "world/map.h"
#include "world/trap.h"

#include <algorithm>
#include <cstring>

namespace vesk {

namespace {

// Folds values into a 64-bit FNV-1a hash, starting from the standard FNV offset basis, so the
// result depends on the order of the add calls.
class Hasher {
public:
    // Hashes the value's raw bytes in host byte order, so checksums only match between machines
    // with the same byte order and type sizes.
    template <class T> void add(const T& v) {
        static_assert(std::is_arithmetic_v<T>);
        uint8_t b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        hash_ = Fnv1a(b, hash_);
    }
    // Hashes the text's characters up to, but not including, the terminating zero.
    void add(const char* text) { hash_ = Fnv1a({reinterpret_cast<const uint8_t*>(text), std::strlen(text)}, hash_); }
    uint64_t value() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// Returns a SavedItem with present left unset for a free or missing instance, so an empty slot
// restores as -1.
SavedItem saveItem(const CItem& items, int instance) {
    SavedItem s;
    const ItemInstance* it = items.instance(instance);
    if (!it || !it->inUse) return s;
    s.present = 1;
    s.def = it->def;
    s.bonus = it->bonus;
    s.shopStock = it->shopStock;
    s.extraSlot = it->extraSlot;
    s.reserved = it->reserved;
    std::copy(std::begin(it->slotValues), std::end(it->slotValues), s.slotValues.begin());
    return s;
}

// Rebuilds a saved item as a new instance; the index it gets need not be the one it had when
// saved.
int restoreItem(CItem& items, const SavedItem& s) {
    if (!s.present) return -1;
    int index = items.createItem(s.def, 0, s.shopStock != 0, s.extraSlot != 0);
    ItemInstance* it = items.instance(index);
    if (!it) return -1;
    it->bonus = s.bonus;
    it->reserved = s.reserved;
    std::copy(s.slotValues.begin(), s.slotValues.end(), std::begin(it->slotValues));
    return index;
}

// The replay position advances two bytes per frame, so position 300 gives frame 150; a negative
// position is reported as kReplayMaxFrames.
uint32_t currentFrame(const GameContext& ctx) {
    int position = ctx.replay.position;
    return position < 0 ? static_cast<uint32_t>(kReplayMaxFrames) : static_cast<uint32_t>(position / 2);
}

} // namespace

// Each part is added in a fixed order, so recording and playback must hash the same state in the
// same sequence for checkpoints to match.
uint64_t RunStateHash(const GameContext& ctx) {
    Hasher h;
    for (uint32_t v : ctx.rng.state()) h.add(v);
    h.add(ctx.rng.index());
    const CCharaPlayer& p = *ctx.player;
    for (int v : {static_cast<int>(p.x), static_cast<int>(p.y), p.facing, p.hp, p.maxHp, p.level, p.exp, p.fullness,
                  p.maxFullness, p.spirit, p.money, p.condition, p.conditionTurns, p.weaponSlot, p.shieldSlot})
        h.add(v);
    // An empty slot adds -1 and 0, so a gap still changes the hash and a moved item is detected.
    for (int item : p.inventory) {
        const ItemInstance* it = ctx.items->instance(item);
        h.add(it ? it->def : -1);
        h.add(it ? static_cast<int>(it->bonus) : 0);
    }
    if (ctx.dungeon) {
        const CDungeon& d = *ctx.dungeon;
        for (int v : {d.floorIndex, d.floorNumber, d.element, d.season, d.light, d.score, d.shopBox.x1, d.houseBox.x1})
            h.add(v);
        h.add(d.dungeonName);
    }
    if (ctx.turn) {
        h.add(ctx.turn->turnCount);
        h.add(ctx.turn->phase);
    }
    // Tiles go column by column, x in the outer loop.
    if (ctx.map)
        for (int x = 0; x < kMapWidth; ++x)
            for (int y = 0; y < kMapHeight; ++y) h.add(ctx.map->TileAt(x, y));
    for (std::size_t i = 0; i < ctx.npcs.size(); ++i) {
        const CChara* a = ctx.npcs[i].get();
        if (!a) continue;
        // The slot index is hashed too, so the same monsters in different slots give a different
        // checksum.
        h.add(static_cast<int>(i));
        h.add(a->name);
        for (int v :
             {static_cast<int>(a->x), static_cast<int>(a->y), a->GetHp(), a->GetLevel(), a->condition, a->facing})
            h.add(v);
    }
    if (ctx.items)
        for (const FloorItem& f : ctx.items->floorItems) {
            if (!f.inUse) continue;
            const ItemInstance* it = ctx.items->instance(f.instance);
            h.add(it ? it->def : -1);
            h.add(static_cast<int>(f.x));
            h.add(static_cast<int>(f.y));
        }
    if (ctx.traps)
        for (const TrapSlot& t : ctx.traps->slots)
            if (t.inUse) {
                h.add(t.kind);
                h.add(t.x);
                h.add(t.y);
                h.add(t.revealed);
            }
    return h.value();
}

// Resets ctx.run for a new recording and captures what the entry needs to be rebuilt: flags,
// generator, carried items, companions and held buttons.
void StartRunRecord(GameContext& ctx, int entry) {
    RunRecord& run = ctx.run;
    // Keeps the start and expected record that BeginPlayback set up, instead of overwriting them
    // with a fresh recording.
    if (ctx.replay.playing) return; // the playback set up its own start
    // onFinished is moved out and put back, so resetting the record does not drop the callback.
    auto onFinished = std::move(run.onFinished);
    run = RunRecord{};
    run.onFinished = std::move(onFinished);
    run.active = true;
    RunStart& s = run.start;
    s.entry = entry;
    // Story flags are narrowed to one byte each.
    for (std::size_t f = 0; f < s.storyFlags.size(); ++f) s.storyFlags[f] = static_cast<uint8_t>(ctx.storyFlags[f]);
    s.rngState = ctx.rng.state();
    s.rngIndex = ctx.rng.index();
    const CCharaPlayer& p = *ctx.player;
    for (std::size_t i = 0; i < s.inventory.size(); ++i) s.inventory[i] = saveItem(*ctx.items, p.inventory[i]);
    s.weaponSlot = p.weaponSlot;
    s.shieldSlot = p.shieldSlot;
    s.companions = ctx.carriedCompanions;
    // Companion items are saved by value, since their instance indices will not survive into
    // playback.
    for (std::size_t k = 0; k < s.companions.size(); ++k)
        s.companionItems[k] = saveItem(*ctx.items, ctx.carriedCompanions[k].heldItem);
    if (ctx.input) {
        std::copy(ctx.input->down[0].begin(), ctx.input->down[0].end(), s.buttonsDown.begin());
        s.heldFrames = ctx.input->heldFrames[0];
        s.idleFrames = ctx.input->idleFrames[0];
    }
}

// While recording, appends a checkpoint. During playback, compares it with the next expected one
// and keeps only the frame of the first mismatch.
void RunCheckpoint(GameContext& ctx) {
    RunRecord& run = ctx.run;
    if (!run.active) return;
    Checkpoint now{currentFrame(ctx), RunStateHash(ctx)};
    if (!run.expected) {
        run.checkpoints.push_back(now);
        return;
    }
    const std::vector<Checkpoint>& want = run.expected->checkpoints;
    // A checkpoint beyond the recorded count counts as a mismatch.
    bool same = run.nextCheckpoint < want.size() && want[run.nextCheckpoint] == now;
    if (!same && run.firstMismatchFrame < 0) run.firstMismatchFrame = static_cast<int>(now.frame);
    // Advances even after a mismatch, so later checkpoints keep lining up with the recording by
    // position.
    ++run.nextCheckpoint;
}

// Ends the run once; a second call finds active false and does nothing.
void FinishRunRecord(GameContext& ctx) {
    RunRecord& run = ctx.run;
    if (!run.active) return;
    run.active = false;
    uint64_t hash = RunStateHash(ctx);
    // During playback no record is produced; finished and endChecksum are left for the caller to
    // compare with expected.
    if (run.expected) {
        run.finished = true;
        run.endChecksum = hash;
        return;
    }
    // A tainted run, or one with no callback, ends without a record.
    if (run.tainted || !run.onFinished) return;
    ReplayRecord record;
    record.seed = ctx.replay.seed;
    record.character = ctx.replay.character;
    record.table = ctx.replay.table;
    record.start = run.start;
    record.endChecksum = hash;
    record.checkpoints = run.checkpoints;
    // Frame bytes run up to the replay position, or the full 2 * kReplayMaxFrames when the
    // position is negative. They are then clamped to the buffer's size: a position of 5000 with a
    // 4000-byte buffer keeps 4000.
    std::size_t bytes = ctx.replay.position < 0 ? static_cast<std::size_t>(kReplayMaxFrames) * 2
                                                : static_cast<std::size_t>(ctx.replay.position);
    bytes = std::min(bytes, ctx.replay.buffer.size());
    record.frames.assign(ctx.replay.buffer.begin(), ctx.replay.buffer.begin() + static_cast<std::ptrdiff_t>(bytes));
    run.onFinished(record);
}

// Steps run in a fixed order: buffer and seed, record reset, flags, companions, player, held
// input, generator, and the entry last.
void BeginPlayback(GameContext& ctx, const ReplayRecord& record) {
    ReplayState& replay = ctx.replay;
    replay.playing = true;
    // The buffer keeps at least its current size; bytes past the recording are zero.
    replay.buffer.assign(std::max(record.frames.size(), replay.buffer.size()), 0);
    std::copy(record.frames.begin(), record.frames.end(), replay.buffer.begin());
    replay.recordSize = static_cast<int>(record.frames.size());
    replay.seed = record.seed;
    replay.character = record.character;
    replay.table = record.table;
    ctx.runSeed = record.seed;

    RunRecord& run = ctx.run;
    auto onFinished = std::move(run.onFinished);
    run = RunRecord{};
    run.onFinished = std::move(onFinished);
    // Setting expected makes RunCheckpoint and FinishRunRecord compare against the recording
    // instead of collecting a new one.
    run.expected = record;
    run.active = true;
    run.start = record.start;
    const RunStart& s = record.start;
    for (std::size_t f = 0; f < s.storyFlags.size(); ++f) ctx.storyFlags[f] = s.storyFlags[f];
    for (std::size_t k = 0; k < s.companions.size(); ++k) {
        ctx.carriedCompanions[k] = s.companions[k];
        // The recorded index is only tested for being set; the item gets a fresh index from
        // restoreItem.
        if (s.companions[k].heldItem >= 0)
            ctx.carriedCompanions[k].heldItem = restoreItem(*ctx.items, s.companionItems[k]);
    }
    // The opening run leaves the character and carried items as they are; every other entry
    // restores them.
    if (s.entry != RunStart::kOpeningRun) {
        ctx.characterIndex = record.character;
        CCharaPlayer& p = *ctx.player;
        for (std::size_t i = 0; i < s.inventory.size(); ++i) p.inventory[i] = restoreItem(*ctx.items, s.inventory[i]);
        p.weaponSlot = s.weaponSlot;
        p.shieldSlot = s.shieldSlot;
    }
    // Restores the held-button state captured by StartRunRecord, so held and idle counters
    // continue as recorded.
    std::copy(s.buttonsDown.begin(), s.buttonsDown.end(), ctx.input->down[0].begin());
    ctx.input->heldFrames[0] = s.heldFrames;
    ctx.input->idleFrames[0] = s.idleFrames;
    // Restored just before the entry, so the entry starts from the recorded generator state.
    ctx.rng.restore(s.rngState, s.rngIndex);
    if (s.entry == RunStart::kOpeningRun)
        EnterArea<CDungeonHajimari>(ctx);
    else if (s.entry == RunStart::kResumedRun)
        ResumeContinueImage(ctx, s.resumeImage);
    else
        dispatch(ctx, s.entry);
}

} // namespace vesk
