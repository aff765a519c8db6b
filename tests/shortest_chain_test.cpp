// The shortest-chain search against a brute force: every pair of a small word list joined by the
// literal step rule of the test oracle, a breadth-first search over that table from the first
// word, and every shortest chain listed, in both modes.
#include "chain_par.h"
#include "classify_step_literal.h"
#include "fake_dictionary.h"
#include "italian_words.h"
#include "long_bridge.h"
#include "search_words.h"
#include "shortest_chain.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <random>
#include <set>
#include <tuple>

namespace catena::test {
namespace {

// Checks ShortestChains and the code built on it in two ways. The parameterised tests give one
// word list to both BruteForce and ChainWords, then compare outcome, step count and chains pair by
// pair. The later tests use short lists whose answers can be worked out by hand, for limits,
// left-out words, saved indexes, bridges and the chains of a display list. Their queries start
// from queryFor, whose wide limits a test narrows when the limit itself is under test.
bool literalStep(const std::string& before, const std::string& after, bool doubleChain) {
    const StepPair pair = PairFor(before, after);
    const std::string code = ClassifyStepLiteral(pair.WordA, pair.WordB, pair.LenCode, doubleChain);
    // Any code other than these two counts as a step, so this one line decides what the table
    // calls joined.
    return code != "!!!" && code != "=";
}

// The words and the literal step between every two of them.
class BruteForce {
public:
    // Expects words without repeats: they are sorted here but not made unique, and a repeat would
    // get a row and a column of its own. The table costs n * n classifications, which keeps this
    // class to small lists.
    BruteForce(std::vector<std::string> words, bool doubleChain) : m_words(std::move(words)) {
        std::sort(m_words.begin(), m_words.end());
        const std::size_t n = m_words.size();
        m_step.assign(n * n, 0);
        // Row a, column b holds the step from a to b. The two directions are classified separately
        // because a step may hold one way only, and the diagonal stays 0 so that no word steps to
        // itself.
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b)
                m_step[a * n + b] = a != b && literalStep(m_words[a], m_words[b], doubleChain);
    }

    const std::vector<std::string>& words() const { return m_words; }

    // Every shortest chain from word `from` to word `to` (indexes into words()), in alphabetical
    // order; none when there is no chain.
    std::vector<std::vector<std::string>> shortest(std::size_t from, std::size_t to,
                                                   const std::vector<bool>& leftOut = {}) const {
        const std::size_t n = m_words.size();
        // Left-out words are barred only as middle words; both ends pass whatever their flag. An
        // empty leftOut bars nothing, otherwise it needs one entry per word.
        auto usable = [&](std::size_t w) {
            return w == from || w == to || leftOut.empty() || !leftOut[w];
        };
        // Distances to `to`, then every walk that gets one nearer at each step.
        std::vector<int> toEnd(n, -1);
        // When `from` and `to` are the same word this 0 is already its distance, so the result is
        // one chain holding that single word.
        toEnd[to] = 0;
        std::vector<std::size_t> level{to};
        for (int d = 1; !level.empty(); ++d) {
            std::vector<std::size_t> next;
            // Goes backwards: b is already reached, and each a that steps into b is one further
            // from the end. The toEnd[a] < 0 test keeps the first distance given, which is the
            // smallest because levels are handled in order. Words that cannot reach the end stay
            // at -1, and the loop stops when a level adds nobody.
            for (std::size_t b : level)
                for (std::size_t a = 0; a < n; ++a)
                    if (toEnd[a] < 0 && usable(a) && m_step[a * n + b]) {
                        toEnd[a] = d;
                        next.push_back(a);
                    }
            level = std::move(next);
        }
        std::vector<std::vector<std::string>> chains;
        if (toEnd[from] < 0)
            return chains;
        std::vector<std::string> chain{m_words[from]};
        // Distances count towards the end, so the walk meets no dead ends: each word one nearer
        // leads on to `to`. From CASA to MARE at distance 3, it passes a word at 2 (CARA), then
        // one at 1 (MARA), then MARE at 0.
        walk(from, toEnd, usable, chain, chains);
        return chains;
    }

private:
    template <typename Usable>
    void walk(std::size_t at, const std::vector<int>& toEnd, const Usable& usable,
              std::vector<std::string>& chain,
              std::vector<std::vector<std::string>>& chains) const {
        // The chain already holds the word at `at`, so on reaching the end it is complete and is
        // copied out. Returning here also means the comparison below never looks for -1, the mark
        // of words that cannot reach the end.
        if (toEnd[at] == 0) {
            chains.push_back(chain);
            return;
        }
        const std::size_t n = m_words.size();
        // Ascending b over sorted words is what gives the chains in alphabetical order; no sort
        // follows.
        for (std::size_t b = 0; b < n; ++b) {
            if (usable(b) && m_step[at * n + b] && toEnd[b] == toEnd[at] - 1) {
                chain.push_back(m_words[b]);
                walk(b, toEnd, usable, chain, chains);
                // Takes the word off again so that the next b extends the same prefix.
                chain.pop_back();
            }
        }
    }

