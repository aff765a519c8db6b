// What the checks found, with the lines of the file it stands on: each repeated word with every
// line it stands on, and each broken step with the line of its second word.
#pragma once

#include "dictionary.h"
#include "find_bridges.h"
#include "form_state.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace catena::cli {

struct RepeatedWord {
    std::string_view word;
    std::vector<std::int64_t> lines; // in file order; restart rows left out
};

struct BrokenStep {
    std::int64_t line = 0; // the line of `word`
    std::string_view previous;
    std::string_view word;
    std::vector<Bridge> bridges; // when they were asked for
};

// An unknown word, why the dictionary does not take it, and the words it may have meant.
struct UnknownWord {
    std::string_view word;
    std::vector<std::int64_t> lines; // in file order; restart rows included
    UnknownReason reason = UnknownReason::NotInDictionary;
    std::vector<std::string> suggestions;
};

struct Findings {
    std::vector<RepeatedWord> repeated; // in alphabetical order
    std::vector<BrokenStep> broken;     // in chain order
    // With the word check on: each unknown word, in order of first appearance.
    std::vector<UnknownWord> unknown;
    bool helps = false; // the bridges and the suggestions were looked for
};

// After DOPPI ? and CATENA ?, from the checks' records and the line of each row that the load
// found. The words point into the form's lists. The dictionary, when there is one, gives the
// unknown words' reasons, and with `helps` each broken step's bridges and each unknown word's
// suggestions.
[[nodiscard]] Findings FindingsOf(const FormState& form, const Dictionary* dictionary = nullptr,
                                  bool helps = false);

// Whether List1 holds a word (after a restart mark or not), for bridges that would repeat it.
[[nodiscard]] UsedWord UsedWordsOf(const FormState& form);

} // namespace catena::cli
