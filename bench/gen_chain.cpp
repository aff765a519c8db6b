// catena-gen-chain: writes a long, realistic word chain to a file, the same bytes for the same
// options on every machine, for timing catena-check on inputs of any size. With --word-list the
// chain is made of that list's words alone, in --chains players' chains one after the other.
//
//   catena-gen-chain [--words N] [--seed S] [--line-end lf|crlf|cr]
//                    [--word-list FILE [--chains N]] OUTPUT_FILE
#include "chain_generator.h"
#include "word_list_chain.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using catena::bench::GeneratorOptions;
using catena::bench::GeneratorStats;
using catena::bench::WordListOptions;
using catena::bench::WordListStats;

// Trouble with the word list or the output file ends the program with 1, and a command line that
// parseCommandLine turns down ends it with 2.
constexpr int ExitUsage = 2;
constexpr int ExitFailure = 1;

// The words, seed and line end in options serve both generators: main copies them into a
// WordListOptions when wordList is set.
struct CommandLine {
    GeneratorOptions options;
    std::string wordList; // empty for the built-in vocabulary and letter edits
    // Stays empty unless --chains is given, so that parseCommandLine can refuse it without a word
    // list and main can fall back on the default of WordListOptions.
    std::optional<std::size_t> chains;
    std::string outputFile;
};

// The defaults are plain text here, so a change to those in the option structs has to be repeated
// by hand.
void printUsage(std::ostream& out) {
    out << "usage: catena-gen-chain [--words N] [--seed S] [--line-end lf|crlf|cr]\n"
           "                        [--word-list FILE [--chains N]] OUTPUT_FILE\n"
           "  --words N          words to write (default 1000000)\n"
           "  --seed S           seed of the random walk (default 1)\n"
           "  --line-end E       lf (default), crlf or cr\n"
           "  --word-list FILE   real words only, walked over FILE (one word a line, such as\n"
           "                     /usr/share/dict/italian)\n"
           "  --chains N         with --word-list: that many chains one after the other\n"
           "                     (default 10)\n";
}

