// The shortest-chain search on witalian's words as catena-check --percorso takes them: the time
// to index the words, then each of 1,000 random pairs (fixed seed) searched one at a time on one
// thread with the index warm, in both modes; the median, the 95th percentile and the worst,
// and how many pairs found a chain. Also the pairs that end in "none within the limit".
// Usage: shortest_chain_bench [PAIRS] [LIMIT]
#include "chain_words.h"
#include "search_words.h"
#include "shortest_chain.h"
#include "spelling_dictionary.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The vector is taken by value, so the sort leaves the caller's times in the order they were
// measured. The index is p times the count, cut to a whole number: for 1,000 values p = 0.5 reads
// index 500, while p = 1.0 gives 1,000, which the min brings back to 999, the largest value.
double percentile(std::vector<double> values, double p) {
    // On an empty list size() - 1 would wrap round and the read would fall out of bounds; `none`
    // is empty when every pair has a chain.
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(p * values.size()))];
}

} // namespace

int main(int argc, char** argv) {
    const std::size_t pairs = argc > 1 ? std::stoul(argv[1]) : 1000;
    const int limit = argc > 2 ? std::stoi(argv[2]) : catena::DefaultMostSteps;
    catena::DictionaryFiles files = catena::SystemDictionaryFiles();
    files.cacheFolder = catena::DefaultCacheFolder();
    auto start = Clock::now();
    auto loaded = catena::SpellingDictionary::Load(files);
    if (!std::holds_alternative<std::unique_ptr<catena::SpellingDictionary>>(loaded)) {
        std::fprintf(stderr, "Il dizionario non si legge\n");
        return 2;
    }
    // The reference points to the object that `loaded` owns, so `loaded` has to stay alive and
    // unchanged while the dictionary is in use.
    const auto& dictionary = *std::get<std::unique_ptr<catena::SpellingDictionary>>(loaded);
    const double loadMillis = millisSince(start);
    start = Clock::now();
    const std::vector<std::string_view> list = dictionary.ListWords();
    const std::vector<std::string> words = catena::SearchWordsOf(list, {}, {}, &dictionary);
    const double listMillis = millisSince(start);
    start = Clock::now();
    // Built once for both modes and timed apart, so the search times below include no indexing.
    const catena::ChainWords index(words);
    const double indexMillis = millisSince(start);
    std::printf("dizionario %.1f ms, parole %.1f ms, indice %.1f ms: %zu parole, %zu chiavi\n",
                loadMillis, listMillis, indexMillis, index.Size(), index.KeyCount());

    for (const bool doubleChain : {false, true}) {
        // Seeded afresh for each mode, so the simple and the double chains are searched on the
        // same pairs and their times can be compared.
        std::mt19937 random(2026);
        // Both ends of the range are inclusive, hence the 1 taken off the size.
        std::uniform_int_distribution<catena::WordId> pick(
            0, static_cast<catena::WordId>(index.Size() - 1));
        std::vector<double> all, none;
        std::size_t found = 0, withinLimit = 0;
        for (std::size_t p = 0; p < pairs; ++p) {
            catena::ChainQuery query;
            query.from = index.Word(pick(random));
            query.to = index.Word(pick(random));
            query.doubleChain = doubleChain;
            query.mostSteps = limit;
            start = Clock::now();
            const catena::ChainResult result = catena::ShortestChains(index, query);
            const double millis = millisSince(start);
            all.push_back(millis);
            // Any outcome but Found puts its time in `none`, and NoneWithinLimit is also counted
            // apart. With 1,000 pairs, 900 found and 30 stopped by the limit, `none` holds 100
            // times and the last count printed is 100 - 30 = 70.
            if (result.outcome == catena::ChainOutcome::Found)
                ++found;
            else
                none.push_back(millis);
            if (result.outcome == catena::ChainOutcome::NoneWithinLimit)
                ++withinLimit;
        }
        std::printf(
            "%s: %zu coppie, trovate %zu, nessuna entro %d passi %zu, nessuna del tutto %zu\n"
            "  tutte: mediana %.2f ms, 95%% %.2f ms, massimo %.2f ms\n"
            "  senza catena: mediana %.2f ms, 95%% %.2f ms, massimo %.2f ms\n",
            doubleChain ? "doppia" : "semplice", pairs, found, limit, withinLimit,
            none.size() - withinLimit, percentile(all, 0.5), percentile(all, 0.95),
            percentile(all, 1.0), percentile(none, 0.5), percentile(none, 0.95),
            percentile(none, 1.0));
    }
}
