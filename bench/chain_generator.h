// A deterministic generator of long, realistic word chains, for benchmarks and load tests: a walk
// over real Italian words and random letter edits, with restarts, noise lines, duplicates and a
// few broken steps. The same options give the same bytes on every platform.
#pragma once

#include "walk_tools.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace catena::bench {

struct GeneratorOptions {
    std::size_t words = 1'000'000; // lines that load as a word, restart lines "=WORD" included
    std::uint64_t seed = 1;
    LineEnd lineEnd = LineEnd::Lf;
};

// What a generated chain holds, counted as it was written.
struct GeneratorStats {
    std::size_t words = 0;           // lines that load as a word
    std::size_t lines = 0;           // all lines
    std::size_t restarts = 0;        // "=WORD" lines
    std::size_t bareRestarts = 0;    // "=" lines
    std::size_t noiseLines = 0;      // lines that load as nothing: " ...", "", lower case, tab
    std::size_t decoratedWords = 0;  // words followed by " 12", ",MARE" or a byte 201 and more
    std::size_t brokenSteps = 0;     // a word 3 or more letters longer, or an unrelated one
    std::size_t repeats = 0;         // an earlier word written again on purpose
    std::size_t vocabularySteps = 0; // steps that landed on a word of the built-in vocabulary
    std::array<std::size_t, StepKindCount> steps{}; // walk steps, by the edit made
};

// Writes a chain of options.words words to out.
GeneratorStats GenerateChain(std::ostream& out, const GeneratorOptions& options);

} // namespace catena::bench
