// The bridge search against a brute force over a small word list: every word of the list tried
// on both sides with the literal step rule of the test oracle, in both modes.
#include "classify_step.h"
#include "classify_step_literal.h"
#include "fake_dictionary.h"
#include "find_bridges.h"
#include "italian_words.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <set>

namespace catena::test {
namespace {

// Italian words, rearrangements among them, and a few strings whose bridges are rearrangements
// with a letter replaced on both sides (ETOI -> IORT -> TSRO, AEMA -> ARAM -> AARR).
const std::vector<std::string> Words = [] {
    std::vector<std::string> words = ItalianWords;
    words.insert(words.end(), {"ETOI", "IORT", "TSRO", "AEMA", "ARAM", "AARR", "CASTELLO"});
    return words;
}();

std::string literalCode(const std::string& previous, const std::string& current, bool doubleChain) {
    const StepPair pair = PairFor(previous, current);
    return ClassifyStepLiteral(pair.WordA, pair.WordB, pair.LenCode, doubleChain);
}

int stepsOf(const std::string& code) {
    return code.size() == 2 ? 2 : 1;
}

// Every word of the list allowed on both sides, fewest steps first, then alphabetical.
std::vector<std::string> bruteForce(const std::string& previous, const std::string& failing,
                                    bool doubleChain) {
    std::vector<std::pair<int, std::string>> found;
    for (const std::string& word : Words) {
        const std::string first = literalCode(previous, word, doubleChain);
        const std::string second = literalCode(word, failing, doubleChain);
        if (first != "!!!" && second != "!!!")
            found.emplace_back(stepsOf(first) + stepsOf(second), word);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> bridges;
    for (auto& [steps, word] : found)
        bridges.push_back(std::move(word));
    return bridges;
}

constexpr std::size_t Unlimited = std::numeric_limits<std::size_t>::max();

class BridgesLikeBruteForce : public testing::TestWithParam<bool> {};

using Step = std::pair<std::string, std::string>;

// Broken steps between words of the list, in a fixed order: most that some word of the list
// bridges, the others not (a sample of each: the literal rule is slow).
std::vector<Step> sampledBrokenSteps(bool doubleChain, std::size_t bridged, std::size_t hopeless) {
    std::vector<Step> withBridges, without;
    for (const std::string& previous : Words) {
        for (const std::string& failing : Words) {
            if (StepCodeBetween(previous, failing, doubleChain) != RuleErrorCode)
                continue;
            const bool bridgeable = std::any_of(Words.begin(), Words.end(), [&](const auto& w) {
                return StepCodeBetween(previous, w, doubleChain) != RuleErrorCode &&
                       StepCodeBetween(w, failing, doubleChain) != RuleErrorCode;
            });
            (bridgeable ? withBridges : without).emplace_back(previous, failing);
        }
    }
    std::mt19937 random(11);
    std::shuffle(withBridges.begin(), withBridges.end(), random);
    std::shuffle(without.begin(), without.end(), random);
    withBridges.resize(std::min(withBridges.size(), bridged));
    withBridges.insert(withBridges.end(), without.begin(),
                       without.begin() +
                           static_cast<std::ptrdiff_t>(std::min(without.size(), hopeless)));
    return withBridges;
}

TEST_P(BridgesLikeBruteForce, sampledBrokenSteps_haveTheBridgesOfTheWholeList) {
    const bool doubleChain = GetParam();
    const FakeDictionary dictionary(Words);
    const std::vector<Step> steps =
        doubleChain ? sampledBrokenSteps(true, 120, 30) : sampledBrokenSteps(false, 300, 100);
    std::size_t bridged = 0;
    for (const auto& [previous, failing] : steps) {
        ASSERT_EQ(literalCode(previous, failing, doubleChain), "!!!");
        const std::vector<std::string> expected = bruteForce(previous, failing, doubleChain);
        EXPECT_EQ(FindBridges(previous, failing, doubleChain, dictionary, Unlimited), expected)
            << previous << " -> " << failing;
        bridged += expected.empty() ? 0 : 1;
    }
    EXPECT_GT(bridged, steps.size() / 2);
}

INSTANTIATE_TEST_SUITE_P(Bridges, BridgesLikeBruteForce, testing::Bool(),
                         [](const auto& info) { return info.param ? "double" : "simple"; });

struct BridgeCase {
    const char* name;
    const char* previous;
    const char* failing;
    bool doubleChain;
    std::vector<std::string> bridges;
    friend void PrintTo(const BridgeCase& c, std::ostream* os) { *os << c.name; }
};

class Bridges : public testing::TestWithParam<BridgeCase> {};

TEST_P(Bridges, atMostFive_fewestStepsFirst) {
    const BridgeCase& c = GetParam();
    const FakeDictionary dictionary(Words);
    EXPECT_EQ(FindBridges(c.previous, c.failing, c.doubleChain, dictionary), c.bridges);
    EXPECT_EQ(bruteForce(c.previous, c.failing, c.doubleChain).size() > 5, c.bridges.size() == 5);
}

INSTANTIATE_TEST_SUITE_P(
    Bridges, Bridges,
    testing::Values(
        // ROMA -> AMOR rearranges the letters, AMOR -> AMORE adds one.
        BridgeCase{"anagramBridge", "ROMA", "AMORE", false, {"AMOR"}},
        // Three letters apart: each side takes a double step in the double mode.
        // Only double steps bridge CASA -> COSTE: eight bridges of three steps or four.
        BridgeCase{"noSingleSteps", "CASA", "COSTE", false, {}},
        BridgeCase{"doubleSteps_fiveOfThreeSteps",
                   "CASA",
                   "COSTE",
                   true,
                   {"CASE", "CASTA", "CASTE", "COSA", "COSE"}},
        // IORT rearranges the letters with one of them replaced ("-+") on both sides.
        BridgeCase{"rearrangementsOnBothSides", "ETOI", "TSRO", true, {"TORO", "IORT", "TOMO"}},
        BridgeCase{"noneSimple", "CASA", "ELEFANTE", false, {}},
        BridgeCase{"noneDouble", "CASA", "ELEFANTE", true, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_P(BridgesLikeBruteForce, bestBridges_areTheSameBridges_withTheCodesOfTheirSteps) {
    const bool doubleChain = GetParam();
    const FakeDictionary dictionary(Words);
    for (const auto& [previous, failing] : sampledBrokenSteps(doubleChain, 60, 10)) {
        const std::vector<std::string> plain =
            FindBridges(previous, failing, doubleChain, dictionary, Unlimited);
        const std::vector<Bridge> best =
            FindBestBridges(previous, failing, doubleChain, dictionary, {}, Unlimited);
        std::vector<std::string> words;
        for (const Bridge& bridge : best) {
            words.push_back(bridge.word);
            EXPECT_EQ(bridge.fromPrevious, StepCodeBetween(previous, bridge.word, doubleChain));
            EXPECT_EQ(bridge.toFailing, StepCodeBetween(bridge.word, failing, doubleChain));
            EXPECT_FALSE(bridge.used);
        }
        // Without ranks the order is the same: fewest steps, then the alphabet.
        EXPECT_EQ(words, plain) << previous << " -> " << failing;
    }
}

struct BestBridgeCase {
    const char* name;
    std::map<std::string, FrequencyRank> ranks;
    std::set<std::string> used;
    std::vector<Bridge> bridges;
    friend void PrintTo(const BestBridgeCase& c, std::ostream* os) { *os << c.name; }
};

class BestBridges : public testing::TestWithParam<BestBridgeCase> {};

TEST_P(BestBridges, usedWordsLeftOut_commonWordsFirst) {
    FakeDictionary dictionary(Words);
    dictionary.setRanks(GetParam().ranks);
    const std::set<std::string>& used = GetParam().used;
    const UsedWord isUsed = [&](std::string_view word) { return used.contains(std::string(word)); };
    EXPECT_EQ(FindBestBridges("CASA", "COSE", false, dictionary, isUsed), GetParam().bridges);
}

INSTANTIATE_TEST_SUITE_P(Bridges, BestBridges,
                         testing::Values(
                             BestBridgeCase{
                                 "alphabetical", {}, {}, {{"CASE", "#", "#"}, {"COSA", "#", "#"}}},
                             BestBridgeCase{"commonFirst",
                                            {{"COSA", 12}, {"CASE", 300}},
                                            {},
                                            {{"COSA", "#", "#"}, {"CASE", "#", "#"}}},
                             BestBridgeCase{"rankedBeforeUnranked",
                                            {{"COSA", 40000}},
                                            {},
                                            {{"COSA", "#", "#"}, {"CASE", "#", "#"}}},
                             BestBridgeCase{"usedLeftOut", {}, {"CASE"}, {{"COSA", "#", "#"}}},
                             BestBridgeCase{"onlyUsedLeft_marked",
                                            {},
                                            {"CASE", "COSA"},
                                            {{"CASE", "#", "#", true}, {"COSA", "#", "#", true}}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Every word of the list one step from the word either way, but for rearrangements.
std::vector<std::string> bruteForceSuggestions(const std::string& word) {
    std::vector<std::string> found;
    for (const std::string& other : Words) {
        const std::string there = literalCode(word, other, false);
        if (other != word && there != "!!!" && there != "@" &&
            literalCode(other, word, false) != "!!!")
            found.push_back(other);
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(Suggestions, simpleMode_theWordsOneEditAway_likeBruteForce) {
    const FakeDictionary dictionary(Words);
    for (const std::string word : {"CAXA", "CASSE", "MOTE", "ROMA", "XYZ", "AMOR", "TESTO"})
        EXPECT_EQ(FindSuggestions(word, false, dictionary, Unlimited), bruteForceSuggestions(word))
            << word;
}

// The double mode's suggestions are looked up before the rule is asked about them: each is still
// a step the rule allows both ways, and those of one edit are among them.
TEST(Suggestions, doubleMode_stepsTheRuleAllowsBothWays_theSimpleModesAmongThem) {
    const FakeDictionary dictionary(Words);
    for (const std::string word : {"CAXA", "CASSE", "MOTE", "ROMA", "XYZ", "AMOR", "TESTO"}) {
        const std::vector<std::string> suggested =
            FindSuggestions(word, true, dictionary, Unlimited);
        for (const std::string& other : suggested) {
            EXPECT_NE(literalCode(word, other, true), "!!!") << word << " -> " << other;
            EXPECT_NE(literalCode(other, word, true), "!!!") << other << " -> " << word;
        }
        for (const std::string& near : bruteForceSuggestions(word))
            EXPECT_NE(std::find(suggested.begin(), suggested.end(), near), suggested.end())
                << word << ": " << near;
    }
}

TEST(Suggestions, atMostFive_commonFirst_doubleStepsAfterSingleOnes) {
    FakeDictionary dictionary(Words);
    dictionary.setRanks({{"CASA", 20}, {"CARA", 200}, {"COSA", 10}});
    EXPECT_EQ(FindSuggestions("CAXA", false, dictionary),
              (std::vector<std::string>{"CASA", "CARA"}));
    // COSA is two letters away: only the double mode has it, after the single steps.
    const std::vector<std::string> doubled = FindSuggestions("CAXA", true, dictionary);
    ASSERT_EQ(doubled.size(), 5u);
    EXPECT_EQ(std::vector(doubled.begin(), doubled.begin() + 3),
              (std::vector<std::string>{"CASA", "CARA", "COSA"}));
}

// A dictionary that keeps every word it is asked about.
class RecordingDictionary final : public Dictionary {
public:
    void LookUp(std::span<const std::string_view> words,
                std::span<std::uint8_t> known) const override {
        for (std::size_t i = 0; i < words.size(); ++i) {
            asked.emplace_back(words[i]);
            known[i] = 0;
        }
    }
    mutable std::vector<std::string> asked;
};

TEST(BridgeLookups, onlyWordsTheRuleAllowsOnBothSides_eachOnce) {
    for (bool doubleChain : {false, true}) {
        const RecordingDictionary dictionary;
        EXPECT_TRUE(FindBridges("ROMA", "AMORE", doubleChain, dictionary).empty());
        ASSERT_FALSE(dictionary.asked.empty());
        const std::set<std::string> distinct(dictionary.asked.begin(), dictionary.asked.end());
        EXPECT_EQ(distinct.size(), dictionary.asked.size());
        for (const std::string& word : dictionary.asked) {
            EXPECT_NE(literalCode("ROMA", word, doubleChain), "!!!") << word;
            EXPECT_NE(literalCode(word, "AMORE", doubleChain), "!!!") << word;
        }
    }
}

} // namespace
} // namespace catena::test
