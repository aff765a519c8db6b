// Benchmarks of catena-check's whole pipeline (load, duplicate check, chain check and the two
// reports) through catena::cli::run, on generated chains of 10,000, 100,000 and 1,000,000 words,
// in the double and in the simple game, and on the reference chain of real words: ten chains of
// 100,000 words walked over Debian's Italian word list, where more than half the rows repeat an
// earlier one. A last one loads the reference chain as CARICA does in the window and reports the
// longest time between two rounds of event handling. The chains are written once into a
// temporary folder, which goes when the run ends.
#include "chain_generator.h"
#include "cli_platform.h"
#include "program.h"
#include "run.h"
#include "word_list_chain.h"

#include <algorithm>
#include <array>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr std::int64_t ChainSizes[] = {10'000, 100'000, 1'000'000};
constexpr std::string_view Modes[] = {"--double", "--simple"};
constexpr std::string_view ReportFiles[] = {"CatErrori.txt", "CatRegole.txt"};
constexpr const char* ItalianWordList = "/usr/share/dict/italian"; // Debian's witalian
// The reference chain: ten players' chains of 100,000 words, with CR LF line ends.
constexpr catena::bench::WordListOptions ReferenceChain{
    .words = 1'000'000, .chains = 10, .seed = 1, .lineEnd = catena::bench::LineEnd::CrLf};

// What catena-check prints goes nowhere: the run's time is what counts.
class NullBuffer : public std::streambuf {
protected:
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
    std::streamsize xsputn(const char*, std::streamsize count) override { return count; }
};

// A temporary folder with the generated chains and a report folder for each benchmark.
class Workspace {
public:
    Workspace() : m_root(makeRoot()) {}
    ~Workspace() {
        std::error_code ignored;
        fs::remove_all(m_root, ignored);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    // The chain of the given number of words, generated on first use; nothing if it could not
    // be written.
    std::optional<fs::path> chainFile(std::size_t words) {
        if (auto known = m_chains.find(words); known != m_chains.end())
            return known->second;
        const fs::path file = m_root / ("chain-" + std::to_string(words) + ".txt");
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        catena::bench::GeneratorOptions options;
        options.words = words;
        catena::bench::GenerateChain(out, options);
        out.close();
        if (!out)
            return std::nullopt;
        m_chains.emplace(words, file);
        return file;
    }

    // The reference chain, generated on first use; nothing (with the reason) if the word list
    // is missing or the chain could not be written.
    std::optional<fs::path> referenceFile(std::string& reason) {
        if (m_reference)
            return m_reference;
        const auto words = catena::bench::ReadWordList(ItalianWordList, reason);
        if (!words) {
            reason = std::string("the word list ") + ItalianWordList + " " + reason;
            return std::nullopt;
        }
        const fs::path file = m_root / "reference.txt";
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        catena::bench::GenerateWordListChain(out, *words, ReferenceChain);
        out.close();
        if (!out) {
            reason = "the reference chain could not be written";
            return std::nullopt;
        }
        m_reference = file;
        return file;
    }

    fs::path reportFolder(std::string_view mode, std::string_view chain) {
        const fs::path folder =
            m_root / ("reports" + std::string(mode.substr(1)) + "-" + std::string(chain));
        fs::create_directories(folder);
        return folder;
    }

private:
    // A new folder under the system's temporary one, named after this process.
    static fs::path makeRoot() {
        const fs::path base = fs::temp_directory_path();
        for (int attempt = 0;; ++attempt) {
            const fs::path root = base / ("catena-bench-" + std::to_string(::getpid()) + "-" +
                                          std::to_string(attempt));
            if (fs::create_directory(root))
                return root;
        }
    }

    fs::path m_root;
    std::map<std::size_t, fs::path> m_chains;
    std::optional<fs::path> m_reference;
};

bool reportsWritten(const fs::path& folder) {
    for (std::string_view name : ReportFiles) {
        std::error_code ec;
        if (fs::file_size(folder / name, ec) == 0 || ec)
            return false;
    }
    return true;
}

void clearReports(const fs::path& folder) {
    for (std::string_view name : ReportFiles) {
        std::error_code ignored;
        fs::remove(folder / name, ignored);
    }
}

// Runs catena-check on the chain, in the mode, as many times as the benchmark asks.
void runPipeline(benchmark::State& state, const fs::path& chain, const fs::path& reports,
                 std::string_view mode) {
    clearReports(reports);
    const std::string chainArg = chain.string();
    const std::string reportArg = reports.string();
    const std::array<std::string_view, 4> args = {mode, "--report-dir", reportArg, chainArg};

    NullBuffer discard;
    std::ostream out(&discard);
    std::ostringstream err;
    int status = catena::cli::ExitClean;
    for (auto _ : state) {
        status = catena::cli::run(args, out, err);
        if (status == catena::cli::ExitTrouble)
            break;
    }

    // The chains hold repeated words and broken steps on purpose: a run that finds nothing, or
    // writes no reports, measured something else than the real work.
    if (status == catena::cli::ExitTrouble)
        state.SkipWithError(("catena-check failed: " + err.str()).c_str());
    else if (status != catena::cli::ExitErrorsFound)
        state.SkipWithError("catena-check found no error in a chain made with errors");
    else if (!reportsWritten(reports))
        state.SkipWithError("catena-check wrote no reports");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(chain)));
}

