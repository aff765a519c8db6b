// The search from both ends. Each round takes the side whose last level holds fewer words and
// finds every word one step further from it (from the first word: the words a step leads to;
// from the last: the words with a step to it), keeping for each word all the words it was
// reached from on the level before. When the two sides first share words, every shortest chain
// passes through exactly one of the shared words of least total distance, so the chains are the
// ways from the first word to a shared word and on from it to the last, walked in alphabetical
// order.
#include "shortest_chain.h"

#include "classify_step.h"

#include <algorithm>
#include <limits>

namespace catena {
namespace {

constexpr std::int16_t Unreached = -1;

struct Side {
    bool forward = true;
    std::vector<std::int16_t> depth;
    std::vector<WordId> level; // the words of the last level reached
    int reached = 0;
    // (word, the word of the level before that it was reached from)
    std::vector<std::pair<WordId, WordId>> links;
};

class Search {
public:
    Search(const ChainWords& words, const ChainQuery& query) : m_words(words), m_query(query) {
        const std::size_t n = words.Size();
        m_from = endId(query.from, static_cast<WordId>(n));
        m_to = endId(query.to, static_cast<WordId>(n + 1));
        for (Side* side : {&m_ahead, &m_behind}) {
            side->depth.assign(n + 2, Unreached);
        }
        m_ahead.forward = true;
        m_behind.forward = false;
        m_ahead.depth[m_from] = 0;
        m_ahead.level = {m_from};
        m_behind.depth[m_to] = 0;
        m_behind.level = {m_to};
        m_seen.assign(n + 2, 0);
    }

    ChainResult run() {
        ChainResult result;
        if (m_query.from == m_query.to) {
            result.outcome = ChainOutcome::Found;
            result.chains.push_back({m_query.from});
            return result;
        }
        while (true) {
            if (m_ahead.level.empty() || m_behind.level.empty()) {
                result.outcome = ChainOutcome::None;
                return result;
            }
            if (m_ahead.reached + m_behind.reached >= m_query.mostSteps) {
                result.outcome = ChainOutcome::NoneWithinLimit;
                return result;
            }
            Side& side = m_ahead.level.size() <= m_behind.level.size() ? m_ahead : m_behind;
            Side& other = &side == &m_ahead ? m_behind : m_ahead;
            if (!expand(side)) {
                result.outcome = ChainOutcome::Stopped;
                return result;
            }
            if (meet(side, other, result))
                return result;
        }
    }

private:
    WordId endId(const std::string& word, WordId outside) {
        const std::optional<WordId> id = m_words.Find(word);
        return id ? *id : outside;
    }

    std::string_view word(WordId id) const {
        if (id < m_words.Size())
            return m_words.Word(id);
        return id == m_words.Size() ? std::string_view(m_query.from) : std::string_view(m_query.to);
    }

    bool usable(WordId id) const {
        if (id == m_from || id == m_to)
            return true;
        return id < m_words.Size() && (m_query.leftOut.empty() || m_query.leftOut[id] == 0);
    }

    bool isStep(WordId before, WordId after) const {
        const std::string_view code =
            StepCodeBetween(word(before), word(after), m_query.doubleChain);
        return code != RuleErrorCode && code != "=";
    }

    bool stopped() const { return m_query.stop != nullptr && m_query.stop->load(); }

    // Finds the next level of `side`; false when the search was stopped.
    bool expand(Side& side) {
        const auto nextDepth = static_cast<std::int16_t>(side.reached + 1);
        // The other end, when it is not in the list, is tried from every word.
        const WordId otherEnd = side.forward ? m_to : m_from;
        const bool otherEndOutside = otherEnd >= m_words.Size();
        std::vector<WordId> next;
        std::vector<WordId> candidates;
        for (std::size_t i = 0; i < side.level.size(); ++i) {
            if (i % 64 == 0 && stopped())
                return false;
            const WordId at = side.level[i];
            ++m_stamp;
            candidates.clear();
            m_words.AppendCandidates(word(at), m_query.doubleChain, side.forward, candidates);
            if (otherEndOutside)
                candidates.push_back(otherEnd);
            for (WordId candidate : candidates) {
                if (m_seen[candidate] == m_stamp || candidate == at)
                    continue;
                m_seen[candidate] = m_stamp;
                const std::int16_t known = side.depth[candidate];
                if ((known != Unreached && known != nextDepth) || !usable(candidate))
                    continue;
                if (!(side.forward ? isStep(at, candidate) : isStep(candidate, at)))
                    continue;
                if (known == Unreached) {
                    side.depth[candidate] = nextDepth;
                    next.push_back(candidate);
                }
                side.links.emplace_back(candidate, at);
            }
        }
        side.level = std::move(next);
        side.reached = nextDepth;
        return true;
    }

