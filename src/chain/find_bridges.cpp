// The bridge search. In the simple mode a bridge is one edit from the previous word, or a
// rearrangement of it that is one edit from the failing word, so the edits of both words hold
// every bridge. The double mode's rule accepts, besides two edits, a letter removed with one
// changed and any letter at the end (its placeholder search on words of equal length), and the
// letters rearranged with at most one of them replaced (its shift test); the first are made from
// either word, the rearrangements of both sides from the letters the two words share.
#include "find_bridges.h"

#include "classify_step.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <utility>

namespace catena {
namespace {

constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool within(std::size_t apart, std::size_t a, std::size_t b) {
    return a <= b + apart && b <= a + apart;
}

// How far the letters of a text are from those of a target, counted with repeats and in any
// order: the larger of the number it has too many and the number it lacks. One edit moves it by
// one at most, and every step the rule allows leaves it at two at most (one in the simple mode),
// so the edits that cannot end near enough are never made.
class LetterBalance {
public:
    LetterBalance(std::string_view text, std::string_view target) {
        for (unsigned char c : text)
            ++m_excess[c];
        for (unsigned char c : target)
            --m_excess[c];
        for (int excess : m_excess)
            (excess > 0 ? m_over : m_under) += std::abs(excess);
    }
    void add(char letter) {
        if (m_excess[static_cast<unsigned char>(letter)]++ < 0)
            --m_under;
        else
            ++m_over;
    }
    void remove(char letter) {
        if (m_excess[static_cast<unsigned char>(letter)]-- > 0)
            --m_over;
        else
            ++m_under;
    }
    [[nodiscard]] int distance() const { return std::max(m_over, m_under); }

private:
    std::array<int, 256> m_excess{};
    int m_over = 0;
    int m_under = 0;
};

// Calls visit(text, balance) for every string one letter removed, changed or added from `word`
// whose balance (that of `word` as given, updated) is at most `most` away. Both are only lent
// to visit, which leaves the balance as it found it.
template <typename Visit>
void forEachEdit(std::string_view word, LetterBalance& balance, int most, const Visit& visit) {
    std::string edited;
    edited.reserve(word.size() + 1);
    for (std::size_t at = 0; at < word.size(); ++at) {
        balance.remove(word[at]);
        if (balance.distance() <= most) {
            edited.assign(word.substr(0, at)).append(word.substr(at + 1));
            visit(edited, balance);
        }
        balance.add(word[at]);
    }
    edited.assign(word);
    for (std::size_t at = 0; at < word.size(); ++at) {
        balance.remove(word[at]);
        for (char letter : Letters) {
            balance.add(letter);
            if (letter != word[at] && balance.distance() <= most) {
                edited[at] = letter;
                visit(edited, balance);
            }
            balance.remove(letter);
        }
        balance.add(word[at]);
        edited[at] = word[at];
    }
    for (char letter : Letters) {
        balance.add(letter);
        for (std::size_t at = 0; at <= word.size() && balance.distance() <= most; ++at) {
            edited.assign(word.substr(0, at)).append(1, letter).append(word.substr(at));
            visit(edited, balance);
        }
        balance.remove(letter);
    }
}

// Calls visit for `text` and for every string one letter changed from it, within `most`.
template <typename Visit>
void withOneChange(std::string& text, LetterBalance& balance, int most, const Visit& visit) {
    if (balance.distance() <= most)
        visit(text, balance);
    for (char& place : text) {
        const char kept = place;
        balance.remove(kept);
        for (char letter : Letters) {
            balance.add(letter);
            if (letter != kept && balance.distance() <= most) {
                place = letter;
                visit(text, balance);
            }
            balance.remove(letter);
        }
        balance.add(kept);
        place = kept;
    }
}

// The double steps between words of one length that the rule's placeholder search accepts:
// the second word is the first with one letter removed and perhaps one changed, and then any
// letter at the end. From the first word: every such second word near enough to the target.
template <typename Visit>
void forEachPlaceholderStepFrom(std::string_view first, std::string_view target, int most,
                                const Visit& visit) {
    LetterBalance balance(first, target);
    std::string shorter;
    for (std::size_t at = 0; at < first.size(); ++at) {
        shorter.assign(first.substr(0, at)).append(first.substr(at + 1));
        balance.remove(first[at]);
        withOneChange(shorter, balance, most + 1, [&](std::string& changed, LetterBalance& b) {
            changed.push_back(' ');
            for (char letter : Letters) {
                b.add(letter);
                if (b.distance() <= most) {
                    changed.back() = letter;
                    visit(changed);
                }
                b.remove(letter);
            }
            changed.pop_back();
        });
        balance.add(first[at]);
    }
}

// From the second word: every first word, which is the second without its last letter, perhaps
// one letter changed, and any letter put in anywhere.
template <typename Visit>
void forEachPlaceholderStepTo(std::string_view second, std::string_view target, int most,
                              const Visit& visit) {
    if (second.empty())
        return;
    std::string shorter(second.substr(0, second.size() - 1));
    LetterBalance balance(shorter, target);
    std::string longer;
    withOneChange(shorter, balance, most + 1, [&](const std::string& changed, LetterBalance& b) {
        for (char letter : Letters) {
            b.add(letter);
            for (std::size_t at = 0; at <= changed.size() && b.distance() <= most; ++at) {
                longer.assign(changed.substr(0, at)).append(1, letter).append(changed.substr(at));
                visit(longer);
            }
            b.remove(letter);
        }
    });
}

using LetterCounts = std::array<int, 256>;

LetterCounts countsOf(std::string_view word) {
    LetterCounts counts{};
    for (unsigned char c : word)
        ++counts[c];
    return counts;
}

// The number of orders of the letters, or more than `most` when there are more.
std::size_t ordersOf(const std::string& letters, std::size_t most) {
    const LetterCounts counts = countsOf(letters);
    // n! / (m1! m2! ...), built up as a product of binomial coefficients.
    double orders = 1;
    std::size_t placed = 0;
    for (int count : counts) {
        for (int k = 1; k <= count; ++k) {
            ++placed;
            orders = orders * static_cast<double>(placed) / k;
        }
        if (orders > static_cast<double>(most))
            return most + 1;
    }
    return static_cast<std::size_t>(orders + 0.5);
}

// Rearrangements with at most one letter replaced, on both sides: words of one length whose
// letters differ in exactly two (counted with repeats). A bridge then holds the letters of
// the previous word with one of its own replaced by one of the failing word's.
template <typename Visit>
void forEachSharedRearrangement(std::string_view previous, std::string_view failing,
                                const Visit& visit) {
    if (previous.size() != failing.size())
        return;
    const LetterCounts ofPrevious = countsOf(previous);
    const LetterCounts ofFailing = countsOf(failing);
    std::string onlyPrevious, onlyFailing;
    for (std::size_t c = 0; c < ofPrevious.size(); ++c) {
        onlyPrevious.append(static_cast<std::size_t>(std::max(0, ofPrevious[c] - ofFailing[c])),
                            static_cast<char>(c));
        onlyFailing.append(static_cast<std::size_t>(std::max(0, ofFailing[c] - ofPrevious[c])),
                           static_cast<char>(c));
    }
    if (onlyPrevious.size() != 2)
        return;
    for (std::size_t out = 0; out < 2; ++out) {
        for (std::size_t in = 0; in < 2; ++in) {
            std::string letters(previous);
            letters[letters.find(onlyPrevious[out])] = onlyFailing[in];
            std::sort(letters.begin(), letters.end());
            if (ordersOf(letters, MostRearrangements) > MostRearrangements)
                continue;
            do
                visit(letters);
            while (std::next_permutation(letters.begin(), letters.end()));
        }
    }
}

struct Candidate {
    std::string word;
    int steps; // a single step counts one, a double step two
    std::string_view fromPrevious;
    std::string_view toFailing;
};

int stepsOf(std::string_view code) {
    return code.size() == 2 ? 2 : 1;
}

// Each string once, in the order first given: the edits reach most strings along several paths.
// An open-addressing table of positions in the list, each with its string's hash, which a search
// fills with a hundred thousand strings and more: the strings are compared only when the hashes
// agree.
class DistinctWords {
public:
    // Whether the word is new; if so it is kept.
    bool insert(std::string_view word) {
        if (2 * (m_words.size() + 1) > m_slots.size())
            grow();
        const std::size_t hash = std::hash<std::string_view>{}(word);
        const std::size_t mask = m_slots.size() - 1;
        for (std::size_t at = hash & mask; m_slots[at].word != Empty; at = (at + 1) & mask) {
            if (m_slots[at].hash == hash && m_words[m_slots[at].word] == word)
                return false;
        }
        place(m_slots, {hash, static_cast<std::uint32_t>(m_words.size())});
        m_words.emplace_back(word);
        return true;
    }
    [[nodiscard]] std::vector<std::string> take() { return std::move(m_words); }

private:
    static constexpr std::uint32_t Empty = UINT32_MAX;
    struct Slot {
        std::size_t hash = 0;
        std::uint32_t word = Empty;
    };
    static void place(std::vector<Slot>& slots, Slot slot) {
        const std::size_t mask = slots.size() - 1;
        std::size_t at = slot.hash & mask;
        while (slots[at].word != Empty)
            at = (at + 1) & mask;
        slots[at] = slot;
    }
    void grow() {
        std::vector<Slot> slots(std::max<std::size_t>(1 << 12, 2 * m_slots.size()));
        for (const Slot& slot : m_slots) {
            if (slot.word != Empty)
                place(slots, slot);
        }
        m_slots = std::move(slots);
    }
    std::vector<Slot> m_slots;
    std::vector<std::string> m_words;
};

// Each string once, for the suggestions: a search from a word back to itself makes a few hundred
// thousand strings, most of them more than once, and only whether the dictionary knows them
// matters, not their order. A string of capitals A to Z of up to ShortMost letters is kept as
// one number, five bits a letter from the top (1 to 26, 0 past its end: the numbers sort as the
// strings do); they are all kept and sorted by radix at the end, as a table of them would miss
// the cache on nearly every string. A longer string of capitals, up to LongMost of them, goes
// into a table of two-word keys, and any other string to DistinctWords; so do all of them when
// not packed (the few hundred strings of the simple mode cost less there).
class DistinctCapitals {
public:
    static constexpr std::size_t ShortMost = 12;
    static constexpr std::size_t LongMost = 24;

