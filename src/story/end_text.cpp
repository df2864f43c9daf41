/*
 * Words how a run ended: a non-actor cause with table text gives that text; anything else gives
 * the resolved killer's name, or the placeholder, plus the defeat suffix.
 */
#include "story/end_text.h"

#include "actors/chara.h"
#include "shell/game_context.h"

namespace vesk {

namespace {
// By cause code; 0 and 5 are never given.
constexpr const char* kCauseTexts[] = {
    "",
    "罠を踏んで倒れる",
    "お腹が減って倒れる",
    "毒に犯されて倒れる",
    "猛毒に犯されて倒れる",
    "",
    "有罪判決を受けて倒れる",
    "不思議な力によって倒れる",
    "悪夢によって倒れる",
    "壁の中で窒息した",
    "自分の力によって倒れる",
    "厄に犯されて倒れる",
    "無事に帰還する",
};
} // namespace

std::string EndText(const GameContext& ctx, ActorRef cause) {
    int code = cause.causeCode();
    // Codes outside 1 to 12, and entries with empty text, fall through to the killer's name.
    if (!cause.isActor() && code > 0 && code < static_cast<int>(std::size(kCauseTexts)) && kCauseTexts[code][0])
        return kCauseTexts[code];
    const CChara* killer = cause.get(ctx);
    return std::string(killer ? killer->name : "？？？") + "に倒される";
}

} // namespace vesk
