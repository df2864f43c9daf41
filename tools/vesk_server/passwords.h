#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vesk::server {

// A password as the database keeps it: never the password itself, only a
// salted PBKDF2-HMAC-SHA256 digest of it.
struct PasswordDigest {
    std::vector<uint8_t> salt, digest;
    int iterations = 0;
};

// None when the system gives no random bytes for the salt.
std::optional<PasswordDigest> DigestPassword(const std::string& password);
// Recomputes the digest with the stored salt and compares in constant time.
bool PasswordMatches(const PasswordDigest& stored, const std::string& password);

} // namespace vesk::server
