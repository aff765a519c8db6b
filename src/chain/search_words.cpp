/*
 * Builds the list of words to search and flags the ones without a frequency rank. List words are
 * put in capitals and, given a dictionary, kept only if it knows them; player words join after
 * that check, so they are taken as they come. Refused words go last, which removes them from
 * either source.
 */
#include "search_words.h"

#include <algorithm>
#include <cstdint>

namespace catena {
namespace {

// Changes only a to z; other bytes stay as they are.
std::string capitalsOf(std::string_view lowerCase) {
    std::string word(lowerCase);
    for (char& c : word) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return word;
}

} // namespace

std::vector<std::string> SearchWordsOf(std::span<const std::string_view> listWords,
                                       std::span<const std::string> playerWords,
                                       std::span<const std::string> refusedWords,
                                       const Dictionary* dictionary) {
    std::vector<std::string> words;
    words.reserve(listWords.size() + playerWords.size());
    for (std::string_view word : listWords)
        words.push_back(capitalsOf(word));
    if (dictionary != nullptr) {
        // These views point into `words`, so the lookup must finish before the strings are moved
        // below.
        const std::vector<std::string_view> asked(words.begin(), words.end());
        std::vector<std::uint8_t> known(asked.size(), 0);
        dictionary->LookUp(asked, known);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (known[i] == 0)
                continue;
            // Known flags 1, 0, 1 move the third word into the second place and leave `kept` at 2.
            if (kept != i)
                words[kept] = std::move(words[i]);
            ++kept;
        }
        words.resize(kept);
    }
    words.insert(words.end(), playerWords.begin(), playerWords.end());
    std::vector<std::string> refused(refusedWords.begin(), refusedWords.end());
    std::sort(refused.begin(), refused.end());
    std::erase_if(words, [&](const std::string& word) {
        return std::binary_search(refused.begin(), refused.end(), word);
    });
    return words;
}

std::vector<std::uint8_t> RareWords(const ChainWords& words, const Dictionary& dictionary) {
    std::vector<std::uint8_t> rare(words.Size(), 0);
    bool anyRanked = false;
    for (WordId id = 0; id < words.Size(); ++id) {
        rare[id] = dictionary.RankOf(words.Word(id)) == NoFrequencyRank ? 1 : 0;
        anyRanked = anyRanked || rare[id] == 0;
    }
    // With no ranked word at all every flag would be 1, so the result is empty instead of marking
    // the whole list rare.
    if (!anyRanked)
        rare.clear();
    return rare;
}

} // namespace catena