    explicit DistinctCapitals(bool packed) : m_packed(packed) {}

    void insert(std::string_view word) {
        if (m_packed && insertPacked(word))
            return;
        if (m_others.insert(word))
            m_hasOthers = true;
    }

    // The strings, each once; they live as long as this.
    [[nodiscard]] std::vector<std::string_view> words() {
        sortDistinct(m_short);
        const std::size_t longText = m_text.size();
        m_text.reserve(longText + m_short.size() * ShortMost);
        std::vector<std::uint32_t> shortEnds;
        shortEnds.reserve(m_short.size());
        for (const std::uint64_t key : m_short) {
            for (int shift = 55; shift >= 0 && ((key >> shift) & 31) != 0; shift -= 5)
                m_text.push_back(static_cast<char>('A' - 1 + ((key >> shift) & 31)));
            shortEnds.push_back(static_cast<std::uint32_t>(m_text.size()));
        }
        if (m_hasOthers)
            m_otherWords = m_others.take();

        std::vector<std::string_view> views;
        views.reserve(m_ends.size() + shortEnds.size() + m_otherWords.size());
        const std::string_view text = m_text;
        std::size_t begin = 0;
        for (const std::uint32_t end : m_ends) {
            views.push_back(text.substr(begin, end - begin));
            begin = end;
        }
        for (const std::uint32_t end : shortEnds) {
            views.push_back(text.substr(begin, end - begin));
            begin = end;
        }
        for (const std::string& other : m_otherWords)
            views.emplace_back(other);
        return views;
    }

private:
    // False when the word is not one of capitals of up to LongMost letters.
    bool insertPacked(std::string_view word) {
        if (word.size() <= ShortMost) {
            std::uint64_t key = 0;
            if (!packShort(word, key))
                return false;
            m_short.push_back(key);
            return true;
        }
        Key key;
        if (word.size() > LongMost || !packLong(word, key))
            return false;
        insertLong(word, key);
        return true;
    }

