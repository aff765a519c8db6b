// The player's own words (~/.config/catena/parole.txt), in the form of hunspell's personal
// dictionaries: one word a line, a word the player accepts, or "*WORD" for a word the player
// refuses although the dictionary has it. They decide before the dictionary does.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace catena {

class PlayerWords {
public:
    PlayerWords() = default;
    // The text of the file, in UTF-8: a line may carry hunspell's flags after a "/", which are
    // left out, and an accent, which is dropped as the loader drops it (città is CITTA).
    explicit PlayerWords(std::string_view text);

    enum class Verdict { None, Accepted, Refused };
    // `capitals` holds capitals A to Z.
    [[nodiscard]] Verdict VerdictOn(std::string_view capitals) const;

    // The words the player accepts, in capitals, in alphabetical order.
    [[nodiscard]] std::vector<std::string> AcceptedWords() const;

    [[nodiscard]] bool Empty() const { return m_accepted.empty() && m_refused.empty(); }
    [[nodiscard]] std::size_t Size() const { return m_accepted.size() + m_refused.size(); }

private:
    // Looked up by a view, without a copy of the word.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view word) const {
            return std::hash<std::string_view>{}(word);
        }
    };
    using WordSet = std::unordered_set<std::string, Hash, std::equal_to<>>;
    WordSet m_accepted;
    WordSet m_refused;
};

// The line that accepts the word (capitals A to Z), as the file keeps it: in lower case.
[[nodiscard]] std::string PlayerWordLine(std::string_view capitals);

} // namespace catena
