/*
 * Builds the table of named settings that the config tool lists and edits. Each key pairs a name,
 * the file it belongs to and a usage string with two closures: show renders the current value from
 * ConfigFiles, and set checks the typed text and writes it, answering nullopt or a reason. Factory
 * functions bind member pointers or a button index into those closures. makeKeys assembles the
 * fixed keys, then one key per online setting, then one per keyboard button, and settingKeys
 * builds that vector once and keeps it until exit.
 */
#include "tools/vesk_config/setting_keys.h"

#include "platform/key_names.h"
#include "shell/keyboard_file.h"
#include "shell/online_settings.h"
#include "tools/vesk_config/text_field.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <type_traits>

namespace vesk::cfgtool {

namespace {

using Problem = std::optional<std::string>;

// Upper bound shared by both volume keys; the lower bound is 0.
constexpr int kMaxVolume = 100;

// The byte is written as 1 or 0, but show reads any nonzero byte as on, so a file holding 2 lists
// as on and stores 1 once set to on.
SettingKey switchKey(std::string_view name, uint8_t GameSettings::*member) {
    return {
        .name = name,
        .file = FileKind::Settings,
        .values = "on | off",
        .show = [member](const ConfigFiles& f, TextCodec&) { return std::string(f.settings.*member ? "on" : "off"); },
        .set = [member](ConfigFiles& f, std::string_view value, TextCodec&) -> Problem {
            // Only the exact lowercase words are taken: On or ON is refused and the byte is left
            // as it was.
            if (value != "on" && value != "off") return "expects on or off";
            f.settings.*member = value == "on" ? 1 : 0;
            return std::nullopt;
        }};
}

SettingKey volumeKey(std::string_view name, int GameSettings::*member) {
    return {.name = name,
            .file = FileKind::Settings,
            .values = "0..100",
            .show = [member](const ConfigFiles& f, TextCodec&) { return std::to_string(f.settings.*member); },
            .set = [member](ConfigFiles& f, std::string_view value, TextCodec&) -> Problem {
                // Three digits at most keeps std::stoi far from overflow and rules out signs and
                // spaces: 100 is taken, 101 passes here but fails the range check, and 0100 or -5
                // become -1 and are refused.
                bool digits = !value.empty() && value.size() <= 3 &&
                              std::all_of(value.begin(), value.end(), [](char c) { return c >= '0' && c <= '9'; });
                int volume = digits ? std::stoi(std::string(value)) : -1;
                if (volume < 0 || volume > kMaxVolume) return "expects a whole number from 0 to 100";
                f.settings.*member = volume;
                return std::nullopt;
            }};
}

// The field's record (settings or account) decides the file it lives in.
template <class Record, std::size_t N>
SettingKey textKey(std::string_view name, Record ConfigFiles::*record, char (Record::*field)[N], bool secret,
                   bool readsStdin) {
    // The array holds the text and its zero, so a char[33] field takes 32 bytes of CP932, the
    // width storeText and showText work with.
    constexpr std::size_t width = N - 1;
    return {.name = name,
            .file = std::is_same_v<Record, RankingAccount> ? FileKind::Ranking : FileKind::Settings,
            .secret = secret,
            .readsStdin = readsStdin,
            .values = readsStdin ? "text, or - to read it from standard input" : "text",
            .show =
                [=](const ConfigFiles& f, TextCodec& codec) {
                    // The first member pointer picks the record inside ConfigFiles, the second the
                    // array inside that record.
                    const char* text = (f.*record).*field;
                    // Only the first byte decides: a field whose first byte is zero lists as not
                    // set, whatever follows it.
                    if (secret) return std::string(text[0] ? "(set)" : "(not set)");
                    return showText(text, width, codec);
                },
            .set = [=](ConfigFiles& f, std::string_view value, TextCodec& codec) -> Problem {
                return storeText((f.*record).*field, width, value, codec);
            }};
}

SettingKey screenModeKey() {
    // The names in stored-value order: 0 full screen, 1 window, 2 ask.
    static constexpr std::array<std::string_view, 3> modes{"full", "window", "ask"};
    return {.name = "screen-mode",
            .file = FileKind::Settings,
            .values = "full | window | ask",
            .show =
                [](const ConfigFiles& f, TextCodec&) {
                    // The game opens a window for any value but full screen or ask.
                    int mode = f.settings.screenMode;
                    // Stored 0 and 2 map straight to their names; any other stored value, 7 or -1
                    // included, lists as window.
                    return std::string(mode == 0 || mode == 2 ? modes[mode] : modes[1]);
                },
            .set = [](ConfigFiles& f, std::string_view value, TextCodec&) -> Problem {
                auto found = std::find(modes.begin(), modes.end(), value);
                if (found == modes.end()) return "expects full, window or ask";
                // The position in modes is the stored value: ask is found at index 2 and stored as
                // 2.
                f.settings.screenMode = static_cast<int>(found - modes.begin());
                return std::nullopt;
            }};
}

SettingKey postingAuthKey() {
    return {.name = "posting-auth",
            .file = FileKind::Settings,
            .values = "oauth | basic",
            .show = [](const ConfigFiles& f,
                       TextCodec&) { return std::string(f.settings.postUseOAuth ? "oauth" : "basic"); },
            .set = [](ConfigFiles& f, std::string_view value, TextCodec&) -> Problem {
                // Exact lowercase words only; any other spelling is refused and the flag keeps its
                // old value.
                if (value != "oauth" && value != "basic") return "expects oauth or basic";
                f.settings.postUseOAuth = value == "oauth" ? 1 : 0;
                return std::nullopt;
            }};
}

// The online settings are plain text in their own file; the file's own rules
// check the values. Secrets may come from standard input, as passwords do.
SettingKey onlineKey(const OnlineSettingName& setting) {
    // The closures capture this name view and the secret flag by value.
    std::string_view name = setting.name;
    bool secret = setting.secret;
    return {.name = name,
            .file = FileKind::Online,
            .secret = secret,
            .readsStdin = secret,
            .values = setting.values,
            .show =
                [=](const ConfigFiles& f, TextCodec&) {
                    std::string value = onlineSettingValue(f.online, name);
                    // An empty value counts as not set, as a zero first byte does for the text
                    // fields.
                    if (secret) return std::string(value.empty() ? "(not set)" : "(set)");
                    return value;
                },
            .set = [=](ConfigFiles& f, std::string_view value, TextCodec&) -> Problem {
                // All checking is left to setOnlineSetting, whose answer is passed back unchanged.
                return setOnlineSetting(f.online, name, value);
            }};
}

// A button's key in "keyboard.cfg", by the key's name; "default" gives it its own again.
std::string_view buttonSettingName(int button) {
    // Built once on first use and kept until exit, because each SettingKey holds its name only as
    // a string_view into these strings, each key- followed by buttonName(b).
    static const auto names = [] {
        std::array<std::string, kKeyboardButtons> n;
        for (int b = 0; b < kKeyboardButtons; ++b) n[static_cast<size_t>(b)] = "key-" + std::string(buttonName(b));
        return n;
    }();
    return names[static_cast<size_t>(button)];
}

SettingKey buttonKey(int button) {
    return {.name = buttonSettingName(button),
            .file = FileKind::Keyboard,
            .values = "a key name (z, enter, space, left-shift, f5, ...) | default",
            .show = [button](const ConfigFiles& f,
                             TextCodec&) { return std::string(keyNameOf(f.keyboard[static_cast<size_t>(button)])); },
            .set = [button](ConfigFiles& f, std::string_view value, TextCodec&) -> Problem {
                // Parsing of the key name, default included, is done by assignKey.
                return assignKey(f.keyboard, button, value);
            }};
}

std::vector<SettingKey> makeKeys() {
    // Named flags make each textKey call read as secret or plain, standard input or argument only;
    // ranking-id and posting-user never read standard input.
    constexpr bool kSecret = true, kPlain = false, kStdin = true, kArgument = false;
    std::vector<SettingKey> keys{
        screenModeKey(),
        volumeKey("bgm-volume", &GameSettings::bgmVolume),
        volumeKey("se-volume", &GameSettings::seVolume),
        switchKey("hud-option", &GameSettings::hudOption),
        switchKey("attribute-marks", &GameSettings::attributeMarks),
        switchKey("posting", &GameSettings::postingEnabled),
        postingAuthKey(),
        textKey("posting-verifier", &ConfigFiles::settings, &GameSettings::postVerifier, kPlain, kStdin),
        textKey("posting-user", &ConfigFiles::settings, &GameSettings::postUser, kPlain, kArgument),
        textKey("posting-password", &ConfigFiles::settings, &GameSettings::postPassword, kSecret, kStdin),
        switchKey("post-on-defeat", &GameSettings::postOnDefeat),
        switchKey("post-on-return", &GameSettings::postOnReturn),
        switchKey("post-on-start", &GameSettings::postOnStart),
        switchKey("post-on-exit", &GameSettings::postOnExit),
        textKey("ranking-id", &ConfigFiles::account, &RankingAccount::id, kPlain, kArgument),
        textKey("ranking-password", &ConfigFiles::account, &RankingAccount::password, kSecret, kStdin),
    };
    // Online keys follow the fixed keys and buttons come last in index order, which fixes the
    // listing order.
    for (const OnlineSettingName& setting : onlineSettingNames()) keys.push_back(onlineKey(setting));
    for (int button = 0; button < kKeyboardButtons; ++button) keys.push_back(buttonKey(button));
    return keys;
}

} // namespace

const std::vector<SettingKey>& settingKeys() {
    // Built on the first call and never changed, so references and pointers into it stay valid
    // until exit.
    static const std::vector<SettingKey> keys = makeKeys();
    return keys;
}

const SettingKey* findSettingKey(std::string_view name) {
    // Linear search in listing order with an exact match on the name; an unknown name gives
    // nullptr.
    for (const SettingKey& key : settingKeys())
        if (key.name == name) return &key;
    return nullptr;
}

} // namespace vesk::cfgtool
