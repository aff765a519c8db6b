// catena-check's setter tools on Debian's own dictionary (hunspell-it and witalian, as
// installed): the shortest chain between two words and the par of each chain of a file. The
// search itself is checked against a brute force in the core's tests; here, what the command
// prints and its exit status.
#include "classify_step.h"
#include "cli_run.h"
#include "temporary_cache_home.h"
#include "test_files.h"
#include "word_frequencies.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace catena::test {
namespace {

[[maybe_unused]] testing::Environment* const CacheHome =
    testing::AddGlobalTestEnvironment(new TemporaryCacheHome);

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

void expectEveryStepAllowed(const std::vector<std::string>& chain, bool doubleChain) {
    for (std::size_t i = 1; i < chain.size(); ++i) {
        const std::string_view code = StepCodeBetween(chain[i - 1], chain[i], doubleChain);
        EXPECT_NE(code, RuleErrorCode) << chain[i - 1] << " -> " << chain[i];
    }
}

TEST(CliChainSearch, twoWords_printTheShortestChainAsAWordFile) {
    const CliResult simple = runCli({"--percorso", "casa", "MARE", "--semplice"});
    EXPECT_EQ(simple.status, cli::ExitClean) << simple.err;
    // CASA and MARE differ in three places: three single steps at least, and witalian has them.
    EXPECT_EQ(linesOf(simple.out), (std::vector<std::string>{"CASA", "CARA", "CARE", "MARE"}));
    const CliResult doubled = runCli({"--percorso", "CASA", "MARE"});
    EXPECT_EQ(doubled.status, cli::ExitClean);
    const std::vector<std::string> chain = linesOf(doubled.out);
    EXPECT_EQ(chain.size(), 3u);
    expectEveryStepAllowed(chain, true);
}

TEST(CliChainSearch, oneWayStep_isFoundOnlyInItsDirection) {
    EXPECT_EQ(runCli({"--percorso", "SALE", "ALTO"}).out, "SALE\nALTO\n");
    const std::vector<std::string> back = linesOf(runCli({"--percorso", "ALTO", "SALE"}).out);
    EXPECT_GT(back.size(), 2u);
    expectEveryStepAllowed(back, true);
}

TEST(CliChainSearch, tutti_givesUpToThatManyChains_eachAfterTheFirstARestart) {
    // The simple mode has two chains of three steps: through CARA and CARE, or CASE and CARE.
    EXPECT_EQ(runCli({"--percorso", "CASA", "MARE", "--simple", "--tutti=3"}).out,
              "CASA\nCARA\nCARE\nMARE\n=CASA\nCASE\nCARE\nMARE\n");
    EXPECT_EQ(runCli({"--percorso", "CASA", "MARE", "--simple", "--tutti=1"}).out,
              "CASA\nCARA\nCARE\nMARE\n");
}

TEST(CliChainSearch, evita_leavesTheFilesWordsOut) {
    const TempDir folder;
    // Both chains of three steps go through CARE.
    const std::string avoid = folder.write("evita.txt", "CARE\n");
    const CliResult found = runCli({"--percorso", "CASA", "MARE", "--semplice", "--evita", avoid});
    EXPECT_EQ(found.status, cli::ExitClean);
    const std::vector<std::string> chain = linesOf(found.out);
    EXPECT_EQ(chain.size(), 5u);
    EXPECT_EQ(std::count(chain.begin(), chain.end(), "CARE"), 0);
    expectEveryStepAllowed(chain, false);
}

TEST(CliChainSearch, playersWords_areGoneThrough_andTheWordsTheyRefuseAreNot) {
    const TempDir folder;
    // Words of the player's own, which only they join: CASA CASZ CAZZ CZZZ ZZZZ.
    const std::string own = folder.write("parole.txt", "casz\ncazz\nczzz\n*care\n");
    const std::string none = folder.write("nessuna.txt", "");
    EXPECT_EQ(runCli({"--percorso", "CASA", "ZZZZ", "--semplice", "--parole-mie", none}).status,
              cli::ExitErrorsFound);
    EXPECT_EQ(runCli({"--percorso", "CASA", "ZZZZ", "--semplice", "--parole-mie", own}).out,
              "CASA\nCASZ\nCAZZ\nCZZZ\nZZZZ\n");
    // CARE refused: both chains of three steps go through it.
    EXPECT_EQ(linesOf(runCli({"--percorso", "CASA", "MARE", "--semplice", "--parole-mie", own}).out)
                  .size(),
              5u);
}

// The index of the words is kept in the cache folder: the next run reads it, and a damaged one
// is made again.
TEST(CliChainSearch, wordIndex_isKeptInTheCache_andADamagedOneIsMadeAgain) {
#if defined(_WIN32)
    const auto folder = std::filesystem::path(std::getenv("LOCALAPPDATA")) / "catena";
#else
    const auto folder = std::filesystem::path(std::getenv("XDG_CACHE_HOME")) / "catena";
#endif
    auto cached = [&] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().starts_with("percorso-"))
                found.push_back(entry.path());
        return found;
    };
    const std::string first = runCli({"--percorso", "CASA", "MARE", "--semplice"}).out;
    ASSERT_EQ(cached().size(), 1u);
    const auto size = std::filesystem::file_size(cached().front());
    EXPECT_EQ(runCli({"--percorso", "CASA", "MARE", "--semplice"}).out, first);
    std::filesystem::resize_file(cached().front(), size / 2);
    EXPECT_EQ(runCli({"--percorso", "CASA", "MARE", "--semplice"}).out, first);
    ASSERT_EQ(cached().size(), 1u);
    EXPECT_EQ(std::filesystem::file_size(cached().front()), size);
}

