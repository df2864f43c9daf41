#include "platform/crypto.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <vector>

namespace vesk {

std::string HmacSha1(std::string_view key, std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (!HMAC(EVP_sha1(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
              text.size(), digest, &length))
        return {};
    return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string Base64(std::string_view bytes) {
    // Four output characters for every three bytes begun, and the zero OpenSSL adds.
    std::vector<unsigned char> out((bytes.size() + 2) / 3 * 4 + 1);
    const int written = EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                                        static_cast<int>(bytes.size()));
    return std::string(reinterpret_cast<const char*>(out.data()), written > 0 ? written : 0);
}

std::string RandomBytes(std::size_t n) {
    std::string bytes(n, '\0');
    // Without the system's generator there is no safe nonce: nothing, and the caller sends nothing.
    if (n > 0 && RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(n)) != 1) return {};
    return bytes;
}

} // namespace vesk