    static bool packShort(std::string_view word, std::uint64_t& key) {
        key = 0;
        int shift = 55;
        for (const char c : word) {
            if (c < 'A' || c > 'Z')
                return false;
            key |= static_cast<std::uint64_t>(c - 'A' + 1) << shift;
            shift -= 5;
        }
        return true;
    }

    // Sorts the numbers and keeps each once: five passes of twelve bits, from the lowest, each
    // skipped when every number has the same digit there; a few thousand (the simple mode's)
    // cost less to sort by comparing.
    static void sortDistinct(std::vector<std::uint64_t>& keys) {
        if (keys.size() < 8192) {
            std::sort(keys.begin(), keys.end());
            keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
            return;
        }
        constexpr int DigitBits = 12;
        constexpr std::size_t Digits = std::size_t{1} << DigitBits;
        std::vector<std::uint64_t> other(keys.size());
        std::vector<std::uint32_t> counts(Digits);
        for (int shift = 0; shift < 60; shift += DigitBits) {
            std::fill(counts.begin(), counts.end(), 0);
            for (const std::uint64_t key : keys)
                ++counts[(key >> shift) & (Digits - 1)];
            if (!keys.empty() && counts[(keys.front() >> shift) & (Digits - 1)] == keys.size())
                continue;
            std::uint32_t total = 0;
            for (std::uint32_t& count : counts)
                total += std::exchange(count, total);
            for (const std::uint64_t key : keys)
                other[counts[(key >> shift) & (Digits - 1)]++] = key;
            keys.swap(other);
        }
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    }

