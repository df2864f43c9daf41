// The music: every content/music/*.score becomes veskbgm/<name>.mp3 through FluidSynth and LAME, and
// content/music/titles.txt becomes veskbgm/titles.txt in CP932. Rendering takes seconds per track,
// so each track's inputs are hashed and a track whose hash is unchanged is not rendered again.
#include "../build_error.h"
#include "../cp932.h"
#include "../families.h"
#include "../rng.h"
#include "render.h"
#include "score.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>

namespace {

constexpr int kTracks = 32;
constexpr int kTitleBytes = 63;
// Raised whenever cutting, levelling or encoding changes, so every track is made again.
constexpr int kRendererVersion = 1;

std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One UTF-8 line per track number; the game shows line n while track n starts.
std::vector<std::string> loadTitles(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw BuildError("missing titles: " + path.string());
    }
    std::vector<std::string> titles;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const Location where{path.string(), static_cast<int>(titles.size()) + 1};
        const Cp932Text title = toCp932(line);
        if (!title.fault.empty()) {
            throw BuildError(where.str() + ": " + title.fault);
        }
        titles.emplace_back(title.bytes.begin(), title.bytes.end());
        if (titles.back().size() > kTitleBytes) {
            throw BuildError(where.str() + ": a title takes at most 63 bytes in CP932");
        }
    }
    if (titles.size() != kTracks) {
        throw BuildError(path.string() + ": " + std::to_string(titles.size()) + " lines, one per track 0..31 wanted");
    }
    return titles;
}

std::string hex(std::uint64_t v) {
    std::ostringstream s;
    s << std::hex << v;
    return s.str();
}

std::uint64_t hashBytes(const std::vector<std::uint8_t>& bytes) {
    return hashName(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

struct Job {
    TrackPlan plan;
    std::string key; // hash of everything the MP3 is made from
    std::vector<std::uint8_t> mp3;
    bool cached = false;
    std::exception_ptr error;
};

// A cached MP3 is used when the key beside it matches and the MP3 is the one that key was written for.
bool loadCached(Job& job, const std::filesystem::path& cache, const std::filesystem::path& mp3) {
    std::istringstream stored(readText(cache / (job.plan.name + ".key")));
    std::string key, mp3Hash;
    stored >> key >> mp3Hash;
    if (key != job.key || !std::filesystem::is_regular_file(mp3)) {
        return false;
    }
    const std::string bytes = readText(mp3);
    job.mp3.assign(bytes.begin(), bytes.end());
    job.cached = hex(hashBytes(job.mp3)) == mp3Hash;
    return job.cached;
}

// Renders the jobs on every core: each track is one FluidSynth and one LAME run, independent of the rest.
void renderAll(std::vector<Job*>& jobs, const RenderSettings& settings, const std::filesystem::path& work) {
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            try {
                jobs[i]->mp3 = renderTrack(jobs[i]->plan, settings, work);
            } catch (...) {
                jobs[i]->error = std::current_exception();
            }
        }
    };
    const std::size_t count = std::min<std::size_t>(jobs.size(), std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < count; ++i) {
        threads.emplace_back(worker);
    }
    for (std::thread& t : threads) {
        t.join();
    }
    for (const Job* job : jobs) {
        if (job->error) {
            std::rethrow_exception(job->error);
        }
    }
}

} // namespace

void buildMusic(const std::filesystem::path& content, OutputDir& out) {
    const std::filesystem::path music = content / "music";
    const RenderSettings settings = loadRenderSettings(music / "render.txt");
    const std::vector<std::string> titles = loadTitles(music / "titles.txt");

    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(music)) {
        if (entry.path().extension() == ".score") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    const std::filesystem::path cache = out.root() / "veskbgm" / ".cache";
    std::filesystem::create_directories(cache);
    const std::string settingsText = settings.describe() + " v" + std::to_string(kRendererVersion);
    std::vector<Job> jobs;
    std::vector<bool> trackTaken(kTracks, false);
    for (const auto& file : files) {
        const Score score = loadScore(file);
        if (trackTaken[static_cast<std::size_t>(score.track)] ||
            titles[static_cast<std::size_t>(score.track)].empty()) {
            throw BuildError(file.string() + ": track " + std::to_string(score.track) +
                             " is taken by another score or has no title");
        }
        trackTaken[static_cast<std::size_t>(score.track)] = true;
        Job job;
        job.plan = planTrack(score, file.stem().string(), settings);
        job.key = hex(mixSeed(hashBytes(job.plan.midi), hashName(settingsText)));
        jobs.push_back(std::move(job));
    }
    std::vector<Job*> toRender;
    for (Job& job : jobs) {
        if (!loadCached(job, cache, out.root() / "veskbgm" / (job.plan.name + ".mp3"))) {
            toRender.push_back(&job);
        }
    }
    renderAll(toRender, settings, cache);
    for (const Job& job : jobs) {
        out.write("veskbgm/" + job.plan.name + ".mp3", job.mp3);
        std::ofstream(cache / (job.plan.name + ".key"), std::ios::trunc)
            << job.key << ' ' << hex(hashBytes(job.mp3)) << '\n';
    }
    std::string text;
    for (const std::string& title : titles) {
        text += title + "\n";
    }
    out.write("veskbgm/titles.txt", std::vector<std::uint8_t>(text.begin(), text.end()));
}
