/*
 * Builds and reads back the continue image, a fixed-size, zero-filled byte block of dungeon,
 * player and item knowledge laid over the shared part. BuildContinueImage writes the fields and
 * then scrambles the block. ResumeContinueImage unscrambles a copy and clears the current floor.
 * It then applies the shared part, whose slot mapping the player's equipped hands need. Next it
 * starts the run record, enters the dungeon, and only then lays the stored item knowledge and
 * floor over what entering dealt.
 */
#include "persist/continue_image.h"

#include "actors/level_table.h"
#include "actors/player.h"
#include "data/codes.h"
#include "items/item_store.h"
#include "persist/image_bytes.h"
#include "persist/run_record.h"
#include "persist/save_image.h"
#include "platform/sjis.h"
#include "shell/bgm.h"
#include "shell/game_context.h"
#include "shell/scrambler.h"
#include "story/background.h"
#include "story/choice.h"
#include "story/event.h"
#include "story/message.h"
#include "world/areas.h"
#include "world/dungeon.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vesk {

using namespace continue_layout;

namespace {

// The track for the dungeons numbered below 6, including 0.
constexpr int kDungeonMusic = 1;
// Rows that are always identified, whatever the run deals.
constexpr int kAlwaysKnown[] = {300, 301, 317};

// Any number other than 1..8 enters CDungeonHajimari, so a stored 0 lands there too.
void enterDungeon(GameContext& ctx, int number) {
    switch (number) {
    case 1:
        EnterArea<CDungeonEast>(ctx);
        break;
    case 2:
        EnterArea<CDungeonSouth>(ctx);
        break;
    case 3:
        EnterArea<CDungeonSouthWest>(ctx);
        break;
    case 4:
        EnterArea<CDungeonWest>(ctx);
        break;
    case 5:
        EnterArea<CDungeonNorth>(ctx);
        break;
    case 6:
        EnterArea<CDungeonItti>(ctx);
        break;
    case 7:
        EnterArea<CDungeonSiren>(ctx);
        break;
    case 8:
        EnterArea<CDungeonMotto>(ctx);
        break;
    default:
        EnterArea<CDungeonHajimari>(ctx);
        break;
    }
    // The dungeons entered with nothing play no music until their floors do.
    if (number >= 6)
        ctx.bgm->stopAll();
    else
        ctx.bgm->play(kDungeonMusic);
}

// Only defined herbs, scrolls and rods outside kAlwaysKnown take their flag from the image;
// everything else keeps the value the run gave it.
bool identifiable(const CItem& items, int def) {
    if (!items.isDefined(def)) return false;
    int kind = items.definition(def).kind;
    if (kind != ITEM_HERB && kind != ITEM_SCROLL && kind != ITEM_ROD) return false;
    return std::find(std::begin(kAlwaysKnown), std::end(kAlwaysKnown), def) == std::end(kAlwaysKnown);
}

// A hand from its stored slot: the slot as the carried items closed up, and
// only when it holds an item for that hand.
int handFrom(const GameContext& ctx, int stored, const CarriedSlots& moved, int kind) {
    // A stored index outside moved, or one whose item did not survive the closing up, leaves the
    // hand empty.
    if (stored < 0 || stored >= static_cast<int>(moved.size())) return -1;
    int slot = moved[static_cast<std::size_t>(stored)];
    if (slot < 0) return -1;
    // The equipped slot must still hold an item of that hand's kind. A shield where the weapon was
    // stored gives -1.
    int def = ctx.items->defOf(ctx.player->inventory[static_cast<std::size_t>(slot)]);
    return def >= 0 && ctx.items->definition(def).kind == kind ? slot : -1;
}

void applyPlayer(GameContext& ctx, std::span<const uint8_t> image, const CarriedSlots& moved) {
    CCharaPlayer& p = *ctx.player;
    // Stored values are clamped, not trusted: level stays in 1..kMaxLevel, maxHp is at least 1,
    // and hp lies in 1..maxHp. For example, a stored hp of 0 becomes 1.
    p.level = std::clamp(image::get8(image, kLevelAt), 1, kMaxLevel);
    p.exp = image::get32(image, kExperienceAt);
    p.maxHp = std::max(1, image::get16(image, kMaxHpAt));
    p.hp = std::clamp(image::get16(image, kHpAt), 1, p.maxHp);
    p.setSpirit(image::get8(image, kSpiritAt));
    p.setMaxFullness(image::get8(image, kMaxFullnessAt));
    p.setFullness(image::get8(image, kFullnessAt));
    p.prevFullness = p.fullness;
    // Money is set through addMoney from zero, and a negative stored amount adds nothing.
    p.money = 0;
    p.addMoney(std::max(0, static_cast<int>(image::get32(image, kMoneyAt))));
    p.weaponSlot = handFrom(ctx, image::get8(image, kWeaponSlotAt), moved, ITEM_WEAPON);
    p.shieldSlot = handFrom(ctx, image::get8(image, kShieldSlotAt), moved, ITEM_SHIELD);
    const CItem& items = *ctx.items;
    // Bonuses come from the equipped instances, and are 0 for an empty hand.
    p.attackBonus = p.weaponSlot >= 0 ? items.instance(p.inventory[static_cast<std::size_t>(p.weaponSlot)])->bonus : 0;
    p.defenceBonus = p.shieldSlot >= 0 ? items.instance(p.inventory[static_cast<std::size_t>(p.shieldSlot)])->bonus : 0;
}

void applyItemKnowledge(GameContext& ctx, std::span<const uint8_t> image) {
    CItem& items = *ctx.items;
    for (int def = 0; def < CItem::kDefinitions; ++def) {
        ItemDefinition& d = items.definition(def);
        // Each definition's name occupies kNameBytes bytes at its own offset. strnlen stops at
        // that width, so a name that fills every byte with no terminator is still read whole.
        std::size_t at = kNamesAt + static_cast<std::size_t>(def) * kNameBytes;
        const char* name = reinterpret_cast<const char*>(image.data() + at);
        copyBounded(d.userName, sizeof d.userName, std::string_view(name, ::strnlen(name, kNameBytes)));
        // Rows from kFirstSharedFlagRow on take no flag from this area.
        if (def < kFirstSharedFlagRow && identifiable(items, def))
            d.known = image[kIdentifiedAt + static_cast<std::size_t>(def)] != 0 ? 1 : 0;
    }
}

} // namespace

