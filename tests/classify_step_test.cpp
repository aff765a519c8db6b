// Tests of the step rule: the example steps of the rule, run through the production ClassifyStep
// and through the literal oracle, and a cross-check of the two on every pair of short words over
// small alphabets and on a large seeded sample of random and edited word pairs, in both modes.
#include "classify_step.h"
#include "classify_step_literal.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace catena::test {
namespace {

// ---------------------------------------------------------------------------------------------
// Example steps

struct ExampleStep {
    std::string previous;
    std::string current;
    std::string simpleCode;
    std::string doubleCode;
};

std::ostream& operator<<(std::ostream& out, const ExampleStep& step) {
    return out << '"' << step.previous << "\" -> \"" << step.current << '"';
}

const std::vector<ExampleStep>& exampleSteps() {
    static const std::vector<ExampleStep> steps = {
        {"CASA", "CASA", "=", "="},
        {"MARE", "MORE", "#", "#"},
        {"ALA", "ALI", "#", "#"},
        {"CASA", "CAUSA", "+", "+"},
        {"MARE", "AMARE", "+", "+"}, // a letter added in front
        {"CASA", "CASSA", "+", "+"}, // a doubled letter
        {"AMARE", "MARE", "-", "-"},
        {"MARE", "ARE", "-", "-"},
        {"ROMA", "AMOR", "@", "@"},
        {"CARO", "CRAO", "@", "@"}, // neighbours swapped: a rearrangement, not two changes
        {"MARE", "MURO", "!!!", "##"},
        {"CASA", "CASATA", "!!!", "++"},
        {"CASATA", "CASA", "!!!", "--"},
        {"CASA", "CASTRO", "!!!", "!!!"},   // two longer, but not by two added letters
        {"CASA", "CASTELLO", "!!!", "!!!"}, // four longer
        {"CASA", "COSTA", "!!!", "#+"},
        {"COSTA", "CASA", "!!!", "#-"},
        {"CASA", "SCASO", "!!!", "+#"},
        {"SCASO", "CASA", "!!!", "-#"},
        {"CASO", "CRO", "!!!", "-#"}, // two placeholders fit; the leftmost decides
        {"PALO", "ALOE", "!!!", "-+"},
        {"ALOE", "PALO", "!!!", "+-"},
        {"ALI", "IRA", "!!!", "-+"},   // unpaired L and R at the same differing position
        {"SALE", "ALTO", "!!!", "##"}, // ?ALT against SALE; the final O is not compared
        {"CASA", "MOSE", "!!!", "!!!"},
        {"CASA", "COSTO", "!!!", "!!!"},
        {"", "A", "+", "+"}, // the previous word is empty after a restart row of only "="
        {"", "AB", "!!!", "++"},
        {"", "ABC", "!!!", "!!!"},
    };
    return steps;
}

std::string exampleName(const testing::TestParamInfo<ExampleStep>& info) {
    const auto wordName = [](const std::string& word) { return word.empty() ? "empty" : word; };
    return wordName(info.param.previous) + "_to_" + wordName(info.param.current);
}

using Classifier =
    std::function<std::string(std::string_view, std::string_view, std::string_view, bool)>;

void expectExampleCodes(const Classifier& classify, const ExampleStep& step) {
    const StepPair pair = PairFor(step.previous, step.current);
    EXPECT_EQ(classify(pair.WordA, pair.WordB, pair.LenCode, false), step.simpleCode)
        << "simple mode";
    EXPECT_EQ(classify(pair.WordA, pair.WordB, pair.LenCode, true), step.doubleCode)
        << "double mode";
}

class ClassifyStepExample : public testing::TestWithParam<ExampleStep> {};

TEST_P(ClassifyStepExample, ProductionGivesTheExpectedCodes) {
    expectExampleCodes(ClassifyStep, GetParam());
}

TEST_P(ClassifyStepExample, LiteralOracleGivesTheExpectedCodes) {
    expectExampleCodes(ClassifyStepLiteral, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Examples, ClassifyStepExample, testing::ValuesIn(exampleSteps()),
                         exampleName);

// ---------------------------------------------------------------------------------------------
// Cross-check of production against the literal oracle

const std::set<std::string> simpleCodes = {"=", "#", "+", "-", "@", "!!!"};
const std::set<std::string> allCodes = {"=",  "#",  "+",  "-",  "@",  "##", "++", "--",
                                        "+#", "#+", "-#", "#-", "-+", "+-", "!!!"};

std::string shown(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

// Runs both classifiers on the step from previous to current in both modes and keeps a tally.
// Each mismatch, and each code outside the set of its mode, is reported as a test failure (the
// first few in full, the rest only counted).
class CrossCheck {
public:
    void compare(const std::string& previous, const std::string& current) {
        const StepPair pair = PairFor(previous, current);
        for (const bool doubleChain : {false, true}) {
            const std::string production =
                ClassifyStep(pair.WordA, pair.WordB, pair.LenCode, doubleChain);
            const std::string literal =
                ClassifyStepLiteral(pair.WordA, pair.WordB, pair.LenCode, doubleChain);
            ++comparisons;
            ++codesSeen[doubleChain][literal];
            const std::set<std::string>& allowed = doubleChain ? allCodes : simpleCodes;
            const bool wrongCode = allowed.count(production) == 0;
            if (production == literal && !wrongCode) {
                continue;
            }
            ++mismatches;
            if (mismatches <= maxReported) {
                ADD_FAILURE() << shown(previous) << " -> " << shown(current) << " (WordA "
                              << shown(pair.WordA) << ", WordB " << shown(pair.WordB)
                              << ", LenCode " << shown(pair.LenCode) << "), "
                              << (doubleChain ? "double" : "simple") << " mode: ClassifyStep "
                              << shown(production) << ", literal " << shown(literal)
                              << (wrongCode ? " (not a code of this mode)" : "");
            }
        }
    }

    void expectNoMismatch() const {
        EXPECT_EQ(mismatches, 0) << "mismatching comparisons out of " << comparisons;
        testing::Test::RecordProperty("comparisons", std::to_string(comparisons));
    }

    // The literal codes seen in the given mode.
    const std::map<std::string, long>& seen(bool doubleChain) const {
        return codesSeen[doubleChain];
    }

private:
    static constexpr long maxReported = 20;
    long comparisons = 0;
    long mismatches = 0;
    std::map<std::string, long> codesSeen[2];
};

// Calls visit with every word over alphabet with a length from minLength to maxLength.
void forEachWord(std::string_view alphabet, int minLength, int maxLength,
                 const std::function<void(const std::string&)>& visit) {
    std::string word;
    const std::function<void(int)> extend = [&](int left) {
        if (static_cast<int>(word.size()) >= minLength) {
            visit(word);
        }
        if (left == 0) {
            return;
        }
        for (const char letter : alphabet) {
            word.push_back(letter);
            extend(left - 1);
            word.pop_back();
        }
    };
    extend(maxLength);
}

std::vector<std::string> allWords(std::string_view alphabet, int minLength, int maxLength) {
    std::vector<std::string> words;
    forEachWord(alphabet, minLength, maxLength,
                [&](const std::string& word) { words.push_back(word); });
    return words;
}

// Every code of the mode has come out of the oracle at least once, so the comparison covered it.
void expectEveryCodeSeen(const CrossCheck& check) {
    for (const bool doubleChain : {false, true}) {
        for (const std::string& code : doubleChain ? allCodes : simpleCodes) {
            EXPECT_GT(check.seen(doubleChain).count(code), 0U)
                << shown(code) << " never came out in " << (doubleChain ? "double" : "simple")
                << " mode";
        }
    }
}

TEST(ClassifyStepCrossCheck, AllShortWordPairsAgreeWithTheLiteralRule) {
    struct Space {
        std::string_view alphabet;
        int maxLength;
    };
    // The empty previous word stands for the word after a restart row of only "=". Over two
    // letters "+-" cannot arise (the unpaired letters of a shift always share their position),
    // so the codes are looked for over both alphabets together.
    CrossCheck check;
    for (const Space space : {Space{"ABC", 5}, Space{"AB", 7}}) {
        SCOPED_TRACE(std::string("alphabet ") + std::string(space.alphabet));
        const std::vector<std::string> previousWords = allWords(space.alphabet, 0, space.maxLength);
        for (const std::string& previous : previousWords) {
            for (const std::string& current : previousWords) {
                if (!current.empty()) {
                    check.compare(previous, current);
                }
            }
        }
    }
    check.expectNoMismatch();
    expectEveryCodeSeen(check);
}

// Seeded random words and edits of them.
class WordMaker {
public:
    explicit WordMaker(unsigned seed) : engine(seed) {}

    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(engine); }

    char letterOf(std::string_view alphabet) {
        return alphabet[static_cast<std::size_t>(number(0, static_cast<int>(alphabet.size()) - 1))];
    }

    std::string word(std::string_view alphabet, int minLength, int maxLength) {
        std::string result(static_cast<std::size_t>(number(minLength, maxLength)), ' ');
        for (char& letter : result) {
            letter = letterOf(alphabet);
        }
        return result;
    }

    // One random edit: a letter changed, added or removed, or two letters swapped (neighbours
    // half of the time). The letter chosen for a change may be the one already there.
    void edit(std::string& word, std::string_view alphabet) {
        const int size = static_cast<int>(word.size());
        const auto at = [](int position) { return static_cast<std::size_t>(position); };
        switch (number(size == 0 ? 1 : 0, 3)) {
        case 0:
            word[at(number(0, size - 1))] = letterOf(alphabet);
            break;
        case 1:
            word.insert(at(number(0, size)), 1, letterOf(alphabet));
            break;
        case 2:
            if (size > 0) {
                word.erase(at(number(0, size - 1)), 1);
            }
            break;
        default:
            if (size >= 2) {
                const int first = number(0, size - 2);
                const int second = number(0, 1) == 0 ? first + 1 : number(first + 1, size - 1);
                std::swap(word[at(first)], word[at(second)]);
            }
            break;
        }
    }

    void shuffle(std::string& word) { std::shuffle(word.begin(), word.end(), engine); }

private:
    std::mt19937 engine;
};

TEST(ClassifyStepCrossCheck, RandomAndEditedPairsAgreeWithTheLiteralRule) {
    constexpr std::string_view alphabets[] = {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "AB", "ABC", "AEIOR"};
    constexpr int maxLength = 12;
    constexpr int rounds = 300000;
    WordMaker maker(20240521U);
    CrossCheck check;
    for (int round = 0; round < rounds; ++round) {
        const std::string_view alphabet = alphabets[round % 4];
        std::string previous = maker.word(alphabet, 1, maxLength);
        std::string current;
        switch (round / 4 % 4) {
        case 0: // unrelated words
            current = maker.word(alphabet, 1, maxLength);
            break;
        case 1: // one edit
            current = previous;
            maker.edit(current, alphabet);
            break;
        case 2: // two edits
            current = previous;
            maker.edit(current, alphabet);
            maker.edit(current, alphabet);
            break;
        default: // the same letters rearranged, then maybe one edit
            current = previous;
            maker.shuffle(current);
            if (maker.number(0, 1) == 1) {
                maker.edit(current, alphabet);
            }
            break;
        }
        if (current.empty()) {
            continue;
        }
        check.compare(previous, current);
    }
    check.expectNoMismatch();
    expectEveryCodeSeen(check);
}

} // namespace
} // namespace catena::test