    // Whether the level just reached by `side` meets the other side; if so, the chains.
    bool meet(const Side& side, const Side& other, ChainResult& result) {
        int shortest = std::numeric_limits<int>::max();
        for (WordId id : side.level) {
            if (other.depth[id] != Unreached)
                shortest = std::min(shortest, side.reached + other.depth[id]);
        }
        if (shortest == std::numeric_limits<int>::max())
            return false;
        std::vector<WordId> shared;
        for (WordId id : side.level) {
            if (other.depth[id] != Unreached && side.reached + other.depth[id] == shortest)
                shared.push_back(id);
        }
        result.outcome = ChainOutcome::Found;
        result.steps = shortest;
        walkChains(shared, shortest, result.chains);
        return true;
    }

    void sortLinks(std::vector<std::pair<WordId, WordId>>& links) const {
        std::sort(links.begin(), links.end(), [this](const auto& a, const auto& b) {
            return a.first != b.first ? a.first < b.first : word(a.second) < word(b.second);
        });
    }

    // The links of `id` in links sorted by sortLinks.
    static auto linksOf(const std::vector<std::pair<WordId, WordId>>& links, WordId id) {
        return std::equal_range(links.begin(), links.end(), std::pair<WordId, WordId>{id, 0},
                                [](const auto& a, const auto& b) { return a.first < b.first; });
    }

    void walkChains(const std::vector<WordId>& shared, int steps,
                    std::vector<std::vector<std::string>>& chains) {
        const int sharedAt = m_ahead.depth[shared.front()];
        // From the first word: which word leads on to which, kept to those that reach `shared`.
        sortLinks(m_ahead.links);
        std::vector<std::uint8_t> onChain(m_ahead.depth.size(), 0);
        std::vector<WordId> reaching = shared;
        for (WordId id : shared)
            onChain[id] = 1;
        std::vector<std::pair<WordId, WordId>> onward; // (word, the next word)
        while (!reaching.empty()) {
            std::vector<WordId> before;
            for (WordId id : reaching) {
                if (m_ahead.depth[id] == 0)
                    continue;
                auto [first, last] = linksOf(m_ahead.links, id);
                for (auto link = first; link != last; ++link) {
                    onward.emplace_back(link->second, id);
                    if (onChain[link->second] == 0) {
                        onChain[link->second] = 1;
                        before.push_back(link->second);
                    }
                }
            }
            reaching = std::move(before);
        }
        sortLinks(onward);
        sortLinks(m_behind.links); // from a word towards the last word: (word, the next word)

        std::vector<WordId> chain{m_from};
        walk(chain, sharedAt, steps, onward, chains);
    }

    void walk(std::vector<WordId>& chain, int sharedAt, int steps,
              const std::vector<std::pair<WordId, WordId>>& onward,
              std::vector<std::vector<std::string>>& chains) {
        if (chains.size() >= m_query.mostChains)
            return;
        const auto position = static_cast<int>(chain.size()) - 1;
        if (position == steps) {
            std::vector<std::string>& found = chains.emplace_back();
            for (WordId id : chain)
                found.emplace_back(word(id));
            return;
        }
        const auto& links = position < sharedAt ? onward : m_behind.links;
        auto [first, last] = linksOf(links, chain.back());
        for (auto link = first; link != last && chains.size() < m_query.mostChains; ++link) {
            chain.push_back(link->second);
            walk(chain, sharedAt, steps, onward, chains);
            chain.pop_back();
        }
    }

    const ChainWords& m_words;
    const ChainQuery& m_query;
    WordId m_from = 0;
    WordId m_to = 0;
    Side m_ahead;
    Side m_behind;
    std::vector<std::uint32_t> m_seen; // the stamp of the word whose candidates it last was
    std::uint32_t m_stamp = 0;
};

} // namespace

ChainResult ShortestChains(const ChainWords& words, const ChainQuery& query) {
    return Search(words, query).run();
}

} // namespace catena