std::vector<uint8_t> BuildContinueImage(const GameContext& ctx) {
    // Zero fill leaves every byte not written below, name padding included, at 0.
    std::vector<uint8_t> image(kImageBytes, 0);
    std::memcpy(image.data(), kContinueMagic, save_layout::kMagicBytes);
    image[save_layout::kMarkAt] = save_layout::kMark;
    WriteSharedPart(ctx, image);

    const CDungeon& d = *ctx.dungeon;
    int number = d.DungeonId();
    // An id outside 0..kDungeons-1 is stored as 0, which resume enters as CDungeonHajimari.
    image::put8(image, kDungeonAt, number >= 0 && number < kDungeons ? number : 0);
    image::put8(image, kFloorAt, d.floorNumber & 0xff);
    image::put8(image, kElementAt, d.element);
    image::put8(image, kSeasonAt, d.season);
    image::put8(image, kLightAt, EffectiveLight(ctx));

    const CCharaPlayer& p = *ctx.player;
    image::put8(image, kLevelAt, p.level);
    image::put32(image, kExperienceAt, p.exp);
    image::put16(image, kHpAt, p.hp);
    image::put16(image, kMaxHpAt, p.maxHp);
    image::put8(image, kSpiritAt, p.spirit);
    image::put8(image, kFullnessAt, p.fullness);
    image::put8(image, kMaxFullnessAt, p.maxFullness);
    image::put32(image, kMoneyAt, p.money);
    // A slot of -1 is stored as 255; handFrom rejects any index beyond moved.
    image::put8(image, kWeaponSlotAt, p.weaponSlot & 0xff);
    image::put8(image, kShieldSlotAt, p.shieldSlot & 0xff);

    // The flags first and then the names, which overwrite the flags of the last rows.
    const CItem& items = *ctx.items;
    for (int def = 0; def < CItem::kDefinitions; ++def)
        image::put8(image, kIdentifiedAt + static_cast<std::size_t>(def),
                    items.isDefined(def) && items.definition(def).known ? 1 : 0);
    for (int def = 0; def < CItem::kDefinitions; ++def) {
        // One byte more than the name width lets copyBounded terminate. Only strlen bytes are
        // copied, so shorter names keep the zero padding that strnlen stops at on reading.
        char name[kNameBytes + 1];
        copyBounded(name, sizeof name, items.definition(def).userName);
        std::memcpy(image.data() + kNamesAt + static_cast<std::size_t>(def) * kNameBytes, name, std::strlen(name));
    }
    // ResumeContinueImage reverses this over the same range with the same key.
    scrambleB(image.data(), save_layout::kScrambledFrom, kImageBytes - 1, scramblerKeys().save);
    return image;
}