    std::vector<std::string> m_words;
    std::vector<std::uint8_t> m_step;
};

// The limits of 100 steps and 1000000 chains are meant to be out of reach, so that a result
// compared with a full list is not cut short. Tests of a limit overwrite the field afterwards.
ChainQuery queryFor(const std::string& from, const std::string& to, bool doubleChain) {
    ChainQuery query;
    query.from = from;
    query.to = to;
    query.doubleChain = doubleChain;
    query.mostSteps = 100;
    query.mostChains = 1000000;
    return query;
}

// Numbers the ordered pairs from 0 to n * n - 1, the first word being pair / n and the second pair
// % n: with n = 200, pair 407 joins word 2 to word 7. A stride above 1 samples the pairs to save
// time. An ASSERT that fails ends this helper only, not the test that called it.
void expectAllPairsAgree(const std::vector<std::string>& words, bool doubleChain,
                         std::size_t pairStride = 1) {
    const BruteForce brute(words, doubleChain);
    const ChainWords index(words);
    const std::size_t n = brute.words().size();
    // ChainWords drops repeats and words not of capitals, so a different size means the list holds
    // such words and the two sides would not be searching the same set.
    ASSERT_EQ(index.Size(), n);
    std::size_t joined = 0;
    for (std::size_t pair = 0; pair < n * n; pair += pairStride) {
        const std::size_t from = pair / n;
        const std::size_t to = pair % n;
        const auto expected = brute.shortest(from, to);
        const ChainResult found =
            ShortestChains(index, queryFor(brute.words()[from], brute.words()[to], doubleChain));
        if (expected.empty()) {
            EXPECT_EQ(found.outcome, ChainOutcome::None)
                << brute.words()[from] << " -> " << brute.words()[to];
            continue;
        }
        ++joined;
        ASSERT_EQ(found.outcome, ChainOutcome::Found)
            << brute.words()[from] << " -> " << brute.words()[to];
        // A chain has one word more than it has steps: 3 steps make 4 words, and a word joined to
        // itself has 0 steps and 1 word.
        EXPECT_EQ(found.steps + 1, static_cast<int>(expected.front().size()));
        EXPECT_EQ(found.chains, expected) << brute.words()[from] << " -> " << brute.words()[to];
    }
    // With a stride of 1 the n pairs of a word with itself are counted too, so passing n takes at
    // least one chain between different words.
    EXPECT_GT(joined, n); // the lists are joined enough to test something
}

// The parameter is doubleChain: false runs as "Simple", true as "Double".
class ShortestChainModes : public ::testing::TestWithParam<bool> {};

TEST_P(ShortestChainModes, everyPairOfItalianWords_givesEveryShortestChainOfTheBruteForce) {
    expectAllPairsAgree(ItalianWords, GetParam());
}

// Strings of a few letters are joined by every kind of step, the one-way ones included.
TEST_P(ShortestChainModes, pairsOfStringsOfFewLetters_giveEveryShortestChainOfTheBruteForce) {
    // The fixed seed repeats the same words on each run with one standard library; another library
    // may draw others, as the standard leaves the distributions' algorithm open.
    std::mt19937 random(20);
    std::uniform_int_distribution<int> length(1, 6);
    std::uniform_int_distribution<int> letter(0, 4);
    std::vector<std::string> words;
    for (int i = 0; i < 260; ++i) {
        std::string word;
        // The length is drawn once, when the loop starts, and k counts it down.
        for (int k = length(random); k > 0; --k)
            word += "AELST"[letter(random)];
        words.push_back(word);
    }
    std::sort(words.begin(), words.end());
    // Short strings over five letters easily repeat, and the helper needs each word once.
    // std::unique drops only neighbouring repeats, hence the sort before it.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    expectAllPairsAgree(words, GetParam(), 7);
}

INSTANTIATE_TEST_SUITE_P(BothModes, ShortestChainModes, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Double" : "Simple"; });

TEST(ShortestChain, oneWayStep_isTakenOnlyInItsDirection) {
    const ChainWords index({"SALE", "ALTO"});
    EXPECT_EQ(ShortestChains(index, queryFor("SALE", "ALTO", true)).chains,
              (std::vector<std::vector<std::string>>{{"SALE", "ALTO"}}));
    // The same two words turned round, then the same direction in simple mode: both give None, so
    // the step depends on direction and on mode.
    EXPECT_EQ(ShortestChains(index, queryFor("ALTO", "SALE", true)).outcome, ChainOutcome::None);
    EXPECT_EQ(ShortestChains(index, queryFor("SALE", "ALTO", false)).outcome, ChainOutcome::None);
}

TEST(ShortestChain, tiesInAlphabeticalOrder_andAsManyAsAsked) {
    const ChainWords index({"CASA", "CARA", "MARA", "MASA", "MARE", "CASE", "MASE"});
    ChainQuery query = queryFor("CASA", "MARE", false);
    const ChainResult all = ShortestChains(index, query);
    EXPECT_EQ(all.steps, 3);
    EXPECT_EQ(all.chains,
              (std::vector<std::vector<std::string>>{{"CASA", "CARA", "MARA", "MARE"},
                                                     {"CASA", "CASE", "MASE", "MARE"},
                                                     {"CASA", "MASA", "MARA", "MARE"},
                                                     {"CASA", "MASA", "MASE", "MARE"}}));
    // The cut keeps the front of the alphabetical list: the chains through CARA and through CASE
    // stay, the two through MASA go.
    query.mostChains = 2;
    EXPECT_EQ(ShortestChains(index, query).chains,
              (std::vector<std::vector<std::string>>(all.chains.begin(), all.chains.begin() + 2)));
}

TEST(ShortestChain, leftOutWords_areNotGoneThrough_butTheEndsAlwaysAre) {
    const ChainWords index({"CASA", "CARA", "MARA", "MASA", "MARE"});
    ChainQuery query = queryFor("CASA", "MARE", false);
    // The flags follow the index's own word numbers, hence one entry per indexed word and Find for
    // each position.
    query.leftOut.assign(index.Size(), 0);
    query.leftOut[*index.Find("MASA")] = 1;
    // CASA is flagged but is the start, so it is still used. With MASA out, CARA is the only way
    // left, and flagging it too leaves none.
    query.leftOut[*index.Find("CASA")] = 1;
    EXPECT_EQ(ShortestChains(index, query).chains,
              (std::vector<std::vector<std::string>>{{"CASA", "CARA", "MARA", "MARE"}}));
    query.leftOut[*index.Find("CARA")] = 1;
    EXPECT_EQ(ShortestChains(index, query).outcome, ChainOutcome::None);
}

// Neither CASA nor MARE is in the index. The three queries cover two outside ends joined through
// listed words, two outside ends one step apart, and one outside word joined to itself.
TEST(ShortestChain, endsOutsideTheList_areJoinedThroughIt) {
    const ChainWords index({"CARA", "MARA"});
    EXPECT_EQ(ShortestChains(index, queryFor("CASA", "MARE", false)).chains,
              (std::vector<std::vector<std::string>>{{"CASA", "CARA", "MARA", "MARE"}}));
    EXPECT_EQ(ShortestChains(index, queryFor("CASA", "CASE", false)).chains,
              (std::vector<std::vector<std::string>>{{"CASA", "CASE"}}));
    EXPECT_EQ(ShortestChains(index, queryFor("CASA", "CASA", false)).chains,
              (std::vector<std::vector<std::string>>{{"CASA"}}));
}

TEST(ShortestChain, longerThanTheLimit_isNoneWithinTheLimit) {
    const ChainWords index({"CASA", "CARA", "MARA", "MARE"});
    ChainQuery query = queryFor("CASA", "MARE", false);
    // The chain takes 3 steps. A limit of 2 gives NoneWithinLimit, which is kept apart from None,
    // and a limit of 3 finds it, so the limit is inclusive.
    query.mostSteps = 2;
    EXPECT_EQ(ShortestChains(index, query).outcome, ChainOutcome::NoneWithinLimit);
    query.mostSteps = 3;
    EXPECT_EQ(ShortestChains(index, query).outcome, ChainOutcome::Found);
}

TEST(ShortestChain, stopFlagSet_stopsTheSearch) {
    const ChainWords index({"CASA", "CARA", "MARA", "MARE"});
    // The query holds only a pointer, so the flag must outlive the search. Without it this query
    // would find a chain of 3 steps, so Stopped can come only from the flag.
    std::atomic<bool> stop{true};
    ChainQuery query = queryFor("CASA", "MARE", false);
    query.stop = &stop;
    EXPECT_EQ(ShortestChains(index, query).outcome, ChainOutcome::Stopped);
}

TEST(ChainWords, savedAndLoaded_findsWhatTheIndexFinds_andOtherBytesLoadNothing) {
    const ChainWords index(ItalianWords);
    const std::string saved = index.Save();
    const std::unique_ptr<ChainWords> loaded = ChainWords::Load(saved);
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->Size(), index.Size());
    for (const std::string& from : ItalianWords) {
        for (bool doubleChain : {false, true}) {
            const ChainResult expected = ShortestChains(index, queryFor(from, "MARE", doubleChain));
            const ChainResult found = ShortestChains(*loaded, queryFor(from, "MARE", doubleChain));
            EXPECT_EQ(found.chains, expected.chains) << from;
        }
    }
    // An index of no words is still a valid one: its saved bytes load, unlike a text cut to
    // nothing.
    EXPECT_NE(ChainWords::Load(ChainWords(std::vector<std::string>{}).Save()), nullptr);
    // Cut anywhere, or with a byte changed in its tables, it is not an index.
    for (std::size_t cut : {std::size_t{0}, std::size_t{10}, saved.size() / 2, saved.size() - 1})
        EXPECT_EQ(ChainWords::Load(std::string_view(saved).substr(0, cut)), nullptr) << cut;
    std::mt19937 random(3);
    for (int i = 0; i < 200; ++i) {
        std::string changed = saved;
        // XOR with a value other than zero always alters the byte. Positions run from 0 to 80
        // inclusive, so the saved text must have at least 81 bytes.
        changed[std::uniform_int_distribution<std::size_t>(0, 80)(random)] ^= 0x55;
        const std::unique_ptr<ChainWords> odd = ChainWords::Load(changed);
        if (odd) // a change the checks let through still leaves a usable index
            (void)ShortestChains(*odd, queryFor("CASA", "MARE", true));
    }
}

TEST(ChainWords, wordsNotOfCapitals_areLeftOut_andEachWordIsKeptOnce) {
    const ChainWords index({"CASA", "casa", "CASA", "CITTA'", "", "MARE"});
    // CASA and MARE remain: the lower-case word, the one with an apostrophe, the empty one and the
    // second CASA are dropped.
    EXPECT_EQ(index.Size(), 2u);
    EXPECT_EQ(index.Word(0), "CASA");
    EXPECT_FALSE(index.Find("casa"));
}

TEST(SearchWords, playersWordsAreGoneThrough_refusedAndUnknownWordsAreNot) {
    const std::vector<std::string_view> list = {"casa", "cara", "mara", "mare", "masa"};
    const FakeDictionary dictionary{"CASA", "CARA", "MARA", "MARE"};
    const std::vector<std::string> players = {"CASE", "MASE"};
    const std::vector<std::string> refused = {"CARA"};
    // From the list, MASA falls out as unknown to the dictionary and CARA as refused. CASE and
    // MASE come in as players' words although the dictionary lacks them. The result is sorted
    // before comparing, so its order is not under test.
    std::vector<std::string> words = SearchWordsOf(list, players, refused, &dictionary);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"CASA", "CASE", "MARA", "MARE", "MASE"}));
    const ChainWords index(words);
    EXPECT_EQ(ShortestChains(index, queryFor("CASA", "MARE", false)).chains,
              (std::vector<std::vector<std::string>>{{"CASA", "CASE", "MASE", "MARE"}}));
}