void benchmarkGenerated(benchmark::State& state, Workspace& workspace, std::string_view mode) {
    const auto words = static_cast<std::size_t>(state.range(0));
    const std::optional<fs::path> chain = workspace.chainFile(words);
    if (!chain) {
        state.SkipWithError("the chain could not be generated");
        return;
    }
    runPipeline(state, *chain, workspace.reportFolder(mode, std::to_string(words)), mode);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(words));
}

void benchmarkReference(benchmark::State& state, Workspace& workspace, std::string_view mode) {
    std::string reason;
    const std::optional<fs::path> chain = workspace.referenceFile(reason);
    if (!chain) {
        state.SkipWithError(reason.c_str());
        return;
    }
    runPipeline(state, *chain, workspace.reportFolder(mode, "reference"), mode);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(ReferenceChain.words));
}

// The command-line platform, with the time of every round of event handling noted.
class EventTimesPlatform final : public catena::Platform {
public:
    using Clock = std::chrono::steady_clock;

    explicit EventTimesPlatform(std::ostream& err) : m_platform(err) {}

    std::optional<std::string> ShowFileChooser(const catena::OpenFileRequest& request) override {
        return m_platform.ShowFileChooser(request);
    }
    bool DoEvents() override {
        rounds.push_back(Clock::now());
        return m_platform.DoEvents();
    }
    void Repaint() override { m_platform.Repaint(); }
    std::string CurrentFolder() override { return m_platform.CurrentFolder(); }
    bool SetCurrentFolder(const std::string& folder, int& error) override {
        return m_platform.SetCurrentFolder(folder, error);
    }
    bool OpenAddress(const std::string& address, std::string& reason) override {
        return m_platform.OpenAddress(address, reason);
    }
    void ShowFailure(const catena::Failure& failure) override { m_platform.ShowFailure(failure); }
    void EndProgram() override { m_platform.EndProgram(); }

    [[nodiscard]] bool Failed() const { return m_platform.Failed(); }

    std::vector<Clock::time_point> rounds;

private:
    catena::cli::CliPlatform m_platform;
};

// CARICA on the reference chain, as the window runs it: the longest time the window would go
// without handling its events (from the click to the first round, between rounds, and from the
// last round to the end of the load), as the counter longest_gap_ms (the largest of all
// iterations), and the rounds of one load.
void benchmarkLoadEvents(benchmark::State& state, Workspace& workspace) {
    std::string reason;
    const std::optional<fs::path> chain = workspace.referenceFile(reason);
    if (!chain) {
        state.SkipWithError(reason.c_str());
        return;
    }
    std::ostringstream err;
    double longestMs = 0;
    std::size_t rounds = 0;
    for (auto _ : state) {
        EventTimesPlatform platform(err);
        catena::Program program(platform, catena::Settings{fs::temp_directory_path().string(), {}});
        const auto start = EventTimesPlatform::Clock::now();
        program.LoadWordFile(chain->string());
        auto last = start;
        for (const auto& round : platform.rounds) {
            longestMs = std::max(longestMs,
                                 std::chrono::duration<double, std::milli>(round - last).count());
            last = round;
        }
        longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(
                                            EventTimesPlatform::Clock::now() - last)
                                            .count());
        rounds = platform.rounds.size();
        if (platform.Failed() || program.State().List2.Empty()) {
            state.SkipWithError(("the load failed: " + err.str()).c_str());
            return;
        }
    }
    state.counters["longest_gap_ms"] = longestMs;
    state.counters["event_rounds"] = static_cast<double>(rounds);
}

void registerBenchmarks(Workspace& workspace) {
    for (std::string_view mode : Modes) {
        const std::string name = "pipeline/" + std::string(mode.substr(2));
        auto* benchmark =
            benchmark::RegisterBenchmark(name.c_str(), [&workspace, mode](benchmark::State& state) {
                benchmarkGenerated(state, workspace, mode);
            });
        benchmark->ArgName("words")->Unit(benchmark::kMillisecond)->UseRealTime();
        for (std::int64_t words : ChainSizes)
            benchmark->Arg(words);
        benchmark::RegisterBenchmark((name + "/reference").c_str(),
                                     [&workspace, mode](benchmark::State& state) {
                                         benchmarkReference(state, workspace, mode);
                                     })
            ->Unit(benchmark::kMillisecond)
            ->UseRealTime();
    }
    benchmark::RegisterBenchmark(
        "load/events/reference",
        [&workspace](benchmark::State& state) { benchmarkLoadEvents(state, workspace); })
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
}

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Workspace workspace;
    registerBenchmarks(workspace);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
