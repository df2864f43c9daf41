/*
 * Accepts a dungeon file for the public list. The bytes must pass the game's checker and then its
 * reader. Each text comes from the request when given, else from the file's header, and the texts
 * are held to the list's limits before the store assigns an entry number. Every refusal leaves
 * number at -1 with problem set.
 */
#include "publishing.h"

#include "ranking_rules.h"
#include "world/custom_dungeon.h"
#include "world/custom_dungeon_check.h"

namespace vesk::server {

namespace {

// Title and author may take 16 bytes and the comment 160. Only the comment may hold line breaks,
// through the breaks flag.
constexpr std::size_t kNameBytes = 16, kCommentBytes = 160;

} // namespace

PublishOutcome PublishDungeon(Store& store, const PublishRequest& request) {
    PublishOutcome out;
    DunCheck check = CheckCustomDungeon(request.file);
    if (!check) {
        out.problem = std::string("the dungeon file is refused: ") + DunProblemEnglish(check.problem);
        if (check.floor > 0) out.problem += " (floor " + std::to_string(check.floor) + ")";
        return out;
    }
    std::optional<CustomDungeonFile> file = ReadCustomDungeon(request.file);
    if (!file) {
        out.problem = "the dungeon file cannot be read";
        return out;
    }
    PublishedDungeon d;
    // value_or takes a given empty text over the header, so an empty title override is refused
    // just below.
    d.title = request.title.value_or(file->title);
    d.author = request.author.value_or(file->author);
    d.comment = request.comment.value_or(file->comment);
    d.difficulty = file->difficulty;
    d.floors = file->floorCount;
    d.carryIn = file->carryIn;
    d.herbsKnown = file->herbsKnown;
    // The file's scrollsKnown flag becomes grimoiresKnown in the listing.
    d.grimoiresKnown = file->scrollsKnown;
    d.rodsKnown = file->rodsKnown;
    if (d.title.empty()) {
        out.problem = "the dungeon has no title";
        return out;
    }
    // The loop stops at the first problem, which reads, for example, "the author " followed by
    // ListTextProblem's reason.
    for (auto [name, text, limit, breaks] :
         {std::tuple{"title", &d.title, kNameBytes, false}, std::tuple{"author", &d.author, kNameBytes, false},
          std::tuple{"comment", &d.comment, kCommentBytes, true}}) {
        if (std::optional<std::string> why = ListTextProblem(*text, limit, breaks)) {
            out.problem = std::string("the ") + name + " " + *why;
            return out;
        }
    }
    // A negative number from the store is reported as a storage failure.
    out.number = store.publish(d, request.file);
    if (out.number < 0) out.problem = "the dungeon could not be stored";
    return out;
}

} // namespace vesk::server
