#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace vesk {

// One request parameter, as plain bytes; encoding happens when it is written.
struct OAuthParam {
    std::string name;
    std::string value;
};

// The parameters as "name=value" pairs joined by "&", names and values
// percent-encoded and the pairs sorted by name, then value: the form of a
// query, a form body and the parameter part of a signature base string.
std::string NormalizedParams(std::vector<OAuthParam> params);

// "METHOD&" + encoded address + "&" + the encoded normalized parameters; the
// address without its query.
std::string SignatureBaseString(std::string_view method, std::string_view url, const std::vector<OAuthParam>& params);

// Base64 of HMAC-SHA1 under "encoded consumer secret&encoded token secret"
// (not yet percent-encoded).
std::string HmacSha1Signature(std::string_view baseString, std::string_view consumerSecret,
                              std::string_view tokenSecret);

} // namespace vesk