    struct Key {
        std::uint64_t low = 0; // never 0 for a kept key: its top bit is set
        std::uint64_t high = 0;
    };

    static bool packLong(std::string_view word, Key& key) {
        key.low = std::uint64_t{1} << 63;
        key.high = 0;
        for (std::size_t i = 0; i < word.size(); ++i) {
            const char c = word[i];
            if (c < 'A' || c > 'Z')
                return false;
            const auto code = static_cast<std::uint64_t>(c - 'A' + 1);
            (i < 12 ? key.low : key.high) |= code << (5 * (i % 12));
        }
        return true;
    }

    [[nodiscard]] std::size_t slotOf(const Key& key) const {
        const std::uint64_t mixed =
            (key.low * 0x9E3779B97F4A7C15ULL) ^ (key.high * 0xC2B2AE3D27D4EB4FULL);
        return static_cast<std::size_t>((mixed ^ (mixed >> 29)) * 0xBF58476D1CE4E5B9ULL >> 20) &
               m_mask;
    }

    void insertLong(std::string_view word, const Key& key) {
        if (2 * (m_count + 1) > m_slots.size())
            grow();
        for (std::size_t at = slotOf(key);; at = (at + 1) & m_mask) {
            Key& slot = m_slots[at];
            if (slot.low == 0) {
                slot = key;
                ++m_count;
                m_ends.push_back(static_cast<std::uint32_t>(m_text.size() + word.size()));
                m_text.append(word);
                return;
            }
            if (slot.low == key.low && slot.high == key.high)
                return;
        }
    }

