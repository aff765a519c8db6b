/*
 * Parses the player's list into two sets of unaccented capitals, accepted and refused, and answers
 * lookups from them. A word is in at most one set, because the constructor erases it from the
 * other before inserting it. PlayerWordLine makes a line that the constructor reads back as an
 * accepted word.
 */
#include "player_words.h"

#include "spellings.h"

#include <algorithm>

namespace catena {
namespace {

// The word of a line in capitals, or "" when it holds anything but letters.
std::string capitalsOf(std::string_view word) {
    std::string folded = FoldAccents(word, TextEncoding::Utf8);
    for (char& c : folded) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
        else if (c < 'A' || c > 'Z')
            return {};
    }
    return folded;
}

} // namespace

PlayerWords::PlayerWords(std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        // A last line without a newline has end equal to the size, so end + 1 must be clamped.
        text.remove_prefix(std::min(end + 1, text.size()));
        // Flags go before trailing blanks, so "casa /S" leaves "casa".
        line = line.substr(0, std::min(line.find('/'), line.size()));
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t'))
            line.remove_suffix(1);
        const bool refused = line.starts_with('*');
        if (refused)
            line.remove_prefix(1);
        // A lone "*", a blank line or one with a digit or inner space comes back empty and is
        // skipped.
        std::string word = capitalsOf(line);
        if (word.empty())
            continue;
        // The last line about a word holds.
        (refused ? m_accepted : m_refused).erase(word);
        (refused ? m_refused : m_accepted).insert(std::move(word));
    }
}

PlayerWords::Verdict PlayerWords::VerdictOn(std::string_view capitals) const {
    if (Empty())
        return Verdict::None;
    if (m_accepted.contains(capitals))
        return Verdict::Accepted;
    return m_refused.contains(capitals) ? Verdict::Refused : Verdict::None;
}

std::string PlayerWordLine(std::string_view capitals) {
    std::string line(capitals);
    // Setting bit 0x20 turns 'A' (0x41) into 'a' (0x61); this holds for letters only.
    for (char& c : line)
        c = static_cast<char>(c | 0x20);
    return line + '\n';
}

std::vector<std::string> PlayerWords::AcceptedWords() const {
    std::vector<std::string> words(m_accepted.begin(), m_accepted.end());
    std::sort(words.begin(), words.end());
    return words;
}

} // namespace catena
