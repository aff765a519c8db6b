#include "dictionary_run.h"

#include "check_words.h"
#include "find_bridges.h"
#include "long_bridge.h"
#include "parallel.h"
#include "search_words.h"
#include "show_error_source.h"
#include "step_row.h"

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
                               if (const auto* dictionary =
                                       std::get_if<std::unique_ptr<SpellingDictionary>>(&loaded))
                                   (*dictionary)->MakeSpellerAside();
                               return loaded;
                           })) {}

namespace {

// For each broken step without a bridge of one word, a bridge of up to three ("" for none), of
// the shortest the first that brings in no word of the chain, as the window's bridge line shows
// it. The words are indexed only when some step needs them.
std::vector<std::string> LongBridgesOf(const FormState& form, const std::vector<BrokenStep>& steps,
                                       const std::vector<std::vector<std::string>>& bridges,
                                       const Dictionary& dictionary) {
    std::vector<std::string> texts(steps.size());
    std::vector<std::size_t> needing;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (bridges[i].empty())
            needing.push_back(i);
    }
    if (needing.empty())
        return texts;
    const std::vector<std::string_view> list = dictionary.ListWords();
    const ChainWords words(SearchWordsOf(list, {}, {}, &dictionary));
    // As many ties as the window weighs, so that both choose the same.
    constexpr std::size_t MostLongBridges = 50;
    ParallelParts(
        needing.size(), PartCount(needing.size(), 1),
        [&](std::size_t, std::size_t begin, std::size_t end) {
            for (std::size_t k = begin; k < end; ++k) {
                const BrokenStep& step = steps[needing[k]];
                const std::vector<std::vector<std::string>> found =
                    FindLongBridges(step.previous, step.failing, form.DoubleChain(), words,
                                    dictionary, MostLongBridges);
                if (!found.empty())
                    texts[needing[k]] = LongBridgeText(ChooseLongBridge(
                        found, [&](std::string_view word) { return ChainHasWord(form, word); }));
            }
        });
    return texts;
}

} // namespace

void PrintBridges(const FormState& form, const Dictionary& dictionary, std::ostream& out) {
    const std::vector<BrokenStep> steps = BrokenSteps(form);
    std::vector<std::vector<std::string>> bridges(steps.size());
    ParallelParts(steps.size(), PartCount(steps.size(), 8),
                  [&](std::size_t, std::size_t begin, std::size_t end) {
                      for (std::size_t i = begin; i < end; ++i)
                          bridges[i] = FindBridges(steps[i].previous, steps[i].failing,
                                                   form.DoubleChain(), dictionary);
                  });
    const std::vector<std::string> longBridges = LongBridgesOf(form, steps, bridges, dictionary);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        out << steps[i].previous << " -> " << steps[i].failing << ": ";
        if (!longBridges[i].empty())
            out << longBridges[i];
        else if (bridges[i].empty())
            out << "nessun ponte";
        for (std::size_t k = 0; k < bridges[i].size(); ++k)
            out << (k > 0 ? ", " : "") << bridges[i][k];
        out << '\n';
    }
}

void PrintSuggestions(const FormState& form, const Dictionary& dictionary, std::ostream& out) {
    const std::vector<RecordRow>& rows = form.Results.UnknownWords;
    std::vector<std::vector<std::string>> suggestions(rows.size());
    auto wordOf = [&](std::size_t i) { return WordOfRow(form.List1.Row(rows[i])); };
    ParallelParts(rows.size(), PartCount(rows.size(), 8),
                  [&](std::size_t, std::size_t begin, std::size_t end) {
                      for (std::size_t i = begin; i < end; ++i)
                          suggestions[i] =
                              FindSuggestions(wordOf(i), form.DoubleChain(), dictionary);
                  });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        out << wordOf(i) << ": ";
        if (suggestions[i].empty())
            out << "nessun suggerimento";
        for (std::size_t k = 0; k < suggestions[i].size(); ++k)
            out << (k > 0 ? ", " : "forse ") << suggestions[i][k];
        out << '\n';
    }
}

} // namespace catena::cli
