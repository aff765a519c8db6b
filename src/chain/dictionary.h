// What the core asks of a dictionary: which of these words are words, why one is not, and how
// common a word is. The window and the command-line checker hand in the one that reads the
// system's Italian dictionaries; the tests hand in a list of their own.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace catena {

// How common a word is: 1 for the most common word of the frequency list, larger for rarer
// ones, NoFrequencyRank for a word the list does not have.
using FrequencyRank = std::uint32_t;
inline constexpr FrequencyRank NoFrequencyRank = UINT32_MAX;

// Why a word is not a word of the game, from what the dictionary knows of it.
enum class UnknownReason : std::uint8_t {
    NotInDictionary, // "non è nel dizionario"
    ProperName,      // the dictionary has it capitalised: "nome proprio"
    Abbreviation,    // a unit, an abbreviation, a Roman numeral, no vowel: "sigla"
    Elided,          // the dictionary has it with an apostrophe (dell', quest'): "forma elisa"
};

// The reason as the user reads it.
[[nodiscard]] std::string_view UnknownReasonText(UnknownReason reason);

class Dictionary {
public:
    virtual ~Dictionary() = default;

    // Sets known[i] to 1 when words[i] is a word and to 0 otherwise. The words are as the loader
    // cleans them: capitals A to Z, an accent already dropped. It may use several threads, and
    // may be called from several threads at once.
    virtual void LookUp(std::span<const std::string_view> words,
                        std::span<std::uint8_t> known) const = 0;

    [[nodiscard]] bool Knows(std::string_view word) const {
        std::uint8_t known = 0;
        LookUp({&word, 1}, {&known, 1});
        return known != 0;
    }

    // Why an unknown word is not a word; safe from several threads at once.
    [[nodiscard]] virtual UnknownReason ReasonUnknown(std::string_view) const {
        return UnknownReason::NotInDictionary;
    }

    // The word's rank in the frequency list (capitals A to Z as the loader cleans them).
    [[nodiscard]] virtual FrequencyRank RankOf(std::string_view) const { return NoFrequencyRank; }

    // The lower-case words of the plain word list the dictionary holds (witalian's), in byte
    // order, for the searches of whole chains; none when it has no such list.
    [[nodiscard]] virtual std::vector<std::string_view> ListWords() const { return {}; }
};

} // namespace catena
