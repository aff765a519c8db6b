// catena-gen-chain: writes a long, realistic word chain to a file, the same bytes for the same
// options on every machine, for timing catena-check on inputs of any size.
//
//   catena-gen-chain [--words N] [--seed S] [--line-end lf|crlf|cr] OUTPUT_FILE
#include "chain_generator.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

using catena::bench::GeneratorOptions;
using catena::bench::GeneratorStats;

constexpr int ExitUsage = 2;
constexpr int ExitFailure = 1;

struct CommandLine {
    GeneratorOptions options;
    std::string outputFile;
};

void printUsage(std::ostream& out) {
    out << "usage: catena-gen-chain [--words N] [--seed S] [--line-end lf|crlf|cr] OUTPUT_FILE\n"
           "  --words N      words to write (default 1000000)\n"
           "  --seed S       seed of the random walk (default 1)\n"
           "  --line-end E   lf (default), crlf or cr\n";
}

std::optional<std::uint64_t> parseCount(std::string_view text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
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
    auto value = parse(args[++at]);
    if (!value)
        std::cerr << "catena-gen-chain: bad value for " << name << ": " << args[at] << '\n';
    return value;
}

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
        } else if (arg.starts_with("--") || !line.outputFile.empty()) {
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
    return line;
}

void printSummary(const GeneratorStats& stats, const std::string& file) {
    std::cout << file << ": " << stats.words << " words in " << stats.lines << " lines, "
              << stats.restarts << " \"=WORD\" and " << stats.bareRestarts << " \"=\" restarts, "
              << stats.noiseLines << " noise lines, " << stats.decoratedWords
              << " decorated words, " << stats.repeats << " repeats, " << stats.brokenSteps
              << " broken steps, " << stats.vocabularySteps << " steps onto vocabulary words\n";
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        printUsage(std::cout);
        return 0;
    }
    const std::optional<CommandLine> line = parseCommandLine(args);
    if (!line) {
        printUsage(std::cerr);
        return ExitUsage;
    }

    std::ofstream out(line->outputFile, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "catena-gen-chain: cannot write " << line->outputFile << '\n';
        return ExitFailure;
    }
    const GeneratorStats stats = catena::bench::GenerateChain(out, line->options);
    out.close();
    if (!out) {
        std::cerr << "catena-gen-chain: writing " << line->outputFile << " failed\n";
        return ExitFailure;
    }
    printSummary(stats, line->outputFile);
    return 0;
}
