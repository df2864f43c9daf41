#pragma once
#include <string>
#include <string_view>

namespace vesk {

// The digests the status posting signs with, from a well-kept library.

// HMAC-SHA1 of `text` under `key`, as its 20 raw bytes.
std::string HmacSha1(std::string_view key, std::string_view text);
// Standard Base64 (RFC 4648, with padding) of the bytes.
std::string Base64(std::string_view bytes);
// A run of random bytes from the system's secure generator, for nonces; never
// from the game's own generator, whose draws belong to the rules.
std::string RandomBytes(std::size_t n);

} // namespace vesk