bool IsContinueImage(std::span<const uint8_t> file) { return IsImage(file, kImageBytes, kContinueMagic); }

bool ResumeContinueImage(GameContext& ctx, std::span<const uint8_t> file) {
    if (!IsContinueImage(file)) return false;
    // Only the first kImageBytes are used. The unscrambling works on this copy, leaving the
    // caller's bytes as they were.
    std::vector<uint8_t> image(file.begin(), file.begin() + kImageBytes);
    unscrambleB(image.data(), save_layout::kScrambledFrom, kImageBytes - 1, scramblerKeys().save);

    // Whatever stood on the floor before goes, allies included, and so does a
    // script or a question left open there.
    if (ctx.event) {
        ctx.event->commands.clear();
        ctx.event->running = false;
        ctx.event->pc = 0;
    }
    if (ctx.choice) ctx.choice->active = false;
    if (ctx.background) ctx.background->hide();
    if (ctx.message) ctx.message->portraitLeft = ctx.message->portraitRight = -1;
    // The floor is cleared before the shared part is applied, so nothing of the old floor outlives
    // the resume.
    if (ctx.dungeon) ctx.dungeon->ClearFloor(ctx);
    for (CompanionRecord& r : ctx.carriedCompanions) r.present = 0;

    CarriedSlots moved = ApplySharedPart(ctx, image);
    // rebuildCharacter resets the character, so the inventory that ApplySharedPart set is kept
    // aside and put back.
    std::array<int, CCharaPlayer::kInventorySlots> carried = ctx.player->inventory;
    rebuildCharacter(ctx);
    ctx.player->inventory = carried;
    applyPlayer(ctx, image, moved);

    // The record of the resumed run starts here, and keeps the file it began from.
    StartRunRecord(ctx, RunStart::kResumedRun);
    // The stored image is kept only outside replay playback.
    if (!ctx.replay.playing) ctx.run.start.resumeImage.assign(file.begin(), file.begin() + kImageBytes);
    int number = image::get8(image, kDungeonAt);
    // A stored number of kDungeons or above enters dungeon 0.
    enterDungeon(ctx, number < kDungeons ? number : 0);
    // A run deals the looks of unidentified items anew; what the player knew
    // and named comes back on top.
    applyItemKnowledge(ctx, image);

    CDungeon& d = *ctx.dungeon;
    // An endless dungeon allows floors up to kFloors-1. With floorCount 10, a stored floor of 25
    // becomes 9 and a stored 0 becomes 1.
    int lastFloor = d.floorCount >= CDungeon::kEndless ? CDungeon::kFloors - 1 : d.floorCount - 1;
    d.floorIndex = d.floorNumber = std::clamp(image::get8(image, kFloorAt), 1, std::max(1, lastFloor));
    // The remainders keep element in 0..4, season in 0..3 and light in 0..2, so a stored element
    // of 7 gives 2.
    d.element = image::get8(image, kElementAt) % 5;
    d.season = image::get8(image, kSeasonAt) % 4;
    d.light = image::get8(image, kLightAt) % 3;
    ctx.mode = MODE_FIELD;
    return true;
}

} // namespace vesk
