/*
 * Builds the parts of an OAuth 1.0 HMAC-SHA1 signature. The parameters are normalized, folded with
 * the method and address into the base string, and that string is signed with the joined secrets.
 */
#include "online/oauth_signature.h"

#include "platform/crypto.h"
#include "platform/net.h"

#include <algorithm>

namespace vesk {

// Takes the parameters by value, so encoding and sorting never touch the caller's list.
std::string NormalizedParams(std::vector<OAuthParam> params) {
    for (OAuthParam& p : params) {
        p.name = PercentEncode(p.name);
        p.value = PercentEncode(p.value);
    }
    // Sorting happens after encoding, so the order is that of the encoded bytes, as the signature
    // requires.
    std::sort(params.begin(), params.end(), [](const OAuthParam& a, const OAuthParam& b) {
        return a.name != b.name ? a.name < b.name : a.value < b.value;
    });
    std::string out;
    for (const OAuthParam& p : params) {
        if (!out.empty()) out += '&';
        out += p.name;
        out += '=';
        out += p.value;
    }
    return out;
}

std::string SignatureBaseString(std::string_view method, std::string_view url, const std::vector<OAuthParam>& params) {
    std::string base(method);
    base += '&';
    base += PercentEncode(url);
    base += '&';
    base += PercentEncode(NormalizedParams(params));
    return base;
}

std::string HmacSha1Signature(std::string_view baseString, std::string_view consumerSecret,
                              std::string_view tokenSecret) {
    // An empty token secret still leaves the trailing "&" in the key.
    const std::string key = PercentEncode(consumerSecret) + '&' + PercentEncode(tokenSecret);
    return Base64(HmacSha1(key, baseString));
}

} // namespace vesk
