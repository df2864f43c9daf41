/*
 * Turns passwords into salted PBKDF2-HMAC-SHA256 digests and checks passwords against them.
 * DigestPassword draws a random salt and keeps it, together with the iteration count, beside the
 * digest. PasswordMatches derives again with the stored salt and count and compares the results.
 * Both rely on derive, whose empty result marks an OpenSSL failure.
 */
#include "passwords.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vesk::server {

namespace {

constexpr int kIterations = 60'000;
constexpr std::size_t kSaltBytes = 16, kDigestBytes = 32;

std::vector<uint8_t> derive(const std::string& password, const std::vector<uint8_t>& salt, int iterations) {
    // An empty vector is the failure signal that both callers test for.
    std::vector<uint8_t> out(kDigestBytes);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), static_cast<int>(out.size()),
                          out.data()) != 1)
        out.clear();
    return out;
}

} // namespace

std::optional<PasswordDigest> DigestPassword(const std::string& password) {
    PasswordDigest d;
    d.salt.resize(kSaltBytes);
    if (RAND_bytes(d.salt.data(), static_cast<int>(d.salt.size())) != 1) return std::nullopt;
    // The count is stored with each digest, so digests made under another kIterations still
    // verify.
    d.iterations = kIterations;
    d.digest = derive(password, d.salt, d.iterations);
    if (d.digest.empty()) return std::nullopt;
    return d;
}

bool PasswordMatches(const PasswordDigest& stored, const std::string& password) {
    // A stored record with a non-positive count or a digest of the wrong length never matches,
    // whatever the password.
    if (stored.iterations <= 0 || stored.digest.size() != kDigestBytes) return false;
    std::vector<uint8_t> again = derive(password, stored.salt, stored.iterations);
    // The length test makes CRYPTO_memcmp compare equal-sized buffers. An empty, failed derivation
    // fails here.
    return again.size() == stored.digest.size() && CRYPTO_memcmp(again.data(), stored.digest.data(), again.size()) == 0;
}

} // namespace vesk::server