// The whole text has to be a decimal number that fits 64 bits: "12" gives 12, while "12x", "-1",
// an empty text and a number too large give nothing. Zero passes, so a caller that can't use it
// has to refuse it itself.
std::optional<std::uint64_t> parseCount(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character that is no digit, so only the
    // comparison of end catches "12x".
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

// The value after an option, or nothing (with a message) when it is missing or wrong.
template <class Parse>
auto optionValue(const std::vector<std::string_view>& args, std::size_t& at, Parse parse)
    -> decltype(parse(std::string_view())) {
    const std::string_view name = args[at];
    if (at + 1 >= args.size()) {
        std::cerr << "catena-gen-chain: " << name << " needs a value\n";
        return std::nullopt;
    }
    // Moves the caller's index onto the value, so that the loop's own ++at then goes to the next
    // option: for "--words 5 out", at goes from 0 to 1 here and to 2 in the loop.
    auto value = parse(args[++at]);
    if (!value)
        std::cerr << "catena-gen-chain: bad value for " << name << ": " << args[at] << '\n';
    return value;
}

// Reads the arguments from left to right, and an option given twice keeps its last value. Whenever
// it returns nothing, a message has already gone to cerr, here or in optionValue.
std::optional<CommandLine> parseCommandLine(const std::vector<std::string_view>& args) {
    CommandLine line;
    for (std::size_t at = 0; at < args.size(); ++at) {
        const std::string_view arg = args[at];
        if (arg == "--words") {
            const auto words = optionValue(args, at, parseCount);
            if (!words)
                return std::nullopt;
            line.options.words = static_cast<std::size_t>(*words);
        } else if (arg == "--seed") {
            const auto seed = optionValue(args, at, parseCount);
            if (!seed)
                return std::nullopt;
            line.options.seed = *seed;
        } else if (arg == "--line-end") {
            const auto end = optionValue(args, at, catena::bench::parseLineEnd);
            if (!end)
                return std::nullopt;
            line.options.lineEnd = *end;
        } else if (arg == "--word-list") {
            // An empty name is refused because an empty wordList stands for the built-in
            // vocabulary.
            const auto file = optionValue(args, at, [](std::string_view text) {
                return text.empty() ? std::nullopt : std::optional<std::string>(text);
            });
            if (!file)
                return std::nullopt;
            line.wordList = *file;
        } else if (arg == "--chains") {
            const auto chains = optionValue(args, at, [](std::string_view text) {
                const auto count = parseCount(text);
                // An empty optional doesn't equal 0, so a failed parse goes through as nothing,
                // and a parsed 0 becomes nothing too.
                return count == 0 ? std::nullopt : count;
            });
            if (!chains)
                return std::nullopt;
            line.chains = static_cast<std::size_t>(*chains);
        } else if (arg.starts_with("--") || !line.outputFile.empty()) {
            // Reached by an unknown "--" option and by a second file name: with "a.txt b.txt" it
            // stops at b.txt.
            std::cerr << "catena-gen-chain: unexpected argument " << arg << '\n';
            return std::nullopt;
        } else {
            line.outputFile = std::string(arg);
        }
    }
    if (line.outputFile.empty()) {
        std::cerr << "catena-gen-chain: no output file\n";
        return std::nullopt;
    }
    // Checked after the loop because --chains may come before --word-list.
    if (line.chains && line.wordList.empty()) {
        std::cerr << "catena-gen-chain: --chains goes with --word-list\n";
        return std::nullopt;
    }
    return line;
}

void printSummary(const GeneratorStats& stats, std::ostream& out) {
    out << stats.words << " words in " << stats.lines << " lines, " << stats.restarts
        << " \"=WORD\" and " << stats.bareRestarts << " \"=\" restarts, " << stats.noiseLines
        << " noise lines, " << stats.decoratedWords << " decorated words, " << stats.repeats
        << " repeats, " << stats.brokenSteps << " broken steps, " << stats.vocabularySteps
        << " steps onto vocabulary words\n";
}

void printSummary(const WordListStats& stats, std::ostream& out) {
    out << stats.words << " words in " << stats.chains << " chains, " << stats.steps << " steps, "
        << stats.restarts << " restarts, " << stats.jumps << " jumps; steps by kind:";
    // The cast relies on the StepKind values running from 0 to StepKindCount - 1, the same numbers
    // that index kinds.
    for (std::size_t kind = 0; kind < catena::bench::StepKindCount; ++kind)
        out << (kind == 0 ? " " : ", ")
            << catena::bench::stepKindName(static_cast<catena::bench::StepKind>(kind)) << ' '
            << stats.kinds[kind];
    out << '\n';
}

// The word list's words, or nothing (with a message).
std::optional<std::vector<std::string>> readWordList(const std::string& path) {
    // ReadWordList's reason completes the sentence begun by the message below.
    std::string reason;
    auto words = catena::bench::ReadWordList(path, reason);
    if (!words)
        std::cerr << "catena-gen-chain: the word list " << path << " " << reason << '\n';
    return words;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    // Help counts only as the sole argument; next to others, "--help" is turned down by the parser
    // as unexpected.
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printUsage(std::cout);
        return 0;
    }
    const std::optional<CommandLine> line = parseCommandLine(args);
    if (!line) {
        printUsage(std::cerr);
        return ExitUsage;
    }

    std::optional<std::vector<std::string>> words;
    // The list is read before the output file is opened, since opening empties it: an unreadable
    // list leaves an earlier chain as it was.
    if (!line->wordList.empty() && !(words = readWordList(line->wordList)))
        return ExitFailure;

    // Binary mode keeps the line ends as the generator writes them, where text mode on Windows
    // would turn LF into CR LF.
    std::ofstream out(line->outputFile, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "catena-gen-chain: cannot write " << line->outputFile << '\n';
        return ExitFailure;
    }
    // Held back until the file is closed, so that a failed write doesn't print a summary of a
    // finished chain.
    std::ostringstream summary;
    if (words) {
        const WordListOptions options{.words = line->options.words,
                                      .chains = line->chains.value_or(WordListOptions{}.chains),
                                      .seed = line->options.seed,
                                      .lineEnd = line->options.lineEnd};
        // The chain is written while this argument is evaluated, and the type of the stats
        // returned picks the printSummary overload.
        printSummary(catena::bench::GenerateWordListChain(out, *words, options), summary);
    } else {
        printSummary(catena::bench::GenerateChain(out, line->options), summary);
    }
    // Closing flushes what is still buffered, so a disk that fills up at the very end shows only
    // now. Earlier write errors stay set in the stream, and the one test below catches both.
    out.close();
    if (!out) {
        std::cerr << "catena-gen-chain: writing " << line->outputFile << " failed\n";
        return ExitFailure;
    }
    std::cout << line->outputFile << ": " << summary.str();
    return 0;
}
