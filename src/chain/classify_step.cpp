// The step classifier. The tests run in the game's order (pre-coded error, anagram, removal,
// position comparison, shift, placeholder search); each is computed in one or two passes over
// the words, so that long words cost linear time, with the results the letter-by-letter
// marking of the tests gives: the leftmost partner wins, the smallest placeholder offset decides.
#include "classify_step.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace catena {
namespace {

// One table of letter counts per thread, all zero between uses: a use counts the letters of
// its words and sets their entries back to zero afterwards, never the whole table.
std::array<std::int32_t, 256>& letterTable() {
    thread_local std::array<std::int32_t, 256> counts{};
    return counts;
}

void clearLetters(std::array<std::int32_t, 256>& counts, std::string_view word) {
    for (unsigned char c : word)
        counts[c] = 0;
}

unsigned letterSum(std::string_view word) {
    unsigned sum = 0;
    for (unsigned char c : word)
        sum += c;
    return sum;
}

// Every letter of one word pairs with an equal letter of the other. Words of a chain mostly
// differ in their letter sums, which settles it without counting.
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size() || letterSum(a) != letterSum(b))
        return false;
    auto& counts = letterTable();
    for (unsigned char c : a)
        ++counts[c];
    for (unsigned char c : b)
        --counts[c];
    bool same = true;
    for (unsigned char c : a)
        same = same && counts[c] == 0;
    clearLetters(counts, a);
    clearLetters(counts, b);
    return same;
}

// Walking along the longer word, each of its letters takes the next unmatched letter of the
// shorter one when the two are equal: true when every letter of the shorter one is taken.
bool isLettersRemoved(std::string_view longer, std::string_view shorter) {
    std::size_t next = 0;
    for (char c : longer) {
        if (next < shorter.size() && shorter[next] == c)
            ++next;
    }
    return next == shorter.size();
}

struct Differences {
    std::string lettersA; // the letters of WordA at the differing positions, in order
    std::string lettersB;
};

std::size_t countDiffering(std::string_view a, std::string_view b) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

Differences differingLetters(std::string_view a, std::string_view b) {
    Differences diff;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) {
            diff.lettersA += a[i];
            diff.lettersB += b[i];
        }
    }
    return diff;
}

// Each letter of `from`, left to right, pairs with the leftmost equal letter of `to` not yet
// paired. Of a letter that `from` holds more often than `to`, the later occurrences stay
// unpaired; returns the 1-based position of the only unpaired letter of `from`, or 0 when
// there is not exactly one.
std::size_t onlyUnpairedPosition(std::string_view from, std::string_view to) {
    auto& available = letterTable();
    for (unsigned char c : to)
        ++available[c];
    std::size_t position = 0;
    bool several = false;
    for (std::size_t j = 0; j < from.size() && !several; ++j) {
        if (--available[static_cast<unsigned char>(from[j])] < 0) {
            several = position != 0;
            position = j + 1;
        }
    }
    clearLetters(available, to);
    clearLetters(available, from);
    return several ? 0 : position;
}

// "##", "++" or "--".
std::string_view twice(std::string_view lenCode) {
    return lenCode == "#" ? "##" : lenCode == "+" ? "++" : "--";
}

// The code of one letter added or removed (lenCode) and one changed, in the order of their places.
std::string_view withChange(std::string_view lenCode, bool changeFirst) {
    if (lenCode == "#")
        return "##";
    if (lenCode == "+")
        return changeFirst ? "#+" : "+#";
    return changeFirst ? "#-" : "-#";
}

// Shift test on the differing letters: one unpaired letter on each side means one letter
// removed and another added. Codes "-+" or "+-" by the unpaired letters' places; "" otherwise.
std::string_view shiftCode(const Differences& diff) {
    const std::size_t inA = onlyUnpairedPosition(diff.lettersA, diff.lettersB);
    const std::size_t inB = onlyUnpairedPosition(diff.lettersB, diff.lettersA);
    if (inA == 0 || inB == 0)
        return {};
    return inA > inB ? "+-" : "-+";
}

