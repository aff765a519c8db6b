// The word-list chain. The steps between the list's words are found once, before the walk: two
// words a single or double step apart keep the same letters once at most two are taken out of
// each, so every word is filed under each of its forms less up to two letters (and under its
// sorted letters, for anagrams), and only words filed together are classified.
#include "word_list_chain.h"

#include "fnv1a.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <utility>

namespace catena::bench {
namespace {

// Forms of fewer letters than this are not filed: a letter or two is shared by too many words
// to tell anything, and steps between such short words are found through their other forms.
constexpr std::size_t MinFiledLength = 2;
constexpr std::uint64_t AnagramTag = 0x5A5A'0000'0000'0001u;

// In parts per Scale: how often a word that comes to mind is a single step away (when the word
// has such neighbours), and how often a walk that finds no new word restarts with "=" (else it
// jumps to a new word all the same, which breaks the chain). With three words thought of a step,
// Debian's Italian list gives about one restart in three lines and one jump in twenty-five.
constexpr std::uint32_t Scale = 1000;
constexpr std::uint32_t SingleFirstParts = 850;
constexpr std::uint32_t StuckRestartParts = 893;
constexpr int NeighboursThoughtOf = 3;
constexpr int FreshWordDraws = 8;

bool isWordOfSmallLetters(std::string_view line) {
    return !line.empty() &&
           std::all_of(line.begin(), line.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

struct Filed {
    std::uint64_t key;
    std::uint32_t word;
    auto operator<=>(const Filed&) const = default;
};

void fileForms(std::string_view word, std::uint32_t id, std::vector<Filed>& filed) {
    filed.push_back({HashOf(word), id});
    std::string sorted(word);
    std::sort(sorted.begin(), sorted.end());
    filed.push_back({HashOf(sorted) ^ AnagramTag, id});
    const bool fileLessOne = word.size() >= MinFiledLength + 1;
    const bool fileLessTwo = word.size() >= MinFiledLength + 2;
    std::string form;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (fileLessOne) {
            form.assign(word.substr(0, i)).append(word.substr(i + 1));
            filed.push_back({HashOf(form), id});
        }
        for (std::size_t j = i + 1; j < word.size() && fileLessTwo; ++j) {
            form.assign(word.substr(0, i)).append(word.substr(i + 1, j - i - 1));
            form.append(word.substr(j + 1));
            filed.push_back({HashOf(form), id});
        }
    }
}

struct Neighbour {
    std::uint32_t word;
    StepKind kind;
};

constexpr bool isSingle(StepKind kind) {
    return kindIndex(kind) <= kindIndex(StepKind::Anagram);
}

// Every word's neighbours, in the order of their ids.
class WordGraph {
public:
    explicit WordGraph(std::span<const std::string> words) {
        std::vector<Filed> filed;
        for (std::size_t id = 0; id < words.size(); ++id)
            fileForms(words[id], static_cast<std::uint32_t>(id), filed);
        std::sort(filed.begin(), filed.end());
        filed.erase(std::unique(filed.begin(), filed.end()), filed.end());

        std::vector<std::uint64_t> pairs;
        for (auto group = filed.begin(); group != filed.end();) {
            const auto end = std::find_if(group, filed.end(),
                                          [&](const Filed& f) { return f.key != group->key; });
            for (auto a = group; a != end; ++a)
                for (auto b = a + 1; b != end; ++b)
                    pairs.push_back(std::uint64_t{a->word} << 32 | b->word);
            group = end;
        }
        filed = {};
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());

        std::vector<std::pair<std::uint32_t, Neighbour>> links;
        for (std::uint64_t pair : pairs) {
            const auto a = static_cast<std::uint32_t>(pair >> 32);
            const auto b = static_cast<std::uint32_t>(pair);
            if (auto kind = classifyStep(words[a], words[b]))
                links.push_back({a, {b, *kind}});
            if (auto kind = classifyStep(words[b], words[a]))
                links.push_back({b, {a, *kind}});
        }
        std::sort(links.begin(), links.end(), [](const auto& x, const auto& y) {
            return std::pair(x.first, x.second.word) < std::pair(y.first, y.second.word);
        });
        m_starts.assign(words.size() + 1, 0);
        for (const auto& link : links)
            ++m_starts[link.first + 1];
        for (std::size_t i = 1; i < m_starts.size(); ++i)
            m_starts[i] += m_starts[i - 1];
        m_neighbours.reserve(links.size());
        for (const auto& link : links)
            m_neighbours.push_back(link.second);
    }

    [[nodiscard]] std::span<const Neighbour> neighbours(std::uint32_t word) const {
        return std::span(m_neighbours).subspan(m_starts[word], m_starts[word + 1] - m_starts[word]);
    }

private:
    std::vector<std::size_t> m_starts;
    std::vector<Neighbour> m_neighbours;
};

class WordListWalk {
public:
    WordListWalk(std::ostream& out, std::span<const std::string> words,
                 const WordListOptions& options)
        : m_words(words), m_options(options), m_random(options.seed),
          m_writer(out, options.lineEnd), m_graph(words), m_usedInChain(words.size(), 0) {}

