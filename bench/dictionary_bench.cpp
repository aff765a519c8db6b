// What the dictionary costs: loading it, and looking up real words and made-up ones (the
// distinct words of a generated chain, nearly all made up), with and without the quick test
// in front of hunspell. Reads Debian's hunspell-it and witalian.
#include "chain_generator.h"
#include "find_bridges.h"
#include "spelling_dictionary.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unordered_set>
#include <vector>

namespace catena {
namespace {

std::unique_ptr<SpellingDictionary> loaded(bool quickTest, const std::string& cacheFolder = {}) {
    DictionaryFiles files = SystemDictionaryFiles();
    files.cacheFolder = cacheFolder;
    auto result = SpellingDictionary::Load(files, quickTest);
    if (auto* dictionary = std::get_if<std::unique_ptr<SpellingDictionary>>(&result))
        return std::move(*dictionary);
    return nullptr;
}

// The plain lower-case words of witalian's list, in capitals, as a player writes them.
const std::vector<std::string>& realWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> read;
        std::ifstream in("/usr/share/dict/italian");
        for (std::string line; std::getline(in, line);) {
            if (!line.empty() && std::all_of(line.begin(), line.end(),
                                             [](char c) { return c >= 'a' && c <= 'z'; })) {
                for (char& c : line)
                    c = static_cast<char>(c - 'a' + 'A');
                read.push_back(line);
            }
        }
        return read;
    }();
    return words;
}

// The distinct words of a generated chain of 100,000 words, in the order of the chain.
const std::vector<std::string>& chainWords() {
    static const std::vector<std::string> words = [] {
        std::ostringstream chain;
        bench::GenerateChain(chain, {.words = 100000});
        std::istringstream lines(chain.str());
        std::unordered_set<std::string> seen;
        std::vector<std::string> read;
        for (std::string line; std::getline(lines, line);) {
            std::size_t begin = line.starts_with('=') ? 1 : 0;
            std::size_t end = begin;
            while (end < line.size() && line[end] >= 'A' && line[end] <= 'Z')
                ++end;
            std::string word = line.substr(begin, end - begin);
            if (!word.empty() && seen.insert(word).second)
                read.push_back(std::move(word));
        }
        return read;
    }();
    return words;
}

// quick: 0 hunspell alone, 1 the quick test made, 2 the quick test taken from the cache.
void BM_Load(benchmark::State& state) {
    const bool quickTest = state.range(0) != 0;
    std::string cache;
    if (state.range(0) == 2) {
        char folder[] = "/tmp/catena-bench-XXXXXX";
        cache = ::mkdtemp(folder) ? folder : "";
        loaded(true, cache); // made once, kept
    }
    for (auto _ : state) {
        auto dictionary = loaded(quickTest, cache);
        if (!dictionary) {
            state.SkipWithError("dizionario non leggibile");
            return;
        }
        state.PauseTiming(); // freeing hunspell's objects is not loading
        dictionary.reset();
        state.ResumeTiming();
    }
    if (!cache.empty())
        std::filesystem::remove_all(cache);
}
BENCHMARK(BM_Load)->ArgName("quick")->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void lookUp(benchmark::State& state, const std::vector<std::string>& words) {
    const auto dictionary = loaded(state.range(0) != 0);
    if (!dictionary) {
        state.SkipWithError("dizionario non leggibile");
        return;
    }
    const std::vector<std::string_view> views(words.begin(), words.end());
    std::vector<std::uint8_t> known(views.size());
    for (auto _ : state) {
        dictionary->LookUp(views, known);
        benchmark::DoNotOptimize(known.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(views.size()));
    state.counters["known"] =
        static_cast<double>(std::count(known.begin(), known.end(), std::uint8_t{1}));
    state.counters["spellers"] = static_cast<double>(dictionary->Describe().spellers);
}

void BM_LookUpRealWords(benchmark::State& state) {
    lookUp(state, realWords());
}
BENCHMARK(BM_LookUpRealWords)->ArgName("quick")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LookUpChainWords(benchmark::State& state) {
    lookUp(state, chainWords());
}
BENCHMARK(BM_LookUpChainWords)->ArgName("quick")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Broken steps of words of 5, 8, 10 and 12 letters, and the hardest kind: two words of ten
// letters that share all but two, in another order (every edit of one stays near the other).
constexpr std::pair<const char*, const char*> BrokenSteps[] = {
    {"CASSA", "MORTE"},           {"CAMPANA", "CAMMINARE"},
    {"SPETTACOLO", "SPAVENTATO"}, {"PASSEGGIATA", "PASTICCERIA"},
    {"CAMPANELLO", "PELLICANMI"},
};

void BM_Bridges(benchmark::State& state) {
    const auto dictionary = loaded(true);
    if (!dictionary) {
        state.SkipWithError("dizionario non leggibile");
        return;
    }
    const auto [previous, failing] = BrokenSteps[state.range(0)];
    const bool doubleChain = state.range(1) != 0;
    std::size_t found = 0;
    for (auto _ : state)
        found = FindBridges(previous, failing, doubleChain, *dictionary).size();
    state.SetLabel(std::string(previous) + " -> " + failing);
    state.counters["bridges"] = static_cast<double>(found);
}
BENCHMARK(BM_Bridges)
    ->ArgNames({"step", "double"})
    ->ArgsProduct({{0, 1, 2, 3, 4}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

// Unknown words of 4, 6, 8, 10 and 13 letters, one misspelt and one made up of each, as a
// checked chain asks suggestions for them; per word.
constexpr const char* UnknownWords[] = {
    "CSAA",     "QXZW",       "GATTTO",     "ZBRQEU",        "MACCHNNA",
    "TRUPLOVS", "SPETACCOLO", "PRIBELTUZA", "PASSEGGIATTAA", "VRONTEKLIPASU",
};

void BM_Suggestions(benchmark::State& state) {
    const auto dictionary = loaded(true);
    if (!dictionary) {
        state.SkipWithError("dizionario non leggibile");
        return;
    }
    const bool doubleChain = state.range(0) != 0;
    std::size_t found = 0;
    for (auto _ : state) {
        found = 0;
        for (const char* word : UnknownWords)
            found += FindSuggestions(word, doubleChain, *dictionary).size();
    }
    state.SetItemsProcessed(state.iterations() *
                            static_cast<std::int64_t>(std::size(UnknownWords)));
    state.counters["suggestions"] = static_cast<double>(found);
}
BENCHMARK(BM_Suggestions)->ArgName("double")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace catena

BENCHMARK_MAIN();
