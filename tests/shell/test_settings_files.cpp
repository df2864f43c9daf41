/*
 * Checks that the two byte scramblers undo each other over an inclusive range of a buffer. It also
 * checks that the settings, ranking and pad files built with a key byte parse back to the same
 * fields. Some tests write stored bytes directly to show how the parser clamps values, chooses
 * flags, treats a wrong magic, and refuses files too short for their layout.
 */
#include "shell/scrambler.h"
#include "shell/settings_files.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>

using namespace vesk;

TEST(Scramblers, RoundTripAndKeepTheirRange) {
    std::vector<uint8_t> plain(300);
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<uint8_t>(i * 7);
    // Bytes 8 through 299 are scrambled, and the first 8 stay as they were. Even key 0 changes the
    // data.
    for (uint8_t key : {0, 1, 0x5a, 255}) {
        auto a = plain, b = plain;
        scrambleA(a.data(), 8, 299, key);
        scrambleB(b.data(), 8, 299, key);
        EXPECT_TRUE(std::equal(a.begin(), a.begin() + 8, plain.begin()));
        EXPECT_NE(a, plain);
        unscrambleA(a.data(), 8, 299, key);
        unscrambleB(b.data(), 8, 299, key);
        EXPECT_EQ(a, plain);
        EXPECT_EQ(b, plain);
    }
    // The mixing term counts from the start of the buffer: byte 10 with key 3.
    uint8_t one[11] = {};
    one[10] = 0x20;
    scrambleA(one, 10, 10, 3);
    // 0x20 xor 3 is 0x23, and adding 13 gives 0x30.
    EXPECT_EQ(one[10], static_cast<uint8_t>((0x20 ^ 3) + 13));
}

// attributeMarks and postOnStart are left at their defaults and are expected back as 0 and 1.
TEST(SettingsFile, EveryFieldRoundTrips) {
    GameSettings s;
    s.hudOption = 1;
    s.screenMode = 1;
    s.bgmVolume = 55;
    s.seVolume = 0;
    s.postUseOAuth = 0;
    std::strcpy(s.postUser, "someone");
    std::memset(s.postPassword, 'p', 32); // a field filled to its full width still ends
    s.postOnExit = 0;
    auto bytes = buildSettingsFile(s, 0x5a);
    ASSERT_EQ(bytes.size(), kSettingsFileBytes);
    auto back = parseSettingsFile(bytes, 0x5a);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->hudOption, 1);
    EXPECT_EQ(back->attributeMarks, 0);
    EXPECT_EQ(back->screenMode, 1);
    EXPECT_EQ(back->bgmVolume, 55);
    EXPECT_EQ(back->seVolume, 0);
    EXPECT_EQ(back->postUseOAuth, 0);
    EXPECT_STREQ(back->postUser, "someone");
    EXPECT_EQ(std::strlen(back->postPassword), 32u);
    EXPECT_EQ(back->postOnExit, 0);
    EXPECT_EQ(back->postOnStart, 1);
}

TEST(SettingsFile, StoredBytesAsTheGameReadsThem) {
    GameSettings plain;
    // setPlain unscrambles a single byte in place, in a zeroed buffer as long as the file, so the
    // position term matches the real offset. The parser's scrambling then turns the stored byte
    // back into the value given.
    auto bytes = buildSettingsFile(plain, 9);
    // What the game reads is the encoding of what is stored.
    auto setPlain = [&](size_t offset, uint8_t value) {
        std::vector<uint8_t> one(bytes.size(), 0);
        one[offset] = value;
        unscrambleA(one.data(), offset, offset, 9);
        bytes[offset] = one[offset];
    };
    // Byte 19 holds the BGM volume, 150 here, which is read back clamped to 100.
    setPlain(19, 150);
    setPlain(23, 0);
    // Byte 115 is not scrambled, and the parser reads 1 there as postOnExit.
    bytes[115] = 1; // stored plain
    auto s = parseSettingsFile(bytes, 9);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->bgmVolume, 100) << "volumes above 100 become 100";
    EXPECT_EQ(s->postUseOAuth, 1) << "byte 23 of 0 selects OAuth";
    EXPECT_EQ(s->postOnExit, 1);
    // At byte 23 only 0 selects OAuth; 7 gives 0.
    setPlain(23, 7);
    EXPECT_EQ(parseSettingsFile(bytes, 9)->postUseOAuth, 0);
}

TEST(SettingsFile, ShortFilesCountAsMissing) {
    EXPECT_FALSE(parseSettingsFile(std::vector<uint8_t>(10, 1), 1));
    // Byte 115 is read, so a 115-byte file falls one byte short.
    EXPECT_FALSE(parseSettingsFile(std::vector<uint8_t>(115, 1), 1));
    EXPECT_TRUE(parseSettingsFile(std::vector<uint8_t>(300, 1), 1)) << "a long file is read as far as the layout goes";
    EXPECT_FALSE(parseRankingFile(std::vector<uint8_t>(47, 0), 1));
    EXPECT_FALSE(parsePadFile(std::vector<uint8_t>(10, 0), 1));
}

TEST(RankingFile, MagicDecidesAndFieldsRoundTrip) {
    RankingAccount a;
    std::strcpy(a.id, "abcdefgh");
    std::strcpy(a.password, "secret");
    auto bytes = buildRankingFile(a, 0x5a);
    auto back = parseRankingFile(bytes, 0x5a);
    ASSERT_TRUE(back);
    EXPECT_STREQ(back->id, "abcdefgh");
    EXPECT_STREQ(back->password, "secret");
    // Parsing still succeeds after the magic is spoiled, but the account comes back empty.
    bytes[2] = 'X';
    auto wrong = parseRankingFile(bytes, 0x5a);
    ASSERT_TRUE(wrong);
    EXPECT_STREQ(wrong->id, "") << "a wrong magic gives no account";
}

TEST(PadFile, EntriesAboveThirtyTwoBecomeThirtyOne) {
    std::array<int, 16> buttons{7, 6, 4, 5, 8, 9, 32, 40, 255, 0, 1, 2, 3, 10, 11, 12};
    auto bytes = buildPadFile(buttons, 0x5a);
    // The file is one byte longer than kPadFileBytes and opens with six unscrambled characters.
    EXPECT_EQ(bytes.size(), kPadFileBytes + 1);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data()), 6), "veskky");
    auto back = parsePadFile(bytes, 0x5a);
    ASSERT_TRUE(back);
    EXPECT_EQ((*back)[0], 7);
    // 32 is kept, while 40 and 255 both come back as 31.
    EXPECT_EQ((*back)[6], 32);
    EXPECT_EQ((*back)[7], 31);
    EXPECT_EQ((*back)[8], 31);
}
