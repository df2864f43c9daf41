/*
 * Finds a picture file's format and size from its first bytes and refuses an oversized file or
 * picture before any decoding. readPictureFile reads at most one byte past the file limit, then
 * readPictureHeader tries PNG, BMP and JPEG by their signatures and TGA last by its name. Only a
 * picture that passes both checks becomes a CheckedPicture, and decodePicture then hands those
 * bytes to SDL_image's decoder for the format the header found.
 */
#include "platform/picture_file.h"

#include "platform/files.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace vesk {

namespace {

// A 2048 x 2048 picture of 32-bit pixels, stored plain, and its headers.
constexpr std::size_t kMaxPictureFileBytes = 32u << 20;

// Each reader takes its bytes at the given offset; every caller checks first that the span is long
// enough.
uint32_t be16(std::span<const uint8_t> b, std::size_t at) { return (b[at] << 8) | b[at + 1]; }
uint32_t be32(std::span<const uint8_t> b, std::size_t at) { return (be16(b, at) << 16) | be16(b, at + 2); }
uint32_t le16(std::span<const uint8_t> b, std::size_t at) { return b[at] | (b[at + 1] << 8); }
uint32_t le32(std::span<const uint8_t> b, std::size_t at) { return le16(b, at) | (le16(b, at + 2) << 16); }

// Sizes beyond int (a PNG may claim up to 2^31 - 1) are kept as the largest int.
int side(uint64_t v) { return static_cast<int>(std::min<uint64_t>(v, 0x7fffffff)); }

// Compares the last four characters without regard to case, so "FACE.TGA" counts as well.
bool endsWithTga(std::string_view path) {
    if (path.size() < 4) return false;
    std::string tail(path.substr(path.size() - 4));
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".tga";
}

std::optional<PictureHeader> pngHeader(std::span<const uint8_t> b) {
    static const uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // After the 8-byte signature comes the IHDR chunk, whose type is at offset 12, its width at 16
    // and its height at 20, all big-endian.
    if (b.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), b.begin())) return std::nullopt;
    if (!std::equal(b.begin() + 12, b.begin() + 16, "IHDR")) return std::nullopt;
    return PictureHeader{"PNG", side(be32(b, 16)), side(be32(b, 20))};
}

std::optional<PictureHeader> bmpHeader(std::span<const uint8_t> b) {
    if (b.size() < 26 || b[0] != 'B' || b[1] != 'M') return std::nullopt;
    // An info header of 12 bytes is the old core form, where width and height are only 16 bits
    // each.
    if (le32(b, 14) == 12) return PictureHeader{"BMP", side(le16(b, 18)), side(le16(b, 20))};
    // A negative height is a picture stored top row first.
    auto w = static_cast<int32_t>(le32(b, 18)), h = static_cast<int32_t>(le32(b, 22));
    // Sizes are taken as signed 32-bit values and then made positive.
    return PictureHeader{"BMP", side(std::llabs(w)), side(std::llabs(h))};
}

std::optional<PictureHeader> jpegHeader(std::span<const uint8_t> b) {
    if (b.size() < 4 || b[0] != 0xff || b[1] != 0xd8) return std::nullopt;
    std::size_t at = 2;
    // Walks the markers one segment at a time until it reaches a frame header.
    while (at + 4 <= b.size()) {
        if (b[at] != 0xff) return std::nullopt;
        uint8_t marker = b[at + 1];
        if (marker == 0xff) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0xd9 || marker == 0xda) return std::nullopt; // the end or the data before any frame
        // Markers C0 to CF begin a frame, except C4, C8 and CC, which are not frame headers.
        bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
        if (frame) {
            if (at + 9 > b.size()) return std::nullopt;
            // A frame header holds a length, a precision byte, then the height at +5 and the width
            // at +7.
            return PictureHeader{"JPG", side(be16(b, at + 7)), side(be16(b, at + 5))};
        }
        // A segment's length counts its own two length bytes, so the two marker bytes are added to
        // skip past it.
        at += 2 + be16(b, at + 2);
    }
    return std::nullopt;
}

std::optional<PictureHeader> tgaHeader(std::span<const uint8_t> b, std::string_view gamePath) {
    // A TGA has no signature, so a short file or a name not ending in ".tga" gives nothing.
    if (b.size() < 18 || !endsWithTga(gamePath)) return std::nullopt;
    // The width is at offset 12 and the height at offset 14, little-endian.
    return PictureHeader{"TGA", side(le16(b, 12)), side(le16(b, 14))};
}

} // namespace

std::optional<PictureHeader> readPictureHeader(std::span<const uint8_t> bytes, std::string_view gamePath) {
    if (auto h = pngHeader(bytes)) return h;
    if (auto h = bmpHeader(bytes)) return h;
    if (auto h = jpegHeader(bytes)) return h;
    return tgaHeader(bytes, gamePath);
}

std::optional<CheckedPicture> readPictureFile(std::string_view gamePath) {
    // Asking for one byte past the limit is what lets a file that is too large be told apart from
    // one exactly at the limit.
    std::optional<std::vector<uint8_t>> bytes = files::readAll(gamePath, kMaxPictureFileBytes + 1);
    if (!bytes) return std::nullopt;
    std::string shown = files::hostPath(gamePath);
    auto refuse = [&](const std::string& why) -> std::optional<CheckedPicture> {
        std::fprintf(stderr, "vesk: %s: %s; not loaded\n", shown.c_str(), why.c_str());
        return std::nullopt;
    };
    if (bytes->size() > kMaxPictureFileBytes) return refuse("the file is larger than any picture the game draws");
    std::optional<PictureHeader> header = readPictureHeader(*bytes, gamePath);
    if (!header) return refuse("not a PNG, TGA, BMP or JPEG picture");
    if (header->width > kMaxPictureSide || header->height > kMaxPictureSide)
        return refuse(std::to_string(header->width) + " x " + std::to_string(header->height) + " is larger than " +
                      std::to_string(kMaxPictureSide) + " x " + std::to_string(kMaxPictureSide));
    return CheckedPicture{std::move(*bytes), *header};
}

SDL_Surface* decodePicture(const CheckedPicture& picture) {
    // The cast to int cannot lose anything, since a checked file holds at most 32 MiB.
    SDL_RWops* in = SDL_RWFromConstMem(picture.bytes.data(), static_cast<int>(picture.bytes.size()));
    if (!in) return nullptr;
    // The decoder of the format the header showed, and no other.
    return IMG_LoadTyped_RW(in, 1, picture.header.type);
}

SDL_Surface* loadPictureFile(std::string_view gamePath) {
    std::optional<CheckedPicture> picture = readPictureFile(gamePath);
    return picture ? decodePicture(*picture) : nullptr;
}

} // namespace vesk
