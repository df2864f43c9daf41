#include "online/oauth_signature.h"
#include "platform/crypto.h"
#include "platform/net.h"

#include <gtest/gtest.h>

#include <string>

using namespace vesk;

namespace {

std::string hex(const std::string& bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) (out += kHex[c >> 4]) += kHex[c & 15];
    return out;
}

} // namespace

// RFC 2202 (HMAC-SHA1) and RFC 4648 (Base64) test vectors.
TEST(Digests, PublishedVectors) {
    struct Hmac {
        std::string key, text, digest;
    };
    const Hmac hmacs[] = {
        {std::string(20, '\x0b'), "Hi There", "b617318655057264e28bc0b6fb378c8ef146be00"},
        {"Jefe", "what do ya want for nothing?", "effcdf6ae5eb2fa2d27416d5f184df9c259a7c79"},
        {std::string(20, '\xaa'), std::string(50, '\xdd'), "125d7342b9ac11cd91a39af48aa17b4f63f175d3"},
        {std::string(80, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "aa4ae5e15272d00e95705637ce8a3b55ed402112"},
    };
    for (const Hmac& v : hmacs) EXPECT_EQ(hex(HmacSha1(v.key, v.text)), v.digest) << v.text;

    const std::pair<std::string, std::string> base64s[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : base64s) EXPECT_EQ(Base64(plain), encoded) << plain;
}

TEST(Digests, RandomBytesAreFreshEachTime) {
    std::string a = RandomBytes(16), b = RandomBytes(16);
    EXPECT_EQ(a.size(), 16u);
    EXPECT_NE(a, b);
}

// Only the unreserved characters stay; every other byte, a multi-byte character's
// bytes included, becomes %XX in upper case.
TEST(Digests, PercentEncodingKeepsOnlyTheUnreservedSet) {
    EXPECT_EQ(PercentEncode("AZaz09-._~"), "AZaz09-._~");
    EXPECT_EQ(PercentEncode("a b&c=d#e/f+g%\r\n"), "a%20b%26c%3Dd%23e%2Ff%2Bg%25%0D%0A");
    EXPECT_EQ(PercentEncode("\xe6\x97\xa5"), "%E6%97%A5");
}

// The well-known example of RFC 5849 (OAuth 1.0): a GET of a photo
// signed with HMAC-SHA1.
TEST(Digests, OAuthSignatureOfThePublishedExample) {
    const std::vector<OAuthParam> params = {
        {"size", "original"},
        {"oauth_consumer_key", "dpf43f3p2l4k3l03"},
        {"oauth_token", "nnch734d00sl2jdk"},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", "1191242096"},
        {"oauth_nonce", "kllo9940pd9333jh"},
        {"oauth_version", "1.0"},
        {"file", "vacation.jpg"},
    };
    const std::string base = SignatureBaseString("GET", "http://photos.example.net/photos", params);
    EXPECT_EQ(base, "GET&http%3A%2F%2Fphotos.example.net%2Fphotos&file%3Dvacation.jpg%26oauth_consumer_key%3D"
                    "dpf43f3p2l4k3l03%26oauth_nonce%3Dkllo9940pd9333jh%26oauth_signature_method%3DHMAC-SHA1%26"
                    "oauth_timestamp%3D1191242096%26oauth_token%3Dnnch734d00sl2jdk%26oauth_version%3D1.0%26size%3D"
                    "original");
    EXPECT_EQ(HmacSha1Signature(base, "kd94hf93k423kf44", "pfkkdhi9sl3r4s00"), "tR3+Ty81lMeYAr/Fid0kMTYa/WM=");
}

// Names and values are encoded before they are sorted and joined, so a value
// can bring no pair of its own.
TEST(Digests, NormalizedParamsAreEncodedAndSorted) {
    EXPECT_EQ(NormalizedParams({{"b", "x&c=1"}, {"a", "2"}, {"a", "1"}}), "a=1&a=2&b=x%26c%3D1");
}
