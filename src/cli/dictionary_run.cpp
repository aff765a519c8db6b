/*
 * Loads the dictionary through a future and prints the help lines for broken steps and unknown
 * words. PrintBridges first has longBridgesOf search, in parallel, for the steps that one word
 * cannot bridge, and only then writes, so the lines come out in the order of the findings. The
 * one-word bridges and the suggestions are taken from the findings as they are.
 */
#include "dictionary_run.h"

#include "bridge_line.h"
#include "long_bridge.h"
#include "parallel.h"
#include "search_words.h"

#include <ostream>
#include <vector>

namespace catena::cli {

DictionaryLoading::DictionaryLoading(const std::string& path, const std::string& playerWords)
    // Where no thread can be started (WebAssembly), it is read when taken.
    : m_loading(std::async(ThreadsAvailable() ? std::launch::async : std::launch::deferred,
                           [path, playerWords] {
                               DictionaryFiles files =
                                   path.empty() ? SystemDictionaryFiles() : DictionaryFilesAt(path);
                               files.cacheFolder = DefaultCacheFolder();
                               files.playerWords = playerWords;
                               SpellingDictionary::Loaded loaded = SpellingDictionary::Load(files);
                               // Only a loaded dictionary has a speller to make; what could not be
                               // read passes unchanged to take().
                               if (const auto* dictionary =
                                       std::get_if<std::unique_ptr<SpellingDictionary>>(&loaded))
                                   (*dictionary)->MakeSpellerAside();
                               return loaded;
                           })) {}

namespace {

// For each broken step without a bridge of one word, the shortest bridges of up to three words,
// as many as the window weighs. The words are indexed only when some step needs them.
std::vector<std::vector<std::vector<std::string>>>
longBridgesOf(const FormState& form, const Findings& findings, const Dictionary& dictionary) {
    // One entry for each broken step, at the same index as in findings.broken. The entries of
    // steps that already have a one-word bridge stay empty.
    std::vector<std::vector<std::vector<std::string>>> bridges(findings.broken.size());
    std::vector<std::size_t> needing;
    for (std::size_t i = 0; i < findings.broken.size(); ++i) {
        // An empty list also means bridges that were never asked for, so findings made without the
        // helps send every broken step to the long search.
        if (findings.broken[i].bridges.empty())
            needing.push_back(i);
    }
    if (needing.empty())
        return bridges;
    const std::vector<std::string_view> list = dictionary.ListWords();
    // Built once, with no words added or refused for the player, and then shared by all the parts,
    // which only read it.
    const ChainWords words(SearchWordsOf(list, {}, {}, &dictionary));
    // The indices in `needing` are distinct, so each part writes its own elements of `bridges` and
    // no lock is needed. If only steps 1 and 4 of five lack a bridge, `needing` is {1, 4}, and k =
    // 1 fills bridges[4].
    ParallelParts(needing.size(), PartCount(needing.size(), 1),
                  [&](std::size_t, std::size_t begin, std::size_t end) {
                      for (std::size_t k = begin; k < end; ++k) {
                          const BrokenStep& step = findings.broken[needing[k]];
                          bridges[needing[k]] =
                              FindLongBridges(step.previous, step.word, form.DoubleChain(), words,
                                              dictionary, MostLongBridgesWeighed);
                      }
                  });
    return bridges;
}

} // namespace

void PrintBridges(const FormState& form, const Findings& findings, const Dictionary& dictionary,
                  std::ostream& out) {
    std::vector<std::vector<std::vector<std::string>>> longBridges =
        longBridgesOf(form, findings, dictionary);
    const UsedWord used = UsedWordsOf(form);
    // Each entry of longBridges is moved from once, which is fine because no step is visited
    // twice.
    for (std::size_t i = 0; i < findings.broken.size(); ++i) {
        const BrokenStep& step = findings.broken[i];
        out << step.previous << " -> " << step.word << ": "
            << BridgeLine({step.bridges, std::move(longBridges[i])}, used) << '\n';
    }
    for (const UnknownWord& word : findings.unknown)
        out << SuggestionLine(word.word, word.reason, word.suggestions) << '\n';
}

void PrintSuggestions(const Findings& findings, std::ostream& out) {
    for (const UnknownWord& word : findings.unknown) {
        out << word.word << ": ";
        if (word.suggestions.empty())
            out << "nessun suggerimento";
        // The first suggestion follows "forse " and each later one a comma; with no suggestions
        // the loop adds nothing to the text above.
        for (std::size_t k = 0; k < word.suggestions.size(); ++k)
            out << (k > 0 ? ", " : "forse ") << word.suggestions[k];
        out << '\n';
    }
}

} // namespace catena::cli