// A dictionary that ranks some of its words.
class RankingDictionary final : public Dictionary {
public:
    explicit RankingDictionary(std::map<std::string, FrequencyRank> ranks)
        : m_ranks(std::move(ranks)) {}
    // Reports each word as known, so only ranks make a difference in the tests that use this
    // class. `known` must be at least as long as `words`.
    void LookUp(std::span<const std::string_view> words,
                std::span<std::uint8_t> known) const override {
        std::fill(known.begin(), known.begin() + static_cast<std::ptrdiff_t>(words.size()), 1);
    }
    FrequencyRank RankOf(std::string_view word) const override {
        const auto found = m_ranks.find(std::string(word));
        return found == m_ranks.end() ? NoFrequencyRank : found->second;
    }

private:
    std::map<std::string, FrequencyRank> m_ranks;
};

TEST(SearchWords, rareWords_areThoseWithoutARank_andNoneWithoutFrequencies) {
    const ChainWords words({"CASA", "CARA", "MASA"});
    EXPECT_EQ(RareWords(words, RankingDictionary({{"CASA", 10}, {"CARA", 900}})),
              (std::vector<std::uint8_t>{0, 0, 1})); // CARA, CASA, MASA
    // With no ranked word at all the answer is an empty vector, not one flag per word: missing
    // frequencies do not make every word rare.
    EXPECT_TRUE(RareWords(words, RankingDictionary({})).empty());
}

