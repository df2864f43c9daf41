/*
 * Packs a RankingEntry into a fixed row of bytes and reads it back. Numbers go big-endian into
 * bytes 0 to 11, and four texts go into fixed fields after them. A text is cut to its field, and
 * is left unterminated when it fills the field. Reading bounds each text by its field before
 * copying it into the entry's array.
 */
#include "persist/ranking_image.h"

#include "data/codes.h"
#include "persist/image_bytes.h"
#include "platform/sjis.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace vesk {

namespace {

// Where each text lies in a row, and how many bytes the row gives it.
struct TextField {
    std::size_t at, width;
};
// The fields lie back to back over bytes 16 to 431. The rest of the row stays zero.
constexpr TextField kEndText{16, 64}, kAreaName{80, 32}, kWeaponText{112, 160}, kShieldText{272, 160};

void putText(std::span<uint8_t> row, TextField field, const char* text, std::size_t size) {
    // Copies up to the text's first NUL, at most the field's width. No terminator is written: the
    // zeroed row ends a shorter text.
    std::size_t n = std::min(::strnlen(text, size), field.width);
    std::memcpy(row.data() + field.at, text, n);
}

template <std::size_t N> void getText(std::span<const uint8_t> row, TextField field, char (&text)[N]) {
    const char* bytes = reinterpret_cast<const char*>(row.data() + field.at);
    // strnlen is bounded by the field, so a full field with no NUL stops at its end.
    copyBounded(text, N, std::string_view(bytes, ::strnlen(bytes, field.width)));
}

} // namespace

void WriteRankingRow(const RankingEntry& entry, std::span<uint8_t> row) {
    // Zeroing first makes the text padding and the unused tail of the row read back as empty.
    std::fill(row.begin(), row.end(), uint8_t{0});
    image::put8(row, 0, entry.character);
    image::put32(row, 1, entry.score);
    image::put8(row, 5, entry.level);
    image::put8(row, 6, entry.floor);
    image::put16(row, 7, entry.maxHp);
    image::put8(row, 9, entry.spirit);
    image::put8(row, 10, entry.fullness);
    image::put8(row, 11, entry.maxFullness);
    putText(row, kEndText, entry.endText, sizeof entry.endText);
    putText(row, kAreaName, entry.areaName, sizeof entry.areaName);
    putText(row, kWeaponText, entry.weaponText, sizeof entry.weaponText);
    putText(row, kShieldText, entry.shieldText, sizeof entry.shieldText);
}

RankingEntry ReadRankingRow(std::span<const uint8_t> row) {
    RankingEntry entry;
    int character = image::get8(row, 0);
    // get8 gives 0..255, so only a character above PL_BRENNA needs replacing.
    entry.character = character <= PL_BRENNA ? character : PL_BRENNA;
    // A negative score is stored as its unsigned 32 bits and reads back as 0: -5 becomes
    // 0xFFFFFFFB, which casts to -5 and is clamped.
    entry.score = std::max(0, static_cast<int>(image::get32(row, 1)));
    entry.level = image::get8(row, 5);
    entry.floor = image::get8(row, 6);
    entry.maxHp = image::get16(row, 7);
    entry.spirit = image::get8(row, 9);
    entry.fullness = image::get8(row, 10);
    entry.maxFullness = image::get8(row, 11);
    getText(row, kEndText, entry.endText);
    getText(row, kAreaName, entry.areaName);
    getText(row, kWeaponText, entry.weaponText);
    getText(row, kShieldText, entry.shieldText);
    return entry;
}

} // namespace vesk
