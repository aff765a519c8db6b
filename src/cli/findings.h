// What the checks found, with the lines of the file it stands on: each repeated word with every
// line it stands on, and each broken step with the line of its second word.
#pragma once

#include "dictionary.h"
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
};

// After DOPPI ? and CATENA ?; `rowLines` holds the line of each row of List1. The words point
// into the form's lists. The dictionary, when there is one, gives the unknown words' reasons.
[[nodiscard]] Findings FindingsOf(const FormState& form, const std::vector<std::int64_t>& rowLines,
                                  const Dictionary* dictionary = nullptr);

} // namespace catena::cli