TEST(LongBridge, shortestBridgeOfTwoOrThreeWords_theRarestWordMostCommonFirst) {
    const ChainWords words(
        {"CASA", "CARA", "MARA", "MARE", "MASA", "MASE", "CASE", "MORE", "MORO"});
    const RankingDictionary ranks({{"CARA", 5000}, {"MARA", 10}, {"MASA", 20}, {"MASE", 30}});
    // Four bridges tie at two words, and each is judged by its rarest word, a higher rank being
    // rarer. CARA-MARA has 5000, MASA-MARA 20, MASA-MASE 30, and CASE-MASE has CASE without a
    // rank. The lowest of these, 20, wins.
    const std::vector<std::string> bridge = FindLongBridge("CASA", "MARE", false, words, ranks);
    EXPECT_EQ(bridge, (std::vector<std::string>{"CASA", "MASA", "MARA", "MARE"}));
    // The number in the text counts the words between the ends, so four words give 2.
    EXPECT_EQ(LongBridgeText(bridge), "Ponte di 2 parole: CASA → MASA → MARA → MARE");
    // Without frequencies, the first in alphabetical order.
    EXPECT_EQ(FindLongBridge("CASA", "MARE", false, words, RankingDictionary({})),
              (std::vector<std::string>{"CASA", "CARA", "MARA", "MARE"}));
    // Three words: CASA to MORE; four would be too many: CASA to MORO.
    EXPECT_EQ(FindLongBridge("CASA", "MORE", false, words, ranks).size(), 5u);
    EXPECT_TRUE(FindLongBridge("CASA", "MORO", false, words, ranks).empty());
    // A bridge of one word is not one of these.
    EXPECT_TRUE(FindLongBridge("CASA", "MARA", false, words, ranks).empty());
}

