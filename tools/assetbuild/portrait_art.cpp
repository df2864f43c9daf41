// The portraits shown beside a conversation in the message window, drawn by the figure generator from
// the characters' own looks, so that a speaker looks as she walks. content/art/portraits.txt gives
// one block per portrait group; its sheet is vesk/cutin_<group>.tga, cells of 320 x 480, two across,
// one cell per expression in the order of the group's portrait codes.
#include "build_error.h"
#include "character_looks.h"
#include "families.h"
#include "figure.h"
#include "figure_parts.h"
#include "portrait_faces.h"
#include "portrait_render.h"
#include "tga.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace {

// A group holds at most eight expressions (the game keeps eight pictures a group).
constexpr int kMostCells = 8;

// One `cell` line: a face from [faces], then words that change it (`mirror=1`), whose look it is
// (`who=`) and whether the figure holds its things (`items=1`).
struct CellLine {
    Face face;
    std::string who;
    bool items = false;
};

CellLine readCell(const RecipeLine& line, const RecipeSection& faces, const std::string& who, bool items) {
    std::istringstream words(line.value);
    std::string name, word, faceWords;
    words >> name;
    const auto found =
        std::find_if(faces.lines.begin(), faces.lines.end(), [&](const RecipeLine& f) { return f.key == name; });
    if (name.empty() || found == faces.lines.end()) {
        throw BuildError(line.where.str() + ": no face '" + name + "' in [faces]");
    }
    CellLine cell{{}, who, items};
    faceWords = found->value;
    while (words >> word) {
        if (word.rfind("who=", 0) == 0) {
            cell.who = word.substr(4);
        } else if (word.rfind("items=", 0) == 0) {
            cell.items = word.substr(6) != "0";
        } else {
            faceWords += " " + word; // later words win
        }
    }
    cell.face = readFace(faceWords, line.where);
    return cell;
}

// A look without what it carries: a portrait shows the person, and a long weapon would not fit.
Look emptyHanded(Look look) {
    look.item = "none";
    look.offhand = "none";
    look.floating = "none";
    return look;
}

} // namespace

void buildPortraitArt(const std::filesystem::path& content, OutputDir& out) {
    const std::filesystem::path art = content / "art";
    const RecipeFile portraits = RecipeFile::load(art / "portraits.txt");
    Looks looks(art);
    const PortraitStyle style = readPortraitStyle(portraits.section("portrait"), looks.figure());
    const RecipeSection& faces = portraits.section("faces");
    for (const RecipeLine& f : faces.lines) {
        readFace(f.value, f.where); // every face is checked, used or not
    }
    // Every cell is read first; the drawing, which takes the time, is shared among threads.
    struct Sheet {
        std::string file;
        Canvas picture;
    };
    struct Job {
        Look look;
        Face face;
        PortraitStyle style;
        std::size_t sheet;
        int x, y;
        Location where;
    };
    std::vector<Sheet> sheets;
    std::vector<Job> jobs;
    for (const RecipeSection& group : portraits.sections()) {
        if (group.name == "portrait" || group.name == "faces") {
            continue;
        }
        const Params p = group.params();
        p.allowOnly({"who", "cell", "items", "top"});
        const auto lines = group.all("cell");
        if (lines.empty() || lines.size() > kMostCells) {
            throw BuildError(group.where.str() + ": a portrait group has 1 to 8 cells");
        }
        const PortraitStyle groupStyle = p.has("top") ? withTop(style, p.number("top"), p.where("top")) : style;
        const int count = static_cast<int>(lines.size());
        constexpr int kW = PortraitStyle::kWidth, kH = PortraitStyle::kHeight;
        sheets.push_back({"vesk/cutin_" + group.name + ".tga", Canvas(std::min(count, 2) * kW, (count + 1) / 2 * kH)});
        for (int k = 0; k < count; ++k) {
            const CellLine cell = readCell(*lines[k], faces, p.text("who", group.name), p.integer("items", 0) != 0);
            const Look& look = looks.find(cell.who, lines[k]->where);
            jobs.push_back({cell.items ? look : emptyHanded(look), cell.face, groupStyle, sheets.size() - 1, k % 2 * kW,
                            k / 2 * kH, lines[k]->where});
        }
    }
    std::atomic<std::size_t> next{0};
    std::mutex failing;
    std::string failure;
    auto work = [&] {
        for (std::size_t j = next++; j < jobs.size(); j = next++) {
            const Job& job = jobs[j];
            try {
                const Canvas picture = drawPortrait(job.look, job.face, job.style);
                sheets[job.sheet].picture.copy(picture, 0, 0, picture.width(), picture.height(), job.x, job.y);
            } catch (const std::exception& e) {
                const std::lock_guard<std::mutex> lock(failing);
                failure = job.where.str() + ": " + e.what();
            }
        }
    };
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < std::min(2u, std::max(1u, std::thread::hardware_concurrency())); ++t) {
        workers.emplace_back(work);
    }
    work();
    for (std::thread& t : workers) {
        t.join();
    }
    if (!failure.empty()) {
        throw BuildError(failure);
    }
    for (const Sheet& sheet : sheets) {
        out.write(sheet.file, encodeTga(sheet.picture));
    }
}
