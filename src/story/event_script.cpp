/*
 * Turns script text into EventCommand values. The text is cut to the file limit and split into
 * lines at line feeds, and each non-empty line into comma fields. The first field names the
 * command; the rest give numbers, looked-up names and the text. Every deviation is reported, never
 * fatal, and the reports are sorted by line.
 */
#include "story/event_script.h"

#include "data/constants.h"
#include "platform/sjis.h"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace vesk {

namespace {

// Like the C library's decimal conversion: blanks, a sign, digits; anything else reads 0.
int number(std::string_view field) {
    std::string text(field);
    // strtol returns a long, so the clamp keeps the value inside int: "99999999999" reads
    // 2000000000.
    return static_cast<int>(std::clamp(std::strtol(text.c_str(), nullptr, 10), -2'000'000'000L, 2'000'000'000L));
}

bool listed(ConstantFamily family, std::string_view name) {
    for (const ConstantEntry& e : constantTable(family))
        if (name == e.name) return true;
    return false;
}

// Always yields at least one part; a trailing separator gives an empty last one, so "a,b," splits
// into a, b and an empty part.
std::vector<std::string_view> split(std::string_view line, char at) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = line.find(at, start);
        parts.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

} // namespace

std::vector<EventCommand> ParseEventScript(std::string_view file, std::vector<ScriptProblem>* problems) {
    auto report = [&](int line, std::string what) {
        if (problems) problems->push_back({line, std::move(what)});
    };
    if (file.size() > kEventFileLimit) {
        report(0, "the file is longer than " + std::to_string(kEventFileLimit) + " bytes: the rest is not read");
        file = file.substr(0, kEventFileLimit);
    }
    std::vector<EventCommand> commands;
    std::vector<std::string_view> lines = split(file, '\n');
    // A file ending in a line feed leaves an empty last piece, which pop_back drops silently; an
    // empty file gives no lines.
    if (!lines.back().empty()) report(static_cast<int>(lines.size()), "the last line has no line feed and is left out");
    lines.pop_back();
    for (std::size_t n = 0; n < lines.size(); ++n) {
        std::string_view line = lines[n];
        const int at = static_cast<int>(n + 1);
        if (line.empty()) continue;
        std::vector<std::string_view> fields = split(line, ',');
        if (fields.size() < kEventFields) report(at, "fewer than ten fields: the missing ones read 0");
        if (fields.size() > kEventFields) report(at, "more than ten fields: the text ends at its first comma");
        // Missing fields become empty views, which number reads as 0.
        fields.resize(std::max<std::size_t>(fields.size(), kEventFields));
        EventCommand c;
        std::optional<int> code = LookupEvent(fields[0]);
        if (!code) report(at, "unknown command " + std::string(fields[0]));
        c.code = code.value_or(-1);
        // Fields 1 to 8 become args 0 to 7 before any name lookup overwrites some of them.
        for (int i = 0; i < 8; ++i) c.args[i] = number(fields[static_cast<std::size_t>(i + 1)]);
        auto named = [&](ConstantFamily family, std::size_t field, int (*lookup)(std::string_view)) {
            // An empty field takes the table's default, as a missing one does.
            if (!fields[field].empty() && !listed(family, fields[field]))
                report(at, "unknown name " + std::string(fields[field]));
            // The lookup still runs for an unknown name; only the report marks it.
            return lookup(fields[field]);
        };
        if (c.code == EV_TALK || c.code == EV_TIMETALK) {
            c.args[1] = named(ConstantFamily::Portrait, 2, LookupPortrait);
            c.args[2] = named(ConstantFamily::Portrait, 3, LookupPortrait);
        } else if (c.code == EV_DISPOSE) {
            c.args[0] = named(ConstantFamily::Action, 1, LookupAction);
        } else if (c.code == EV_FADEOUT) {
            c.args[1] = named(ConstantFamily::Fade, 2, LookupFade);
        }
        std::string_view text = fields[9];
        // Texts of 164 bytes or more exceed the 163 the array holds beside its zero.
        if (text.size() >= EventCommand::kTextBytes) report(at, "the text is longer than 163 bytes and is cut");
        copyBounded(c.text, sizeof c.text, text);
        // Counts options from the stored text, so options lost to the byte limit are missing here
        // too.
        if (c.code == EV_CHOICE && static_cast<int>(ChoiceTexts(c).size()) < c.args[0])
            report(at, "a choice of " + std::to_string(c.args[0]) + " options without a text for each");
        commands.push_back(c);
    }
    // Stable, so reports for one line keep their order; the last-line report, pushed first, moves
    // after the earlier lines.
    if (problems)
        std::stable_sort(problems->begin(), problems->end(),
                         [](const ScriptProblem& a, const ScriptProblem& b) { return a.line < b.line; });
    return commands;
}

std::vector<std::string> ChoiceTexts(const EventCommand& choice) {
    std::vector<std::string> texts;
    std::string_view all = choice.text;
    // An empty text gives no options rather than one empty one; "a|" gives a and an empty option.
    if (all.empty()) return texts;
    for (std::string_view t : split(all, '|')) texts.emplace_back(t);
    return texts;
}

} // namespace vesk
