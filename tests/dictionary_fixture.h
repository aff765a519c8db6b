// What the dictionary tests share: loading a dictionary, looking up a list of words, and the
// strings one letter away from words.
#pragma once

#include "spelling_dictionary.h"

#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace catena::test {

inline std::unique_ptr<SpellingDictionary> loadedDictionary(const DictionaryFiles& files,
                                                            bool quickTest = true) {
    auto result = SpellingDictionary::Load(files, quickTest);
    if (auto* failure = std::get_if<Failure>(&result)) {
        ADD_FAILURE() << FailureMessage(*failure);
        return nullptr;
    }
    return std::move(std::get<std::unique_ptr<SpellingDictionary>>(result));
}

inline std::vector<std::uint8_t> lookUp(const Dictionary& dictionary,
                                        const std::vector<std::string>& words) {
    const std::vector<std::string_view> views(words.begin(), words.end());
    std::vector<std::uint8_t> known(views.size(), 9);
    dictionary.LookUp(views, known);
    return known;
}

// Every string of capitals one letter changed, added or removed from one of the words.
inline std::vector<std::string> oneLetterAway(const std::vector<std::string>& words) {
    std::set<std::string> near;
    for (const std::string& word : words) {
        for (std::size_t at = 0; at <= word.size(); ++at) {
            if (at < word.size())
                near.insert(word.substr(0, at) + word.substr(at + 1));
            for (char letter = 'A'; letter <= 'Z'; ++letter) {
                near.insert(word.substr(0, at) + letter + word.substr(at));
                if (at < word.size())
                    near.insert(word.substr(0, at) + letter + word.substr(at + 1));
            }
        }
    }
    return {near.begin(), near.end()};
}

// The quick test keeps every word hunspell knows: both dictionaries answer alike.
inline void expectSameAnswers(const Dictionary& quick, const Dictionary& hunspellOnly,
                              const std::vector<std::string>& words) {
    const std::vector<std::uint8_t> expected = lookUp(hunspellOnly, words);
    const std::vector<std::uint8_t> found = lookUp(quick, words);
    for (std::size_t i = 0; i < words.size(); ++i)
        EXPECT_EQ(found[i], expected[i]) << words[i];
}

} // namespace catena::test