TEST(LongBridge, theFirstTieWithoutTheChainsWords_isChosen_elseTheFirst) {
    const ChainWords words({"CASA", "CARA", "MARA", "MARE", "MASA", "MASE", "CASE"});
    const auto ties = FindLongBridges("CASA", "MARE", false, words, RankingDictionary({}), 10);
    ASSERT_EQ(ties.size(), 4u);
    auto inChain = [](std::set<std::string> chain) {
        // The returned lambda holds its own copy of the set, since the parameter is gone once
        // inChain returns.
        return [chain](std::string_view word) { return chain.contains(std::string(word)); };
    };
    // The ties run CARA-MARA, CASE-MASE, MASA-MARA, MASA-MASE. CARA and CASE rule out the first
    // two, so the third is chosen.
    EXPECT_EQ(ChooseLongBridge(ties, inChain({"CARA", "CASE"})),
              (std::vector<std::string>{"CASA", "MASA", "MARA", "MARE"}));
    EXPECT_EQ(ChooseLongBridge(ties, inChain({"CASA", "MARE"})), ties.front()); // ends don't count
    // Each of the four ties has at least one of these words, so the choice falls back to the
    // first.
    EXPECT_EQ(ChooseLongBridge(ties, inChain({"CARA", "MASA", "MASE"})), ties.front());
    EXPECT_EQ(FindLongBridges("CASA", "MARE", false, words, RankingDictionary({}), 2).size(), 2u);
}

