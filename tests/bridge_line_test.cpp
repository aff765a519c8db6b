// The line under the error list, as the window, the page and catena-check --ponti show it: from
// what the searches found for a step, with the chain's own words weighed; and for an unknown word.
#include "bridge_line.h"
#include "fake_dictionary.h"

#include <gtest/gtest.h>
#include <set>

namespace catena::test {
namespace {

// Checks the Italian text shown under the error list, in two table-driven suites and two single
// tests. Each bridge case feeds the search results of a step and the set of words already in the
// chain to BridgeLine and compares the whole line; each suggestion case does the same for an
// unknown word with SuggestionLine. One further test runs FindStepBridges itself on a small
// dictionary and counts how often it asks for the word index.
struct BridgeLineCase {
    const char* name;
    // In the tables below, the first inner list holds the one-word bridges with their two codes,
    // the second the long bridges as full word paths.
    StepBridges found;
    std::set<std::string> chain; // the words the chain holds
    const char* line;
    // GoogleTest finds this by argument-dependent lookup, so a failing case is reported by its
    // name instead of as a dump of bytes.
    friend void PrintTo(const BridgeLineCase& c, std::ostream* os) { *os << c.name; }
};

class BridgeLines : public testing::TestWithParam<BridgeLineCase> {};

TEST_P(BridgeLines, chainWordsLeftOut_orMarkedWhenNothingElseIsLeft) {
    const std::set<std::string>& chain = GetParam().chain;
    // The set has no lookup by string_view, so a std::string is built for each word asked about.
    EXPECT_EQ(BridgeLine(GetParam().found,
                         [&](std::string_view word) { return chain.contains(std::string(word)); }),
              GetParam().line);
}

// Both paths share their ends and MARA and differ only in the second word, so putting CARA or MASA
// in the chain rules out exactly one of them.
const std::vector<std::string> CasaCaraMaraMare = {"CASA", "CARA", "MARA", "MARE"};
const std::vector<std::string> CasaMasaMaraMare = {"CASA", "MASA", "MARA", "MARE"};

// In the case of seven bridges, BBB is dropped before the cut to five: that leaves six, and GGG
// falls off. Cutting first would show only four. The case names become test name suffixes, so they
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    BridgeLine, BridgeLines,
    testing::Values(BridgeLineCase{"oneWordBridges_withTheirCodes",
                                   {{{"COSA", "#", "#"}, {"CASE", "#", "#"}}, {}},
                                   {},
                                   "Ponti: COSA #/#, CASE #/#"},
                    BridgeLineCase{"aUsedWordLeftOut",
                                   {{{"CASE", "#", "#"}, {"COSA", "#", "#"}}, {}},
                                   {"CASE"},
                                   "Ponte: COSA #/#"},
                    BridgeLineCase{"onlyThroughUsedWords_marked",
                                   {{{"CASA", "-", "#"}, {"CASE", "#", "#"}}, {}},
                                   {"CASA", "CASE"},
                                   "Ponti già nella catena: CASA -/#, CASE #/#"},
                    BridgeLineCase{"atMostFive_theUsedOneSkipped",
                                   {{{"AAA", "#", "#"},
                                     {"BBB", "#", "#"},
                                     {"CCC", "#", "@"},
                                     {"DDD", "#", "#"},
                                     {"EEE", "#", "#"},
                                     {"FFF", "#", "##"},
                                     {"GGG", "#", "#"}},
                                    {}},
                                   {"BBB"},
                                   "Ponti: AAA #/#, CCC #/@, DDD #/#, EEE #/#, FFF #/##"},
                    BridgeLineCase{"aLongBridge_theFirstWithoutUsedWords",
                                   {{}, {CasaCaraMaraMare, CasaMasaMaraMare}},
                                   {"CARA"},
                                   "Ponte di 2 parole: CASA → MASA → MARA → MARE"},
                    BridgeLineCase{"aLongBridge_theFirstWhenEachUsesOne",
                                   {{}, {CasaCaraMaraMare, CasaMasaMaraMare}},
                                   {"CARA", "MASA"},
                                   "Ponte di 2 parole: CASA → CARA → MARA → MARE"},
                    BridgeLineCase{"none", {}, {}, "Nessun ponte nel dizionario"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BridgeLine, withoutAChainToAsk_everyBridgeIsFresh) {
    // One bridge alone takes the singular "Ponte", and CASE carries no "già nella catena" mark.
    EXPECT_EQ(BridgeLine({{{"CASE", "#", "#"}}, {}}, {}), "Ponte: CASE #/#");
}

TEST(FindStepBridges, theWordListIsIndexedOnlyForAStepWithoutAOneWordBridge) {
    const FakeDictionary dictionary(CasaCaraMaraMare);
    const ChainWords index(CasaCaraMaraMare);
    int indexed = 0;
    // The explicit reference return type matters: without it the lambda would return a copy of the
    // index.
    auto words = [&]() -> const ChainWords& {
        ++indexed;
        return index;
    };
    // CARA differs from CASA and from MARA by one letter each, so a single word closes this step.
    const StepBridges near = FindStepBridges("CASA", "MARA", false, dictionary, words);
    EXPECT_EQ(near.bridges, (std::vector<Bridge>{{"CARA", "#", "#"}}));
    EXPECT_TRUE(near.longBridges.empty());
    // Must stand before the second search, because the counter is never reset; the 1 at the end
    // then belongs to that search alone.
    EXPECT_EQ(indexed, 0);
    // CASA and MARE differ in three letters, which takes two words in between: CARA, then MARA.
    // The expected path includes both ends.
    const StepBridges far = FindStepBridges("CASA", "MARE", false, dictionary, words);
    EXPECT_TRUE(far.bridges.empty());
    EXPECT_EQ(far.longBridges, (std::vector<std::vector<std::string>>{CasaCaraMaraMare}));
    EXPECT_EQ(indexed, 1);
}

struct SuggestionLineCase {
    const char* name;
    const char* word;
    UnknownReason reason;
    std::vector<std::string> suggestions;
    const char* line;
    friend void PrintTo(const SuggestionLineCase& c, std::ostream* os) { *os << c.name; }
};

class SuggestionLines : public testing::TestWithParam<SuggestionLineCase> {};

TEST_P(SuggestionLines, theWordItsReasonAndItsSuggestions) {
    const SuggestionLineCase& c = GetParam();
    EXPECT_EQ(SuggestionLine(c.word, c.reason, c.suggestions), c.line);
}

// Each case uses another reason, which picks the text in parentheses. "forse" stays the same for
// one suggestion or several, and an empty list replaces it with "nessun suggerimento".
INSTANTIATE_TEST_SUITE_P(
    BridgeLine, SuggestionLines,
    testing::Values(
        SuggestionLineCase{"withSuggestions",
                           "CAXA",
                           UnknownReason::NotInDictionary,
                           {"CASA", "CARA", "CAVA"},
                           "CAXA (non è nel dizionario): forse CASA, CARA, CAVA"},
        SuggestionLineCase{
            "without", "ZZZ", UnknownReason::Abbreviation, {}, "ZZZ (sigla): nessun suggerimento"},
        SuggestionLineCase{"oneSuggestion",
                           "ROMA",
                           UnknownReason::ProperName,
                           {"ROBA"},
                           "ROMA (nome proprio): forse ROBA"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace catena::test
