/*
 * Posts short messages to the account, using either OAuth 1.0 with tokens from the credentials
 * file or Basic authentication with a user name and password. initPosting must run before post. It
 * loads the settings and tokens, and may exchange a stored request token for an access token and
 * rewrite the file. post builds the Shift-JIS text, converts it to UTF-8 and sends it by the
 * chosen method, ignoring the answer. The clock and nonce maker are replaceable members, so the
 * signed values can be fixed.
 */
#include "online/posting.h"

#include "online/oauth_file.h"
#include "online/oauth_signature.h"
#include "platform/crypto.h"
#include "platform/net.h"
#include "platform/sjis.h"
#include "shell/game_context.h"
#include "shell/scrambler.h"

#include <ctime>

namespace vesk {

namespace {

constexpr std::size_t kNonceBytes = 16;
constexpr std::size_t kLongestTokenAnswer = 256'000;
constexpr const char* kAccessTokenPath = "/oauth/access_token";
constexpr const char* kStatusPath = "/statuses/update.xml";
constexpr const char* kFormType = "Content-Type: application/x-www-form-urlencoded";
// The service looks for its OAuth parameters in the query or the body; the
// header only says which scheme signs them.
constexpr const char* kOAuthHeader = "Authorization: OAuth";

// Lower-case hex, two characters per byte, so a 16-byte nonce becomes 32 characters.
std::string hex(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out += kHex[static_cast<unsigned char>(c) >> 4];
        out += kHex[static_cast<unsigned char>(c) & 15];
    }
    return out;
}

// The access token is what stands between the first "=" and the first "&",
// its secret what stands between the second "=" and the second "&".
std::string answerField(const std::string& answer, int n) {
    // Field n is taken from the (n+1)th "=" and the (n+1)th "&". For
    // "oauth_token=abc&oauth_token_secret=xyz&x=1", field 0 is "abc" and field 1 is "xyz".
    std::size_t eq = std::string::npos, amp = std::string::npos;
    for (int i = 0; i <= n; ++i) {
        eq = answer.find('=', eq == std::string::npos ? 0 : eq + 1);
        amp = answer.find('&', amp == std::string::npos ? 0 : amp + 1);
        if (eq == std::string::npos || amp == std::string::npos) return {};
    }
    return eq < amp ? answer.substr(eq + 1, amp - eq - 1) : std::string{};
}

} // namespace

// The default nonce is 16 random bytes in hex, and the default clock is seconds since the epoch.
CPosting::CPosting(PostingService s)
    : clock([] { return static_cast<int64_t>(std::time(nullptr)); }),
      makeNonce([] { return hex(RandomBytes(kNonceBytes)); }), service(std::move(s)) {}

std::string CPosting::postText(std::string_view text) {
    // The title is put in the fixed brackets before the text; the whole is then copied into a
    // buffer one byte longer than kLongestPost.
    std::string whole = std::string("【") + kTitle + "】" + std::string(text);
    char bounded[kLongestPost + 1];
    copyBounded(bounded, sizeof bounded, whole);
    return bounded;
}

void CPosting::initPosting(GameContext& ctx) {
    // Access tokens are cleared first, so a missing or unreadable file leaves OAuth posting with
    // no token.
    useOAuth = ctx.postUseOAuth != 0;
    verifier = ctx.postVerifier;
    user = ctx.postUser;
    password = ctx.postPassword;
    accessToken.clear();
    accessSecret.clear();
    std::optional<OAuthFileText> file = ReadOAuthFile(kCredentialsFile, scramblerKeys().credentials);
    if (!file) return;
    const std::vector<std::string>& pieces = file->pieces;
    // Two pieces are a request token and its secret; four or more already hold the access pair at
    // indexes 2 and 3. Any other count leaves no token.
    if (pieces.size() == 2) {
        exchangeRequestToken(ctx, pieces[0], pieces[1]);
    } else if (pieces.size() >= 4) {
        accessToken = pieces[2];
        accessSecret = pieces[3];
    }
}

void CPosting::exchangeRequestToken(GameContext& ctx, const std::string& requestToken,
                                    const std::string& requestSecret) {
    if (!ctx.net || service.host.empty() || service.consumerKey.empty() || service.consumerSecret.empty()) return;
    const std::string nonce = makeNonce();
    // An empty nonce stops the exchange instead of sending an unsigned request.
    if (nonce.empty()) return;
    const std::string url = service.url(kAccessTokenPath);
    std::vector<OAuthParam> params = {
        {"oauth_consumer_key", service.consumerKey},
        {"oauth_nonce", nonce},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", std::to_string(clock())},
        {"oauth_token", requestToken},
        {"oauth_verifier", verifier},
        {"oauth_version", "1.0"},
    };
    // The signature covers every other parameter and is added only afterwards, then sent in the
    // query together with them. This request is signed with the request secret.
    params.push_back({"oauth_signature", HmacSha1Signature(SignatureBaseString("GET", url, params),
                                                           service.consumerSecret, requestSecret)});
    NetLimits limits;
    limits.maxBytes = kLongestTokenAnswer;
    const NetAnswer answer = ctx.net->get(url + "?" + NormalizedParams(params), limits);
    if (!answer.ok) return;
    std::string token = answerField(answer.body, 0), secret = answerField(answer.body, 1);
    // An answer without both keeps the request token in the file, to be tried again next time.
    if (token.empty() || secret.empty()) return;
    accessToken = std::move(token);
    accessSecret = std::move(secret);
    // The file is rewritten with the request pair first, so the next start sees four pieces.
    WriteOAuthFile(kCredentialsFile, requestToken + "&" + requestSecret + "&" + accessToken + "&" + accessSecret,
                   scramblerKeys().credentials);
}

void CPosting::post(GameContext& ctx, std::string_view text) {
    if (!ctx.net || service.host.empty()) return;
    const std::string utf8 = codec_.toUtf8(postText(text));
    // useOAuth comes from the settings in initPosting and starts out true.
    if (useOAuth)
        postWithOAuth(ctx, utf8);
    else
        postWithPassword(ctx, utf8);
}

void CPosting::postWithOAuth(GameContext& ctx, const std::string& utf8) {
    // Without an access token nothing is sent; the password method is not tried in its place.
    if (service.consumerKey.empty() || service.consumerSecret.empty() || accessToken.empty()) return;
    const std::string nonce = makeNonce();
    if (nonce.empty()) return;
    const std::string url = service.url(kStatusPath);
    std::vector<OAuthParam> params = {
        {"oauth_consumer_key", service.consumerKey},
        {"oauth_nonce", nonce},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", std::to_string(clock())},
        {"oauth_token", accessToken},
        {"oauth_version", "1.0"},
        {"status", utf8},
    };
    // The status is one of the signed parameters, so the body must carry it encoded exactly as in
    // the base string.
    params.push_back({"oauth_signature", HmacSha1Signature(SignatureBaseString("POST", url, params),
                                                           service.consumerSecret, accessSecret)});
    // The body uses the same normalized form as the signature.
    ctx.net->post(url, {kOAuthHeader, kFormType}, NormalizedParams(params));
}

void CPosting::postWithPassword(GameContext& ctx, const std::string& utf8) {
    if (user.empty()) return;
    // Basic authentication: Base64 of "user:password".
    const std::string authorization = "Authorization: Basic " + Base64(user + ":" + password);
    ctx.net->post(service.url(kStatusPath), {authorization, kFormType}, "status=" + PercentEncode(utf8));
}

} // namespace vesk
