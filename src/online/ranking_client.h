#pragma once
#include <ctime>
#include <optional>
#include <string>
#include <string_view>

namespace vesk {

struct GameContext;
class CRanking;

// The texts of the ranking's message boxes (captioned "エラー").
namespace ranking_text {
inline constexpr const char* kRefused = "IR用のID,Passが認証できません";
inline constexpr const char* kOutOfPeriod = "期間外です";
inline constexpr const char* kFileLock = "ファイルロックエラー\nIDと日時を報告してください";
inline constexpr const char* kNoNetwork = "ランキングサーバーに接続できません";
inline constexpr const char* kBadId = "IDに使えない文字が含まれています";
inline constexpr const char* kUploadFailed = "リプレイを送信できませんでした";
inline constexpr const char* kEntryFailed = "スコアを登録できませんでした";
inline constexpr const char* kNoPeriodLine = "IR期間外です。";
inline constexpr const char* kViewUnread = "ランキングを受け取れませんでした";
inline constexpr const char* kNoServerTime = "サーバーの時刻を受け取れませんでした";
} // namespace ranking_text

// A server's number: optional blanks, a sign, digits; 0 when none.
long long ReadServerNumber(std::string_view text);

// The start-up's account check, made only when an id or a password is set.
enum class AccountCheck { NoAccount, Accepted, Refused, NoNetwork };
AccountCheck CheckAccount(GameContext& ctx);

// The replay's name on the server: the id and the day, hour, minute and
// second of the upload. An id may only be letters, digits, '-' and '_'.
bool SafeRankingId(std::string_view id);
std::string RemoteReplayName(std::string_view id, const std::tm& local);

// Enters the finished run's score (account, period, replay upload, entry);
// the text of the message box to show, or nothing when all went well.
std::optional<std::string> EnterScore(GameContext& ctx, const std::tm& local);
// The action: enters the score, shows its box, and ends the adventure.
void EnterScoreAction(GameContext& ctx);

// The period question: enters the period's ranking dungeon, or says there is none.
void AskPeriod(GameContext& ctx);

// Fills the ranking screen's internet view: its phase and ten rows (empty when
// the host cannot be asked or answers badly).
void FetchNetRanking(GameContext& ctx, CRanking& ranking);

// The ranking host's time in seconds; none when it cannot be had.
std::optional<long long> AskServerTime(GameContext& ctx);

// An online failure the player must see: a message box in a window, a line on
// standard error when headless (a box there would wait for nobody).
void ShowOnlineError(GameContext& ctx, std::string_view text);

} // namespace vesk
