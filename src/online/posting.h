#pragma once
#include "online/posting_service.h"
#include "platform/text_codec.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vesk {

struct GameContext;

// Short status posts to the player's account: when the game starts and ends,
// when the player comes home from a dungeon and when the player falls. Posts
// wait for the service's answer and then ignore it: posting never changes the
// game, and nothing here ever shows or logs a password, token or secret.
class CPosting {
public:
    static constexpr const char* kTitle = "翠環記 体験版";
    static constexpr const char* kCredentialsFile = "oauth";
    static constexpr std::size_t kLongestPost = 160; // bytes of Shift-JIS, the title included

    explicit CPosting(PostingService service = {});

    // Takes the method and account from the settings and reads the credentials
    // file; a file holding only the request token is exchanged for the access
    // token once, and the file is rewritten with it.
    void initPosting(GameContext& ctx);
    // Posts "【title】text" (Shift-JIS, cut to 160 bytes) with the chosen method.
    void post(GameContext& ctx, std::string_view text);

    // The finished post, still in Shift-JIS.
    static std::string postText(std::string_view text);

    // The clock and the nonces; tests put fixed ones here.
    std::function<int64_t()> clock;
    std::function<std::string()> makeNonce;

    PostingService service;
    bool useOAuth = true;
    std::string verifier, user, password;
    std::string accessToken, accessSecret;

private:
    void exchangeRequestToken(GameContext& ctx, const std::string& requestToken, const std::string& requestSecret);
    void postWithOAuth(GameContext& ctx, const std::string& utf8);
    void postWithPassword(GameContext& ctx, const std::string& utf8);

    TextCodec codec_;
};

// The four moments, each posted only when posting and its own switch are on.
void PostStart(GameContext& ctx);
void PostExit(GameContext& ctx);
void PostReturnHome(GameContext& ctx);
void PostDefeat(GameContext& ctx);

} // namespace vesk
