#include "supplement_words.h"

#include "fnv1a.h"
#include "spellings.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace catena {
namespace {

bool isLowerCase(std::string_view word) {
    return !word.empty() &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

std::string capitals(std::string_view lowerCase) {
    std::string upper(lowerCase);
    for (char& c : upper)
        c = static_cast<char>(c - 'a' + 'A');
    return upper;
}

// The word's lower-case form when the line is one of its spellings: the form itself, or the
// form with its last vowel accented. Names, elisions (l'ape) and other accents give nothing.
std::string_view wordSpelled(std::string_view line, std::string& folded) {
    folded = FoldAccents(line, TextEncoding::Utf8);
    if (!isLowerCase(folded))
        return {};
    if (folded == line)
        return folded;
    const std::vector<std::string> spellings = SpellingsOf(capitals(folded), TextEncoding::Utf8);
    return std::find(spellings.begin(), spellings.end(), line) != spellings.end()
               ? std::string_view(folded)
               : std::string_view();
}

// The program's hash over the lower-case letters, so that capitals and lower case hash alike,
// folded to 32 bits.
std::uint32_t hashOfLetters(std::string_view word) {
    Fnv1a hash;
    for (unsigned char c : word)
        hash.Add(c | 0x20u);
    return static_cast<std::uint32_t>(hash.Value() ^ (hash.Value() >> 32));
}

} // namespace

void SupplementWords::buildTable() const {
    std::size_t size = 16;
    while (size < 2 * m_words.size())
        size *= 2;
    m_slots.assign(size, 0);
    for (std::size_t i = 0; i < m_words.size(); ++i) {
        std::size_t slot = hashOfLetters(m_words[i]) & (size - 1);
        while (m_slots[slot] != 0)
            slot = (slot + 1) & (size - 1);
        m_slots[slot] = static_cast<std::uint32_t>(i + 1);
    }
}

bool SupplementWords::KnowsCapitals(std::string_view capitals) const {
    std::call_once(m_tableMade, [this] { buildTable(); });
    if (m_words.empty())
        return false;
    const std::size_t mask = m_slots.size() - 1;
    for (std::size_t slot = hashOfLetters(capitals) & mask; m_slots[slot] != 0;
         slot = (slot + 1) & mask) {
        const std::string_view word = m_words[m_slots[slot] - 1];
        if (word.size() == capitals.size() &&
            std::equal(word.begin(), word.end(), capitals.begin(),
                       [](char lower, char capital) { return lower == (capital | 0x20); }))
            return true;
    }
    return false;
}

namespace {

// The order of two words with each letter taken as its lower case (c | 0x20, as hashOfLetters
// and KnowsCapitals take them): the list's words, a to z, against words in capitals.
int compareFolded(std::string_view a, std::string_view b) {
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto x = static_cast<unsigned char>(a[i] | 0x20);
        const auto y = static_cast<unsigned char>(b[i] | 0x20);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

} // namespace

bool SupplementWords::InOrder(std::span<const std::string_view> capitals) {
    for (std::size_t i = 1; i < capitals.size(); ++i) {
        if (compareFolded(capitals[i - 1], capitals[i]) > 0)
            return false;
    }
    return true;
}

bool SupplementWords::Walk::KnowsCapitals(std::string_view capitals) {
    const auto before = [&](std::string_view word) { return compareFolded(word, capitals) < 0; };
    auto from = m_words.begin();
    auto to = m_words.end();
    if (m_asked && compareFolded(m_last, capitals) <= 0) {
        // On from the last place, which no word before it can follow: the next words first,
        // then in ever larger steps.
        from += static_cast<std::ptrdiff_t>(m_at);
        for (std::size_t step = 1;; step *= 2) {
            const auto left = static_cast<std::size_t>(m_words.end() - from);
            to = left > step ? from + static_cast<std::ptrdiff_t>(step) : m_words.end();
            if (to == m_words.end() || !before(*to))
                break;
            from = to + 1;
        }
    }
    from = std::partition_point(from, to, before);
    m_at = static_cast<std::size_t>(from - m_words.begin());
    m_last = capitals;
    m_asked = true;
    return from != m_words.end() && compareFolded(*from, capitals) == 0;
}

SupplementWords::SupplementWords(std::string_view text) {
    // The words go into one buffer first, so that the views into it stay put.
    std::vector<std::pair<std::size_t, std::size_t>> places;
    std::string folded;
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        text.remove_prefix(std::min(end + 1, text.size()));
        const std::string_view word = wordSpelled(line, folded);
        if (word.empty())
            continue;
        places.emplace_back(m_letters.size(), word.size());
        m_letters += word;
    }
    m_words.reserve(places.size());
    for (auto [at, size] : places)
        m_words.push_back(std::string_view(m_letters).substr(at, size));
    std::sort(m_words.begin(), m_words.end());
    m_words.erase(std::unique(m_words.begin(), m_words.end()), m_words.end());
}

std::unique_ptr<SupplementWords> SupplementWords::FromPrepared(std::string_view prepared) {
    const std::size_t firstEnd = prepared.find('\n');
    if (firstEnd == std::string_view::npos)
        return nullptr;
    std::size_t count = 0;
    const std::string_view first = prepared.substr(0, firstEnd);
    const auto [end, error] = std::from_chars(first.data(), first.data() + first.size(), count);
    if (error != std::errc() || end != first.data() + first.size())
        return nullptr;
    std::unique_ptr<SupplementWords> words(new SupplementWords);
    words->m_letters = prepared.substr(firstEnd + 1);
    const std::string_view letters = words->m_letters;
    for (std::size_t at = 0; at < letters.size();) {
        const std::size_t lineEnd = letters.find('\n', at);
        if (lineEnd == std::string_view::npos)
            return nullptr; // the last line has lost its end
        const std::string_view word = letters.substr(at, lineEnd - at);
        if (!isLowerCase(word) || (!words->m_words.empty() && !(words->m_words.back() < word)))
            return nullptr;
        words->m_words.push_back(word);
        at = lineEnd + 1;
    }
    if (words->m_words.size() != count)
        return nullptr;
    return words;
}

std::string SupplementWords::Prepared() const {
    std::string prepared = std::to_string(m_words.size()) + '\n';
    for (std::string_view word : m_words)
        (prepared += word) += '\n';
    return prepared;
}

} // namespace catena