    WordListStats run() {
        const std::size_t chains = std::max<std::size_t>(m_options.chains, 1);
        for (std::size_t chain = 0; chain < chains; ++chain) {
            const std::size_t begin = m_options.words * chain / chains;
            const std::size_t end = m_options.words * (chain + 1) / chains;
            if (end > begin)
                walkChain(static_cast<std::uint32_t>(chain + 1), end - begin);
        }
        m_writer.flush();
        return m_stats;
    }

private:
    void walkChain(std::uint32_t chain, std::size_t length) {
        ++m_stats.chains;
        m_chain = chain;
        m_current = freshWord();
        write({});
        for (std::size_t i = 1; i < length; ++i) {
            if (auto next = pickNeighbour()) {
                takeStep(*next);
            } else {
                onStuck();
            }
        }
    }

    // A neighbour not yet in the chain, as a player finds one: a few words one step away come
    // to mind (single steps more readily), and the first that the chain does not hold yet is
    // taken.
    std::optional<Neighbour> pickNeighbour() {
        const auto neighbours = m_graph.neighbours(m_current);
        if (neighbours.empty())
            return std::nullopt;
        const auto singles = static_cast<std::size_t>(
            std::count_if(neighbours.begin(), neighbours.end(),
                          [](const Neighbour& n) { return isSingle(n.kind); }));
        for (int thought = 0; thought < NeighboursThoughtOf; ++thought) {
            const bool single = singles > 0 && m_random.chance(SingleFirstParts, Scale);
            const Neighbour& candidate = single ? nthSingle(neighbours, m_random.index(singles))
                                                : neighbours[m_random.index(neighbours.size())];
            if (m_usedInChain[candidate.word] != m_chain)
                return candidate;
        }
        return std::nullopt;
    }

    static const Neighbour& nthSingle(std::span<const Neighbour> neighbours, std::size_t n) {
        for (const Neighbour& neighbour : neighbours)
            if (isSingle(neighbour.kind) && n-- == 0)
                return neighbour;
        return neighbours.front();
    }

    void onStuck() {
        if (m_random.chance(StuckRestartParts, Scale)) {
            ++m_stats.restarts;
            m_current = freshWord();
            write("=");
        } else {
            ++m_stats.jumps;
            m_current = freshWord();
            write({});
        }
    }

    void takeStep(const Neighbour& next) {
        ++m_stats.steps;
        ++m_stats.kinds[kindIndex(next.kind)];
        m_current = next.word;
        write({});
    }

    // A word not yet in the chain, after a few draws; a used one when they all miss.
    std::uint32_t freshWord() {
        std::uint32_t word = 0;
        for (int draw = 0; draw < FreshWordDraws; ++draw) {
            word = static_cast<std::uint32_t>(m_random.index(m_words.size()));
            if (m_usedInChain[word] != m_chain)
                break;
        }
        return word;
    }

    void write(std::string_view prefix) {
        m_writer.line(prefix, m_words[m_current]);
        m_usedInChain[m_current] = m_chain;
        ++m_stats.words;
    }

    std::span<const std::string> m_words;
    const WordListOptions& m_options;
    Random m_random;
    LineWriter m_writer;
    WordGraph m_graph;
    std::vector<std::uint32_t> m_usedInChain; // the number of the chain that last used the word
    std::uint32_t m_chain = 0;
    std::uint32_t m_current = 0;
    WordListStats m_stats;
};

} // namespace

std::optional<std::vector<std::string>> ReadWordList(const std::string& path, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        reason = "cannot be opened";
        return std::nullopt;
    }
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!isWordOfSmallLetters(line))
            continue;
        for (char& c : line)
            c = static_cast<char>(c - 'a' + 'A');
        words.push_back(line);
    }
    if (in.bad()) {
        reason = "cannot be read";
        return std::nullopt;
    }
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    if (words.empty()) {
        reason = "holds no word of the letters a to z alone";
        return std::nullopt;
    }
    return words;
}

WordListStats GenerateWordListChain(std::ostream& out, std::span<const std::string> words,
                                    const WordListOptions& options) {
    return WordListWalk(out, words, options).run();
}

} // namespace catena::bench
