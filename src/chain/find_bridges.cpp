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

namespace catena {
namespace {

constexpr std::string_view Letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool within(std::size_t apart, std::size_t a, std::size_t b) {
    return a <= b + apart && b <= a + apart;
}

// Calls visit(text) for every string one letter removed, changed or added from `word`. The text
// is only lent to visit.
template <typename Visit>
void forEachEdit(std::string_view word, const Visit& visit) {
    std::string edited;
    edited.reserve(word.size() + 1);
    for (std::size_t at = 0; at < word.size(); ++at) {
        edited.assign(word.substr(0, at)).append(word.substr(at + 1));
        visit(edited);
    }
    edited.assign(word);
    for (std::size_t at = 0; at < word.size(); ++at) {
        for (char letter : Letters) {
            if (letter == word[at])
                continue;
            edited[at] = letter;
            visit(edited);
        }
        edited[at] = word[at];
    }
    for (std::size_t at = 0; at <= word.size(); ++at) {
        edited.assign(word.substr(0, at)).append(1, ' ').append(word.substr(at));
        for (char letter : Letters) {
            edited[at] = letter;
            visit(edited);
        }
    }
}

// Calls visit for `text` and for every string one letter changed from it.
template <typename Visit>
void withOneChange(std::string& text, const Visit& visit) {
    visit(text);
    for (char& place : text) {
        const char kept = place;
        for (char letter : Letters) {
            if (letter == kept)
                continue;
            place = letter;
            visit(text);
        }
        place = kept;
    }
}

// The double steps between words of one length that the rule's placeholder search accepts:
// the second word is the first with one letter removed and perhaps one changed, and then any
// letter at the end. From the first word: every such second word.
template <typename Visit>
void forEachPlaceholderStepFrom(std::string_view first, const Visit& visit) {
    std::string shorter;
    for (std::size_t at = 0; at < first.size(); ++at) {
        shorter.assign(first.substr(0, at)).append(first.substr(at + 1));
        withOneChange(shorter, [&](std::string& changed) {
            changed.push_back(' ');
            for (char letter : Letters) {
                changed.back() = letter;
                visit(changed);
            }
            changed.pop_back();
        });
    }
}

// From the second word: every first word, which is the second without its last letter, perhaps
// one letter changed, and any letter put in anywhere.
template <typename Visit>
void forEachPlaceholderStepTo(std::string_view second, const Visit& visit) {
    if (second.empty())
        return;
    std::string shorter(second.substr(0, second.size() - 1));
    std::string longer;
    withOneChange(shorter, [&](const std::string& changed) {
        for (std::size_t at = 0; at <= changed.size(); ++at) {
            longer.assign(changed.substr(0, at)).append(1, ' ').append(changed.substr(at));
            for (char letter : Letters) {
                longer[at] = letter;
                visit(longer);
            }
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
};

int stepsOf(std::string_view code) {
    return code.size() == 2 ? 2 : 1;
}

// Keeps the candidates the step rule lets through on both sides.
class BridgeSearch {
public:
    BridgeSearch(std::string_view previous, std::string_view failing, bool doubleChain)
        : m_previous(previous), m_failing(failing), m_double(doubleChain) {}

    void consider(std::string_view word) {
        if (!within(2, word.size(), m_failing.size()) || !within(2, word.size(), m_previous.size()))
            return;
        const std::string_view toFailing = StepCodeBetween(word, m_failing, m_double);
        if (toFailing == RuleErrorCode)
            return;
        const std::string_view fromPrevious = StepCodeBetween(m_previous, word, m_double);
        if (fromPrevious == RuleErrorCode)
            return;
        m_found.push_back({std::string(word), stepsOf(fromPrevious) + stepsOf(toFailing)});
    }

    void searchSimple() {
        auto consider = [this](std::string_view word) { this->consider(word); };
        forEachEdit(m_previous, consider);
        forEachEdit(m_failing, consider);
    }

    void searchDouble() {
        auto consider = [this](std::string_view word) { this->consider(word); };
        for (auto [from, to] :
             {std::pair{m_previous, m_failing}, std::pair{m_failing, m_previous}}) {
            forEachEdit(from, [&](std::string_view once) {
                consider(once);
                // A second edit changes the length by one at most.
                if (within(3, once.size(), to.size()))
                    forEachEdit(once, consider);
            });
        }
        if (within(2, m_previous.size(), m_failing.size())) {
            forEachPlaceholderStepFrom(m_previous, consider);
            forEachPlaceholderStepTo(m_failing, consider);
        }
        forEachSharedRearrangement(m_previous, m_failing, consider);
    }

    // Each word once, with the steps it takes.
    std::vector<Candidate> found() {
        std::sort(m_found.begin(), m_found.end(),
                  [](const Candidate& a, const Candidate& b) { return a.word < b.word; });
        m_found.erase(
            std::unique(m_found.begin(), m_found.end(),
                        [](const Candidate& a, const Candidate& b) { return a.word == b.word; }),
            m_found.end());
        return std::move(m_found);
    }

private:
    std::string_view m_previous;
    std::string_view m_failing;
    bool m_double;
    std::vector<Candidate> m_found;
};

} // namespace

std::vector<std::string> FindBridges(std::string_view previous, std::string_view failing,
                                     bool doubleChain, const Dictionary& dictionary,
                                     std::size_t most) {
    BridgeSearch search(previous, failing, doubleChain);
    if (doubleChain)
        search.searchDouble();
    else
        search.searchSimple();
    std::vector<Candidate> candidates = search.found();

    const std::vector<std::string_view> words = [&] {
        std::vector<std::string_view> views;
        for (const Candidate& candidate : candidates)
            views.push_back(candidate.word);
        return views;
    }();
    std::vector<std::uint8_t> known(words.size(), 0);
    dictionary.LookUp(words, known);

    std::vector<Candidate> bridges;
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        if (known[i] != 0)
            bridges.push_back(std::move(candidates[i]));
    }
    std::stable_sort(bridges.begin(), bridges.end(),
                     [](const Candidate& a, const Candidate& b) { return a.steps < b.steps; });
    std::vector<std::string> chosen;
    for (std::size_t i = 0; i < bridges.size() && i < most; ++i)
        chosen.push_back(std::move(bridges[i].word));
    return chosen;
}

} // namespace catena
