// A generator of chains made of real words only: a walk over a word list (one word a line, as
// Debian's /usr/share/dict/italian), each step a real single or double step onto another word of
// the list. Several players' chains are written one after the other: each avoids the words it has
// used while it can, so the words come back from one chain to the next. The output depends on
// the word list and the options alone.
#pragma once

#include "walk_tools.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace catena::bench {

// The words of the list made of the letters a to z alone, in capitals, each once, in byte order;
// nothing (with the reason) when the file cannot be read or holds no such word.
[[nodiscard]] std::optional<std::vector<std::string>> ReadWordList(const std::string& path,
                                                                   std::string& reason);

struct WordListOptions {
    std::size_t words = 1'000'000; // every line is a word, restart lines "=WORD" included
    std::size_t chains = 10;       // the words are shared out evenly among them
    std::uint64_t seed = 1;
    LineEnd lineEnd = LineEnd::Lf;
};

// What a word-list chain holds, counted as it was written.
struct WordListStats {
    std::size_t words = 0;
    std::size_t chains = 0;
    std::size_t restarts = 0; // "=WORD" lines, after the walk found no new word a step away
    std::size_t jumps = 0;    // a new word that is no step from the one before, in place of one
    std::size_t steps = 0;    // real steps, each onto a word the chain did not hold yet
    std::array<std::size_t, StepKindCount> kinds{}; // real steps, by kind
};

// Writes options.words words, walked over `words` (as ReadWordList gives them), to out.
WordListStats GenerateWordListChain(std::ostream& out, std::span<const std::string> words,
                                    const WordListOptions& options);

} // namespace catena::bench
