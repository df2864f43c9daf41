#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

struct SDL_Surface;

namespace vesk {

// The largest picture the game loads, either way; its largest sheet is 1024 x 960.
constexpr int kMaxPictureSide = 2048;

// What a picture file's first bytes declare, read without decoding it: the
// format as the decoder names it ("PNG", "TGA", "BMP", "JPG") and the size.
struct PictureHeader {
    const char* type = "";
    int width = 0, height = 0;
};

// PNG, BMP and JPEG by their signatures; TGA, which has none, by the ".tga" at
// the end of the name. Nothing for anything else, or a header cut short.
std::optional<PictureHeader> readPictureHeader(std::span<const uint8_t> bytes, std::string_view gamePath);

// A picture file's bytes whose header has been read and found of an allowed size.
struct CheckedPicture {
    std::vector<uint8_t> bytes;
    PictureHeader header;
};

// Reads a picture file and checks its header without decoding it: a picture
// larger than kMaxPictureSide a side is refused (with one line on the
// standard error). Nothing when missing or refused.
std::optional<CheckedPicture> readPictureFile(std::string_view gamePath);
// Decodes a checked picture; null when its body is broken.
SDL_Surface* decodePicture(const CheckedPicture& picture);

// Reads and decodes a picture file, after its header has shown a size of at
// most kMaxPictureSide a side; a larger picture is refused (with one line on
// the standard error) without being decoded. Null when missing or refused.
SDL_Surface* loadPictureFile(std::string_view gamePath);

} // namespace vesk
