// Fuzz target for the step rule: the bytes describe a previous word (possibly empty, as after a
// restart row of only "=") and a current word of capitals, often the previous one edited or
// rearranged; the pair goes to ClassifyStep as the chain pass would hand it over, in both modes
// and in both directions. The code must be one of the rule's, fit the pair's lengths and the
// facts that settle it (equal words, one letter changed, an anagram, letters removed), and equal
// the code of the literal oracle.
#include "classify_step.h"
#include "classify_step_literal.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fuzzer/FuzzedDataProvider.h>
#include <string>
#include <string_view>
#include <utility>

namespace {

using catena::test::PairFor;
using catena::test::StepPair;

// Long enough for words far beyond the game's, short enough for the oracle's quadratic passes.
constexpr std::size_t MaxWordLength = 320;
constexpr std::size_t MaxEdits = 6;

constexpr std::array<std::string_view, 15> AllCodes = {
    "=", "#", "+", "-", "@", "##", "++", "--", "+#", "#+", "-#", "#-", "-+", "+-", "!!!"};
constexpr std::array<std::string_view, 6> SimpleCodes = {"=", "#", "+", "-", "@", "!!!"};

void require(bool ok, const char* what, const std::string& previous, const std::string& current,
             bool doubleChain) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_classify: invariant broken: %s\n  \"%s\" -> \"%s\", %s mode\n",
                     what, previous.c_str(), current.c_str(), doubleChain ? "double" : "simple");
        std::abort();
    }
}

template <std::size_t N>
bool isOneOf(std::string_view code, const std::array<std::string_view, N>& codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// ---------------------------------------------------------------------------------------------
// Decoding the bytes into two words

// Mostly small alphabets, where anagrams and repeated letters are common.
int consumeAlphabet(FuzzedDataProvider& in) {
    const auto choice = in.ConsumeIntegral<std::uint8_t>();
    return choice < 160 ? 1 + choice % 4 : 1 + choice % 26;
}

// Mostly the lengths of real words; now and then any length up to the cap.
std::size_t consumeLength(FuzzedDataProvider& in) {
    const auto choice = in.ConsumeIntegral<std::uint8_t>();
    if (choice < 200)
        return in.ConsumeIntegralInRange<std::size_t>(0, 12);
    if (choice < 240)
        return in.ConsumeIntegralInRange<std::size_t>(0, 40);
    return in.ConsumeIntegralInRange<std::size_t>(0, MaxWordLength);
}

char consumeLetter(FuzzedDataProvider& in, int alphabet) {
    return static_cast<char>('A' + in.ConsumeIntegral<std::uint8_t>() % alphabet);
}

// A word of the given length: letter by letter, or a short pattern repeated (cheap to describe
// at any length, and hard for the leftmost pairing of the rule).
std::string consumeWord(FuzzedDataProvider& in, int alphabet, std::size_t length) {
    std::string word;
    if (in.ConsumeBool()) {
        while (word.size() < length)
            word += consumeLetter(in, alphabet);
        return word;
    }
    std::string pattern;
    const std::size_t period = in.ConsumeIntegralInRange<std::size_t>(1, 8);
    while (pattern.size() < period)
        pattern += consumeLetter(in, alphabet);
    while (word.size() < length)
        word += pattern[word.size() % period];
    return word;
}

std::size_t consumePosition(FuzzedDataProvider& in, std::size_t size) {
    return in.ConsumeIntegralInRange<std::size_t>(0, size);
}

// One edit of the word: a letter changed, added, removed or moved, or two letters swapped.
void applyEdit(FuzzedDataProvider& in, int alphabet, std::string& word) {
    const auto kind = in.ConsumeIntegralInRange<int>(0, 4);
    if (kind == 1) {
        word.insert(word.begin() + static_cast<std::ptrdiff_t>(consumePosition(in, word.size())),
                    consumeLetter(in, alphabet));
        return;
    }
    if (word.empty())
        return;
    const std::size_t at = consumePosition(in, word.size() - 1);
    if (kind == 0) {
        word[at] = consumeLetter(in, alphabet);
    } else if (kind == 2) {
        word.erase(at, 1);
    } else if (kind == 3) {
        const char letter = word[at];
        word.erase(at, 1);
        word.insert(word.begin() + static_cast<std::ptrdiff_t>(consumePosition(in, word.size())),
                    letter);
    } else {
        std::swap(word[at], word[consumePosition(in, word.size() - 1)]);
    }
}

// The same letters in another order.
void shuffle(FuzzedDataProvider& in, std::string& word) {
    for (std::size_t i = word.size(); i > 1; --i)
        std::swap(word[i - 1], word[in.ConsumeIntegralInRange<std::size_t>(0, i - 1)]);
}

// The current word: a word of its own, the previous one, or the previous one rearranged
// and edited. The chain pass never has an empty current word.
std::string consumeCurrent(FuzzedDataProvider& in, int alphabet, const std::string& previous) {
    std::string current;
    const auto kind = in.ConsumeIntegralInRange<int>(0, 3);
    if (kind == 0) {
        current = consumeWord(in, alphabet, consumeLength(in));
    } else {
        current = previous;
        if (kind == 2)
            shuffle(in, current);
        const std::size_t edits =
            kind == 1 ? 0 : in.ConsumeIntegralInRange<std::size_t>(0, MaxEdits);
        for (std::size_t e = 0; e < edits; ++e)
            applyEdit(in, alphabet, current);
    }
    if (current.size() > MaxWordLength)
        current.resize(MaxWordLength);
    if (current.empty())
        current += consumeLetter(in, alphabet);
    return current;
}

// ---------------------------------------------------------------------------------------------
// Facts about the pair the chain pass builds, worked out directly

std::size_t differingPositions(std::string_view a, std::string_view b) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i] ? 1 : 0;
    return count;
}