    void grow() {
        std::vector<Key> old(std::max<std::size_t>(1 << 12, 2 * m_slots.size()));
        old.swap(m_slots);
        m_mask = m_slots.size() - 1;
        for (const Key& key : old) {
            if (key.low == 0)
                continue;
            std::size_t at = slotOf(key);
            while (m_slots[at].low != 0)
                at = (at + 1) & m_mask;
            m_slots[at] = key;
        }
    }

    bool m_packed;
    std::vector<std::uint64_t> m_short;
    std::vector<Key> m_slots;
    std::size_t m_mask = 0;
    std::size_t m_count = 0;
    std::string m_text;                // the long strings, then the short ones once sorted
    std::vector<std::uint32_t> m_ends; // where each long string ends in m_text
    DistinctWords m_others;
    bool m_hasOthers = false;
    std::vector<std::string> m_otherWords;
};

// Keeps the candidates the step rule lets through on both sides. For a bridge the rule is asked
// first, as it lets few through; for a suggestion (a bridge from the word back to itself) it lets
// through nearly every string an edit or two away, so the dictionary is asked first and the rule
// only about the words it knows.
class BridgeSearch {
public:
    BridgeSearch(std::string_view previous, std::string_view failing, bool doubleChain)
        : m_previous(previous), m_failing(failing), m_double(doubleChain),
          m_ruleLast(previous == failing), m_distinct(doubleChain) {}

    void consider(std::string_view word) {
        if (!within(2, word.size(), m_failing.size()) || !within(2, word.size(), m_previous.size()))
            return;
        if (m_ruleLast) {
            m_distinct.insert(word);
            return;
        }
        Candidate candidate{std::string(word), 0, {}, {}};
        if (stepsAllowed(candidate))
            m_found.push_back(std::move(candidate));
    }

    // Sets the candidate's codes and steps; false when the rule turns either step down.
    [[nodiscard]] bool stepsAllowed(Candidate& candidate) const {
        candidate.toFailing = StepCodeBetween(candidate.word, m_failing, m_double);
        if (candidate.toFailing == RuleErrorCode)
            return false;
        candidate.fromPrevious = StepCodeBetween(m_previous, candidate.word, m_double);
        if (candidate.fromPrevious == RuleErrorCode)
            return false;
        candidate.steps = stepsOf(candidate.fromPrevious) + stepsOf(candidate.toFailing);
        return true;
    }

    // Whether the rule is still to be asked about the found candidates (stepsAllowed).
    [[nodiscard]] bool ruleLast() const { return m_ruleLast; }

    // With the rule last: the candidates, each once, for as long as the search lives.
    [[nodiscard]] std::vector<std::string_view> distinctWords() { return m_distinct.words(); }

    // With the rule first: the candidates, each once.
    std::vector<Candidate> found() {
        std::sort(m_found.begin(), m_found.end(),
                  [](const Candidate& a, const Candidate& b) { return a.word < b.word; });
        m_found.erase(
            std::unique(m_found.begin(), m_found.end(),
                        [](const Candidate& a, const Candidate& b) { return a.word == b.word; }),
            m_found.end());
        return std::move(m_found);
    }

    void searchSimple() {
        auto consider = [this](std::string_view word, const LetterBalance&) {
            this->consider(word);
        };
        for (const auto& ends : directions()) {
            // Named, not bound: clang 14 lets no lambda capture a structured binding.
            const std::string_view from = ends.first;
            const std::string_view to = ends.second;
            LetterBalance balance(from, to);
            forEachEdit(from, balance, 1, consider);
        }
    }