// Placeholder search: a "?" put into WordB after its first k letters, for k = 0, 1, ..., is
// compared with WordA over WordA's length. It passes at the first k where exactly one position
// besides the placeholder differs. Positions before the placeholder compare WordA[i] with
// WordB[i], positions after it WordA[i] with WordB[i - 1]. Returns "" when no k passes.
std::string_view placeholderCode(std::string_view a, std::string_view b, std::string_view lenCode) {
    const std::size_t n = a.size();
    auto shiftedDiffers = [&](std::size_t i) { return a[i] != b[i - 1]; }; // 0-based i >= 1
    auto alignedDiffers = [&](std::size_t i) { return i >= b.size() || a[i] != b[i]; };

    std::size_t after = 0; // differing positions after the placeholder, for the current k
    for (std::size_t i = 1; i < n; ++i)
        after += shiftedDiffers(i) ? 1 : 0;

    std::size_t before = 0;         // differing positions before the placeholder
    std::size_t firstDiffering = 0; // 0-based position of the first of them
    for (std::size_t k = 0; k < n; ++k) {
        // The placeholder stands at 0-based position k: position k has moved to the "before" side.
        if (k > 0 && shiftedDiffers(k))
            --after;
        if (before + 1 + after == 2) {
            // The first marked position, counted from 1, is j; its code puts the other change
            // first only when the placeholder offset k lies beyond j.
            const std::size_t j = (before > 0 ? firstDiffering : k) + 1;
            return withChange(lenCode, k > j);
        }
        if (alignedDiffers(k)) {
            if (before == 0)
                firstDiffering = k;
            ++before;
        }
        if (before > 1)
            return {}; // the count can only grow from here
    }
    return {};
}

// Two steps at once, once no single step fits.
std::string_view doubleStepCode(std::string_view a, std::string_view b, std::string_view lenCode) {
    if (a.size() == b.size() + 1) {
        const std::string_view code = placeholderCode(a, b, lenCode);
        return code.empty() ? RuleErrorCode : code;
    }
    if (a.size() != b.size())
        return RuleErrorCode;
    if (const std::string_view code = shiftCode(differingLetters(a, b)); !code.empty())
        return code;
    const std::string_view code = placeholderCode(a, b, lenCode);
    return code.empty() ? RuleErrorCode : code;
}

} // namespace

std::string_view ClassifyStepCode(std::string_view WordA, std::string_view WordB,
                                  std::string_view LenCode, bool doubleChain) {
    if (LenCode == RuleErrorCode)
        return RuleErrorCode;

    if (WordA.size() == WordB.size()) {
        if (WordA == WordB)
            return "=";
        if (sameLetters(WordA, WordB))
            return "@";
        const std::size_t differing = countDiffering(WordA, WordB);
        if (differing == 1)
            return "#";
        if (!doubleChain)
            return RuleErrorCode;
        if (differing == 2)
            return "##";
        return doubleStepCode(WordA, WordB, LenCode);
    }

    if (isLettersRemoved(WordA, WordB)) {
        if (WordA.size() - WordB.size() == 1)
            return LenCode == "+" ? "+" : "-";
        return doubleChain ? twice(LenCode) : RuleErrorCode;
    }
    if (!doubleChain)
        return RuleErrorCode;
    return doubleStepCode(WordA, WordB, LenCode);
}

std::string ClassifyStep(std::string_view WordA, std::string_view WordB, std::string_view LenCode,
                         bool doubleChain) {
    return std::string(ClassifyStepCode(WordA, WordB, LenCode, doubleChain));
}

StepWords StepWordsFor(std::string_view previous, std::string_view current) {
    StepWords pair{previous, current, "-"};
    if (current.size() == previous.size())
        pair.LenCode = "#";
    if (current == previous)
        pair.LenCode = "=";
    if (previous.size() < current.size())
        pair = {current, previous, "+"};
    if (pair.WordA.size() - pair.WordB.size() > 2)
        pair.LenCode = RuleErrorCode;
    return pair;
}

std::string_view StepCodeBetween(std::string_view previous, std::string_view current,
                                 bool doubleChain) {
    const StepWords pair = StepWordsFor(previous, current);
    return ClassifyStepCode(pair.WordA, pair.WordB, pair.LenCode, doubleChain);
}

} // namespace catena