bool sameLetters(std::string a, std::string b) {
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

// `shorter` is `longer` with some of its letters taken out.
bool isLettersRemoved(std::string_view longer, std::string_view shorter) {
    std::size_t next = 0;
    for (std::size_t i = 0; i < longer.size() && next < shorter.size(); ++i)
        next += longer[i] == shorter[next] ? 1 : 0;
    return next == shorter.size();
}

// The codes a pair of these lengths can get: equal lengths are kept by a change, an anagram or
// one letter out and another in; one letter longer by an addition or removal, possibly with a
// change; two longer by two additions or removals.
bool fitsLengths(std::string_view code, const StepPair& pair) {
    if (code == "!!!")
        return true;
    const std::size_t apart = pair.WordA.size() - pair.WordB.size();
    const std::string& step = pair.LenCode;
    if (apart == 0) {
        return code == "=" || code == "@" || code == "#" || code == "##" || code == "-+" ||
               code == "+-";
    }
    if (apart == 1)
        return code == step || code == step + "#" || code == "#" + step;
    return code == step + step;
}

// ---------------------------------------------------------------------------------------------
// The checks

class StepCheck {
public:
    StepCheck(const std::string& previous, const std::string& current)
        : m_previous(previous), m_current(current), m_pair(PairFor(previous, current)) {}

    // The code in the mode, once every invariant of that mode holds.
    std::string codeIn(bool doubleChain) {
        m_double = doubleChain;
        const StepPair& p = m_pair;
        const std::string code = catena::ClassifyStep(p.WordA, p.WordB, p.LenCode, doubleChain);
        check(code == catena::ClassifyStepCode(p.WordA, p.WordB, p.LenCode, doubleChain),
              "ClassifyStep and ClassifyStepCode agree");
        check(isOneOf(code, AllCodes), "the code is one of the fifteen");
        check(doubleChain || isOneOf(code, SimpleCodes), "the simple chain has no double code");
        check(p.LenCode != "!!!" || code == "!!!", "lengths 3 or more apart are a rule error");
        check((code == "=") == (p.WordA == p.WordB), "\"=\" exactly for equal words");
        check(fitsLengths(code, p), "the code fits the lengths of the words");
        checkSettlingFacts(code);
        check(code == catena::test::ClassifyStepLiteral(p.WordA, p.WordB, p.LenCode, doubleChain),
              "the code is that of the literal rule");
        return code;
    }

private:
    void check(bool ok, const char* what) const {
        require(ok, what, m_previous, m_current, m_double);
    }

    // The facts that settle a code without the rest of the rule.
    void checkSettlingFacts(std::string_view code) const {
        const StepPair& p = m_pair;
        const std::size_t apart = p.WordA.size() - p.WordB.size();
        if (apart == 0 && p.WordA != p.WordB) {
            const std::size_t differing = differingPositions(p.WordA, p.WordB);
            const bool anagram = sameLetters(p.WordA, p.WordB);
            check(!anagram || code == "@", "an anagram is \"@\"");
            check(differing != 1 || code == "#", "one letter changed is \"#\"");
            check(differing != 2 || anagram || code == (m_double ? "##" : "!!!"),
                  "two letters changed are \"##\" in the double chain, an error in the simple");
        }
        if ((apart == 1 || apart == 2) && isLettersRemoved(p.WordA, p.WordB)) {
            const std::string expected = apart == 1 ? p.LenCode
                                         : m_double ? p.LenCode + p.LenCode
                                                    : std::string("!!!");
            check(code == expected, "letters added or removed give their length code");
        }
    }

    const std::string& m_previous;
    const std::string& m_current;
    StepPair m_pair;
    bool m_double = false;
};

void checkStep(const std::string& previous, const std::string& current) {
    StepCheck step(previous, current);
    const std::string simple = step.codeIn(false);
    const std::string twofold = step.codeIn(true);
    require(simple == "!!!" || twofold == simple,
            "the double chain takes every step of the simple one, with its code", previous, current,
            true);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const int alphabet = consumeAlphabet(in);
    const std::string previous = consumeWord(in, alphabet, consumeLength(in));
    const std::string current = consumeCurrent(in, alphabet, previous);

    checkStep(previous, current);
    if (!previous.empty())
        checkStep(current, previous);
    return 0;
}