    void searchDouble() {
        auto consider = [this](std::string_view word) { this->consider(word); };
        auto considerEdit = [this](std::string_view word, const LetterBalance&) {
            this->consider(word);
        };
        for (const auto& words : directions()) {
            // Named, not bound: the lambda below takes it (clang 14 takes no structured binding).
            const std::string_view to = words.second;
            LetterBalance balance(words.first, to);
            forEachEdit(words.first, balance, 3,
                        [&](const std::string& once, LetterBalance& onceBalance) {
                            if (onceBalance.distance() <= 2)
                                consider(once);
                            // A second edit changes the length by one at most.
                            if (within(3, once.size(), to.size()))
                                forEachEdit(once, onceBalance, 2, considerEdit);
                        });
        }
        if (within(2, m_previous.size(), m_failing.size())) {
            // From a word back to itself most of these strings pass the placeholder search one
            // way only, and the rule turns them down: they are not looked up.
            auto considerPlaceholder = [this](std::string_view word) {
                if (!m_ruleLast || mayPassBothWays(word))
                    this->consider(word);
            };
            forEachPlaceholderStepFrom(m_previous, m_failing, 2, considerPlaceholder);
            forEachPlaceholderStepTo(m_failing, m_previous, 2, considerPlaceholder);
        }
        forEachSharedRearrangement(m_previous, m_failing, consider);
    }

private:
    // For a suggestion: false only when the rule surely turns down a string of the word's length
    // one way or the other (stepsAllowed still decides for the known words). Between words of
    // one length it allows the same letters, up to two places changed, one letter moved (then
    // the two words' letters differ by one each way) and a placeholder step.
    [[nodiscard]] bool mayPassBothWays(std::string_view word) const {
        const std::string_view self = m_previous;
        if (word.size() != self.size())
            return true;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < word.size(); ++i)
            differing += word[i] != self[i] ? 1 : 0;
        if (differing <= 2)
            return true;
        std::array<std::int8_t, 256> excess{};
        for (std::size_t i = 0; i < word.size(); ++i) {
            ++excess[static_cast<unsigned char>(word[i])];
            --excess[static_cast<unsigned char>(self[i])];
        }
        int over = 0;
        for (const char c : word) {
            over += std::max(0, static_cast<int>(excess[static_cast<unsigned char>(c)]));
            excess[static_cast<unsigned char>(c)] = 0;
        }
        if (over <= 1)
            return true;
        return placeholderPasses(self, word) && placeholderPasses(word, self);
    }

    // Whether some place k of `b` (of the length of `a`) makes every position but one agree
    // with `a`: those before k with a's same place, those after k with a's place one further on.
    static bool placeholderPasses(std::string_view a, std::string_view b) {
        std::size_t after = 0;
        for (std::size_t i = 1; i < a.size(); ++i)
            after += a[i] != b[i - 1] ? 1 : 0;
        std::size_t before = 0;
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (k > 0 && a[k] != b[k - 1])
                --after;
            if (before + after == 1)
                return true;
            if (a[k] != b[k] && ++before > 1)
                return false;
        }
        return false;
    }

    // The edits of both words, or of the one word when a suggestion is looked for (a bridge from
    // the word back to itself): the second pass would find the same strings again.
    [[nodiscard]] std::vector<std::pair<std::string_view, std::string_view>> directions() const {
        if (m_previous == m_failing)
            return {{m_previous, m_failing}};
        return {{m_previous, m_failing}, {m_failing, m_previous}};
    }

    std::string_view m_previous;
    std::string_view m_failing;
    bool m_double;
    bool m_ruleLast;
    DistinctCapitals m_distinct;
    std::vector<Candidate> m_found;
};