TEST(LongBridge, leftOutWords_areNotUsed) {
    const ChainWords words({"CASA", "CARA", "MARA", "MARE", "MASA", "MASE", "CASE"});
    std::vector<std::uint8_t> used(words.Size(), 0);
    // Without MARA the ties CARA-MARA and MASA-MARA go, without CASE the tie CASE-MASE goes, and
    // MASA-MASE is left.
    used[*words.Find("MARA")] = 1;
    used[*words.Find("CASE")] = 1;
    EXPECT_EQ(FindLongBridge("CASA", "MARE", false, words, RankingDictionary({}), used),
              (std::vector<std::string>{"CASA", "MASA", "MASE", "MARE"}));
}

// Chains from each first word to the last before a restart row; a row of only "=" starts a chain
// whose first word is the next one; searched on all cores, each as ShortestChains finds it.
TEST(ChainPars, eachChainOfList1_withItsStepsAndItsShortestChain) {
    const ChainWords words({"CASA", "CARA", "MARA", "MARE", "SALE", "SOLE", "ALTO"});
    DisplayList List1;
    for (const char* row :
         {"CASA", "CASE", "CARE", "MARE", "=SALE", "SOLE", "=", "ALTO", "=VINO", "=ALTO", "SALE"})
        List1.Add(row);
    const std::vector<ChainPar> pars = ChainPars(List1, words, false, {});
    // Must stop the test on a mismatch, because the loop below uses the same index on `expected`.
    ASSERT_EQ(pars.size(), 5u);
    // Each entry is first row, first word, last word and steps, the steps being the chain's rows
    // less one: rows 0 to 3 give 3. The bare "=" at row 6 belongs to no chain, so the next starts
    // at row 7, and =VINO, followed at once by another restart, is a chain of one word with 0
    // steps.
    const std::vector<std::tuple<RowIndex, std::string, std::string, int>> expected = {
        {0, "CASA", "MARE", 3},
        {4, "SALE", "SOLE", 1},
        {7, "ALTO", "ALTO", 0},
        {8, "VINO", "VINO", 0},
        {9, "ALTO", "SALE", 1}};
    for (std::size_t i = 0; i < pars.size(); ++i) {
        EXPECT_EQ(std::tuple(pars[i].firstRow, pars[i].first, pars[i].last, pars[i].steps),
                  expected[i]);
        ChainQuery query = queryFor(pars[i].first, pars[i].last, false);
        // The limits are set to the default steps and a single chain so that this lone search can
        // be compared with the one ChainPars made.
        query.mostSteps = DefaultMostSteps;
        query.mostChains = 1;
        const ChainResult alone = ShortestChains(words, query);
        EXPECT_EQ(pars[i].shortest.outcome, alone.outcome);
        EXPECT_EQ(pars[i].shortest.chains, alone.chains);
    }
    EXPECT_EQ(pars[0].shortest.chains.front(),
              (std::vector<std::string>{"CASA", "CARA", "MARA", "MARE"}));
    EXPECT_EQ(pars[4].shortest.outcome, ChainOutcome::None); // ALTO -> SALE is one way only
}

} // namespace
} // namespace catena::test