TEST(CliChainSearch, comuni_goesOnlyThroughWordsOfTheFrequencyList) {
    for (const char* mode : {"--semplice", "--doppia"}) {
        const CliResult common =
            runCli({"--percorso", "CASA", "MARE", mode, "--comuni", "--tutti"});
        EXPECT_EQ(common.status, cli::ExitClean) << common.err;
        for (const std::string& word : linesOf(common.out)) {
            const std::string plain = word.starts_with('=') ? word.substr(1) : word;
            EXPECT_NE(WordFrequencies::Italian().RankOf(plain), NoFrequencyRank) << plain;
        }
    }
}

TEST(CliChainSearch, json_holdsTheEndsTheModeAndTheChains) {
    const CliResult found = runCli({"--percorso", "SALE", "ALTO", "--formato=json"});
    EXPECT_EQ(nlohmann::json::parse(found.out),
              nlohmann::json::parse(R"({"da":"SALE","a":"ALTO","modo":"doppia","limite":12,)"
                                    R"("passi":1,"catene":[["SALE","ALTO"]]})"));
}

TEST(CliChainSearch, noneWithinTheLimit_exitsOne_andSaysTheLimit) {
    const CliResult none = runCli({"--percorso", "CASA", "MARE", "--semplice", "--limite=2"});
    EXPECT_EQ(none.status, cli::ExitErrorsFound);
    EXPECT_EQ(none.out, "");
    EXPECT_EQ(none.err,
              "catena-check: nessuna catena da CASA a MARE entro 2 passi nella catena semplice.\n");
}

struct BadSearch {
    std::vector<std::string> args;
    const char* message;
};

class CliChainSearchBadInput : public testing::TestWithParam<BadSearch> {};