// Every bridge the dictionary knows, those of fewer steps first, then in alphabetical order.
std::vector<Candidate> allBridges(std::string_view previous, std::string_view failing,
                                  bool doubleChain, const Dictionary& dictionary) {
    BridgeSearch search(previous, failing, doubleChain);
    if (doubleChain)
        search.searchDouble();
    else
        search.searchSimple();
    std::vector<Candidate> bridges;
    if (search.ruleLast()) {
        // Only the few words the dictionary knows become candidates.
        const std::vector<std::string_view> words = search.distinctWords();
        std::vector<std::uint8_t> known(words.size(), 0);
        dictionary.LookUp(words, known);
        for (std::size_t i = 0; i < words.size(); ++i) {
            if (known[i] == 0)
                continue;
            Candidate candidate{std::string(words[i]), 0, {}, {}};
            if (search.stepsAllowed(candidate))
                bridges.push_back(std::move(candidate));
        }
    } else {
        std::vector<Candidate> candidates = search.found();
        std::vector<std::string_view> words;
        words.reserve(candidates.size());
        for (const Candidate& candidate : candidates)
            words.push_back(candidate.word);
        std::vector<std::uint8_t> known(words.size(), 0);
        dictionary.LookUp(words, known);
        for (std::size_t i = 0; i < candidates.size(); ++i) {
            if (known[i] != 0)
                bridges.push_back(std::move(candidates[i]));
        }
    }
    std::sort(bridges.begin(), bridges.end(), [](const Candidate& a, const Candidate& b) {
        return a.steps != b.steps ? a.steps < b.steps : a.word < b.word;
    });
    return bridges;
}

// Fewer steps, then the more common word; the order of the alphabet is kept among equals.
void putCommonFirst(std::vector<Candidate>& bridges, const Dictionary& dictionary) {
    std::vector<std::pair<FrequencyRank, std::size_t>> order;
    for (std::size_t i = 0; i < bridges.size(); ++i)
        order.emplace_back(dictionary.RankOf(bridges[i].word), i);
    std::stable_sort(order.begin(), order.end(), [&](const auto& a, const auto& b) {
        const int stepsA = bridges[a.second].steps, stepsB = bridges[b.second].steps;
        return stepsA != stepsB ? stepsA < stepsB : a.first < b.first;
    });
    std::vector<Candidate> sorted;
    sorted.reserve(bridges.size());
    for (const auto& [rank, i] : order)
        sorted.push_back(std::move(bridges[i]));
    bridges = std::move(sorted);
}

} // namespace

std::vector<std::string> FindBridges(std::string_view previous, std::string_view failing,
                                     bool doubleChain, const Dictionary& dictionary,
                                     std::size_t most) {
    std::vector<Candidate> bridges = allBridges(previous, failing, doubleChain, dictionary);
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < bridges.size() && i < most; ++i)
        chosen.push_back(std::move(bridges[i].word));
    return chosen;
}

std::vector<Bridge> FindBestBridges(std::string_view previous, std::string_view failing,
                                    bool doubleChain, const Dictionary& dictionary,
                                    const UsedWord& used, std::size_t most) {
    std::vector<Candidate> bridges = allBridges(previous, failing, doubleChain, dictionary);
    putCommonFirst(bridges, dictionary);
    std::vector<Bridge> ordered;
    ordered.reserve(bridges.size());
    for (Candidate& candidate : bridges)
        ordered.push_back({std::move(candidate.word), candidate.fromPrevious, candidate.toFailing});
    return ChooseBridges(ordered, used, most);
}

std::vector<Bridge> ChooseBridges(const std::vector<Bridge>& ordered, const UsedWord& used,
                                  std::size_t most) {
    std::vector<Bridge> fresh, repeated;
    for (const Bridge& bridge : ordered) {
        const bool isUsed = used && used(bridge.word);
        std::vector<Bridge>& into = isUsed ? repeated : fresh;
        if (into.size() < most) {
            into.push_back(bridge);
            into.back().used = isUsed;
        }
        if (fresh.size() == most)
            break;
    }
    return fresh.empty() ? repeated : fresh;
}

std::vector<std::string> FindSuggestions(std::string_view word, bool doubleChain,
                                         const Dictionary& dictionary, std::size_t most) {
    // A bridge from the word back to itself is one step from it, and back.
    std::vector<Candidate> near = allBridges(word, word, doubleChain, dictionary);
    std::erase_if(near, [&](const Candidate& candidate) { return candidate.word == word; });
    putCommonFirst(near, dictionary);
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < near.size() && i < most; ++i)
        chosen.push_back(std::move(near[i].word));
    return chosen;
}

} // namespace catena
