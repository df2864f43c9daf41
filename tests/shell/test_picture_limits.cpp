// A picture's size is read from its header before anything is decoded, and
// a picture larger than the game could ever draw is refused unread.
#include "platform/null_graphics.h"
#include "platform/picture_file.h"
#include "platform/text_codec.h"
#include "support/game_dir.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

using namespace vesk;

namespace {

void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

SDL_Surface* blank(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

void writePng(const std::string& path, int w, int h) {
    SDL_Surface* s = blank(w, h);
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
}

void writeBmp(const std::string& path, int w, int h) {
    SDL_Surface* s = blank(w, h);
    SDL_SaveBMP(s, path.c_str());
    SDL_FreeSurface(s);
}

// An uncompressed true-colour TGA: the header, then w x h black pixels.
void writeTga(const std::string& path, int w, int h) {
    std::vector<uint8_t> b(18, 0);
    b[2] = 2;
    b[12] = static_cast<uint8_t>(w), b[13] = static_cast<uint8_t>(w >> 8);
    b[14] = static_cast<uint8_t>(h), b[15] = static_cast<uint8_t>(h >> 8);
    b[16] = 24;
    b.resize(b.size() + static_cast<std::size_t>(w) * h * 3, 0);
    writeBytes(path, b);
}

// Nothing but a PNG's signature and header chunk claiming w x h.
void writePngHeader(const std::string& path, uint32_t w, uint32_t h) {
    std::vector<uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int shift : {24, 16, 8, 0}) b.push_back(static_cast<uint8_t>(v >> shift));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    writeBytes(path, b);
}

} // namespace

TEST(PictureLimits, TheHeaderDecidesBeforeTheDecoder) {
    test::TempFolder root("pictures");
    test::ScopedCurrentPath in(root.path());
    struct Case {
        const char* file;
        std::function<void(const std::string&)> make;
        int width, height; // 0: refused
    };
    const Case cases[] = {
        {"wide.png", [](auto& p) { writePng(p, 2048, 3); }, 2048, 3},
        {"wider.png", [](auto& p) { writePng(p, 2049, 3); }, 0, 0},
        {"tall.bmp", [](auto& p) { writeBmp(p, 2, 2049); }, 0, 0},
        {"small.bmp", [](auto& p) { writeBmp(p, 5, 7); }, 5, 7},
        {"wide.tga", [](auto& p) { writeTga(p, 4096, 1); }, 0, 0},
        {"small.tga", [](auto& p) { writeTga(p, 16, 9); }, 16, 9},
        // The decoder would want 3.5 GB for this one.
        {"huge.png", [](auto& p) { writePngHeader(p, 30000, 30000); }, 0, 0},
        {"widest.png", [](auto& p) { writePngHeader(p, 0xffffffff, 1); }, 0, 0},
        {"not-a-picture.png",
         [](auto& p) {
             writeBytes(p, {'h', 'e', 'l', 'l', 'o'});
         },
         0, 0},
    };
    TextCodec codec;
    NullGraphics gfx(codec);
    for (const Case& c : cases) {
        c.make(c.file);
        Image image = gfx.load(c.file);
        EXPECT_EQ(image.width(), c.width) << c.file;
        EXPECT_EQ(image.height(), c.height) << c.file;
        EXPECT_EQ(static_cast<bool>(image), c.width > 0) << c.file;
    }
}

TEST(PictureLimits, HeadersAreReadForEveryFormatTheGameTakes) {
    // A JPEG's size is in its frame header, after whatever segments come first.
    std::vector<uint8_t> jpeg = {0xff, 0xd8, 0xff, 0xe0, 0, 4, 'J', 'F', 0xff, 0xc0, 0, 11, 8, 0x75, 0x30, 0x00, 0x40};
    auto header = readPictureHeader(jpeg, "a.jpg");
    ASSERT_TRUE(header);
    EXPECT_STREQ(header->type, "JPG");
    EXPECT_EQ(header->width, 64);
    EXPECT_EQ(header->height, 30000);
    // A TGA has no signature: only its name says what it is.
    std::vector<uint8_t> tga(18, 0);
    tga[12] = 0x10, tga[14] = 0x20;
    EXPECT_TRUE(readPictureHeader(tga, "vesk\\sheet.TGA"));
    EXPECT_FALSE(readPictureHeader(tga, "vesk\\sheet.png"));
    EXPECT_FALSE(readPictureHeader(std::vector<uint8_t>(17, 0), "short.tga"));
    EXPECT_FALSE(readPictureHeader(std::vector<uint8_t>{0xff, 0xd8, 0xff, 0xda, 0, 2}, "scan-first.jpg"));
}