TEST_P(CliChainSearchBadInput, exitsTwo_withTheReason) {
    const CliResult bad = runCli(GetParam().args);
    EXPECT_EQ(bad.status, cli::ExitTrouble);
    EXPECT_NE(bad.err.find(GetParam().message), std::string::npos) << bad.err;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CliChainSearchBadInput,
    testing::Values(BadSearch{{"--percorso", "CA5A", "MARE"}, "«CA5A» non è una parola"},
                    BadSearch{{"--percorso", "CASA"}, "--percorso vuole due parole"},
                    BadSearch{{"--percorso", "CASA", "MARE", "file.txt"}, "non vuole un FILE"},
                    BadSearch{{"--percorso", "CASA", "MARE", "--formato=gnu"}, "testo o json"},
                    BadSearch{{"--percorso", "CASA", "MARE", "--tutti=0"}, "--tutti="},
                    BadSearch{{"--tutti=2", "file.txt"}, "solo con --percorso"},
                    // Named in the system's own form ("Z:\\nessuna\\cartella\\x" under Windows).
                    BadSearch{{"--percorso", "CASA", "MARE", "--evita", "/nessuna/cartella/x"},
                              "nessuna"}));

// Chains of known par in the simple mode: CASA to MARE takes three steps (three letters
// differ), SALE to SOLE one, a word alone none.
constexpr std::string_view ParChains = "CASA\n"
                                       "CASE\n"
                                       "CARE\n"
                                       "CARI\n"
                                       "MARI\n"
                                       "MARE\n"
                                       "=SALE\n"
                                       " un commento\n"
                                       "SALA\n"
                                       "SOLA\n"
                                       "SOLE\n"
                                       "=VINO\n";

TEST(CliPar, eachChain_givesItsStepsAndTheShortest) {
    const TempDir folder;
    const std::string file = folder.write("catene.txt", ParChains);
    const CliResult text = runCli({"--par", "--semplice", file});
    EXPECT_EQ(text.status, cli::ExitClean) << text.err;
    EXPECT_EQ(text.out, "CASA → MARE: 5 passi, il più breve 3: CASA CARA CARE MARE\n"
                        "SALE → SOLE: 3 passi, il più breve 1: SALE SOLE\n"
                        "VINO → VINO: 0 passi, il più breve 0: VINO\n");
    const CliResult gnu = runCli({"--par", "--semplice", "--formato=gnu", file});
    EXPECT_EQ(linesOf(gnu.out)[1],
              file + ":7: nota: SALE → SOLE: 3 passi, il più breve 1: SALE SOLE");
    const auto json =
        nlohmann::json::parse(runCli({"--par", "--semplice", "--formato=json", file}).out);
    EXPECT_EQ(json["catene"][1], nlohmann::json::parse(R"({"riga":7,"da":"SALE","a":"SOLE",)"
                                                       R"("passi":3,"piu_breve":1,)"
                                                       R"("catena":["SALE","SOLE"]})"));
}

TEST(CliPar, chainLongerThanTheLimit_saysSo) {
    const TempDir folder;
    const std::string file = folder.write("catene.txt", ParChains);
    EXPECT_EQ(linesOf(runCli({"--par", "--semplice", "--limite=2", file}).out)[0],
              "CASA → MARE: 5 passi, il più breve: nessuna catena entro 2 passi");
}

// The par's file tells what its load dropped as the check of the same file does: a lower-case
// line, a cut word, a UTF-16 file, a file without a word.
TEST(CliPar, whatTheLoadDrops_isToldAsTheCheckTellsIt) {
    const TempDir folder;
    const std::string files[] = {
        folder.write("minuscole.txt", "CASA\ncasa\nCITT\xC3\x80\nCASE\n"),
        folder.write("utf16.txt", std::string("\xFF\xFE"
                                              "C\0A\0S\0A\0\n\0C\0A\0S\0E\0\n\0",
                                              22)),
        folder.write("vuoto.txt", ""),
    };
    for (const std::string& file : files) {
        const CliResult checked = runCli({"--nessun-resoconto", "--semplice", file});
        ASSERT_FALSE(checked.err.empty()) << file;
        const CliResult par = runCli({"--par", "--semplice", file});
        EXPECT_EQ(par.status, cli::ExitClean) << par.err;
        EXPECT_EQ(par.err, checked.err) << file;
    }
}

} // namespace
} // namespace catena::test
