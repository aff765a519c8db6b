// catena-check with a dictionary (the tests' own, tests/data/dizionario): the sixth counter, the
// exit status for unknown words, the messages for a dictionary that cannot be used, and --help.
#include "run.h"
#include "temporary_cache_home.h"
#include "test_files.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace catena::test {
namespace {

// Calls cli::run inside the test process with a small dictionary and checks the exit status and
// the text left on the two streams or in a report. A test about a chain writes it into a TempDir
// of its own, hands the options and the file to runCli and searches the Result. The parameterised
// tests take their words or options from the case structs, whose name field also names the test.
// The cache environment registered here serves the whole test program; GoogleTest owns the pointer
// and deletes it.
[[maybe_unused]] testing::Environment* const CacheHome =
    testing::AddGlobalTestEnvironment(new TemporaryCacheHome);

// The path has no extension: the program adds .dic itself, as the message for --dizionario=@/manca
// shows.
const std::string FixtureOption =
    "--dizionario=" + std::string(CATENA_TEST_DATA) + "/dizionario/parole";

struct Result {
    int status;
    std::string out;
    std::string err;
};

// The views only point into the strings of args, so args has to live until cli::run has returned.
Result runCli(std::vector<std::string> args) {
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    const int status = cli::run(views, out, err);
    return {status, out.str(), err.str()};
}

struct StatusCase {
    const char* name;
    const char* words;
    int status;
    const char* unknown;
    // GoogleTest finds this friend by argument-dependent lookup and shows the case's name instead
    // of the struct's bytes.
    friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }
};

// The cases run as the suite Cli/CliWordCheck, while the plain TESTs below form a suite
// CliWordCheck on testing::Test. The prefix keeps them apart, since GoogleTest wants one fixture
// class for each suite.
class CliWordCheck : public testing::TestWithParam<StatusCase> {};

TEST_P(CliWordCheck, sixthCounter_andExitOneForAnUnknownWord) {
    TempDir dir;
    const std::string file = dir.write("parole.txt", GetParam().words);
    const Result result = runCli({FixtureOption, "--report-dir", dir.str(), file});
    EXPECT_EQ(result.status, GetParam().status);
    // Comparing from ErrRegole= to the end of the output shows that Sconosciute= comes right after
    // it and that nothing follows. Were ErrRegole= absent, substr would throw and the test would
    // fail.
    EXPECT_EQ(result.out.substr(result.out.find("ErrRegole=")),
              std::string("ErrRegole=0\nSconosciute=") + GetParam().unknown + "\n");
    EXPECT_EQ(result.err, "");
}

// The = before ROMA starts a new chain, so the step from COSE is no rule error: ErrRegole stays 0
// and the exit status comes from the unknown word alone.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliWordCheck,
    testing::Values(StatusCase{"allKnown", "CASA\nCASE\nCOSE\n", cli::ExitClean, "0"},
                    // CITTA' is città: the apostrophe is where the accent was.
                    StatusCase{"accentAsApostrophe", "CITTA'\n", cli::ExitClean, "0"},
                    StatusCase{"onlyAName", "CASA\nCASE\nCOSE\n=ROMA\n", cli::ExitErrorsFound,
                               "1"}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlayerWordsCase {
    const char* name;
    const char* playerWords; // the file's text
    const char* unknown;     // List3's unknown words, one a line
    friend void PrintTo(const PlayerWordsCase& c, std::ostream* os) { *os << c.name; }
};

class CliPlayerWords : public testing::TestWithParam<PlayerWordsCase> {};

// The dictionary has CASA, CASE and COSE but neither BOH nor KEBAB, so the player's file alone
// decides which of the five are listed.
TEST_P(CliPlayerWords, acceptedWordsAreWords_refusedOnesAreNot) {
    TempDir dir;
    const std::string file = dir.write("parole.txt", "CASA\nCASE\nBOH\nCOSE\nKEBAB\n");
    const std::string mine = dir.write("mie.txt", GetParam().playerWords);
    const Result result =
        runCli({FixtureOption, "--parole-mie", mine, "--report-dir", dir.str(), file});
    EXPECT_EQ(result.err, "");
    const std::string errors = readFile(dir.path() / "CatErrori.txt");
    // The heading is 28 characters and its line end two, hence 30: what is compared is everything
    // after the heading, up to the end of the report.
    EXPECT_EQ(errors.substr(errors.find("---- PAROLE SCONOSCIUTE ----\r\n") + 30),
              GetParam().unknown);
}

// In "refused", BOH is accepted and then refused, so it stays unknown, while KEBAB is accepted
// although its line is in lower case and ends in a carriage return. The list follows the order of
// the chain. In "accentDropped", bòh accepts BOH, and the blank lines and the line of three words
// leave KEBAB unknown.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliPlayerWords,
    testing::Values(PlayerWordsCase{"none", "", "BOH\r\nKEBAB\r\n"},
                    PlayerWordsCase{"accepted", "boh\nKebab/S\n", ""},
                    // A refused word the dictionary has; the last line about a word holds.
                    PlayerWordsCase{"refused", "*casa\nboh\n*boh\nkebab\r\n", "CASA\r\nBOH\r\n"},
                    PlayerWordsCase{"accentDropped", "bòh\n\n  \nnon una parola\n", "KEBAB\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliWordCheck, unknownWordsGiveTheirReason_inGnuAndJson) {
    TempDir dir;
    // XYZ has a Y, which counts as a vowel: it is simply not in the dictionary.
    const std::string file = dir.write("parole.txt", "CASA\nROMA\nONU\nKG\nXYZ\nB\nMCM\n");
    const Result gnu = runCli({FixtureOption, "--formato=gnu", "--nessun-resoconto", file});
    // Each expected piece starts at the colon before the line number, so it does not depend on the
    // temporary file's path.
    for (const char* line : {":2: errore: parola sconosciuta «ROMA» (nome proprio)\n",
                             ":3: errore: parola sconosciuta «ONU» (sigla)\n",
                             ":4: errore: parola sconosciuta «KG» (sigla)\n",
                             ":5: errore: parola sconosciuta «XYZ» (non è nel dizionario)\n",
                             ":6: errore: parola sconosciuta «B» (sigla)\n",
                             ":7: errore: parola sconosciuta «MCM» (sigla)\n"})
        EXPECT_NE(gnu.out.find(line), std::string::npos) << line << gnu.out;
    const Result json = runCli({FixtureOption, "--formato=json", "--nessun-resoconto", file});
    // The search is for exact text, so the order of the keys and the lack of spaces between them
    // are checked too.
    EXPECT_NE(json.out.find(R"({"parola":"ROMA","righe":[2],"motivo":"nome proprio"})"),
              std::string::npos)
        << json.out;
    EXPECT_NE(json.out.find(R"({"parola":"XYZ","righe":[5],"motivo":"non è nel dizionario"})"),
              std::string::npos)
        << json.out;
}

struct AfterCountersCase {
    const char* name;
    std::vector<std::string> options;
    const char* lines; // what follows the counters
    friend void PrintTo(const AfterCountersCase& c, std::ostream* os) { *os << c.name; }
};

class CliLinesAfterCounters : public testing::TestWithParam<AfterCountersCase> {};

// CASE and COSA bridge CASA -> COSE, but CASE is already in the chain.
TEST_P(CliLinesAfterCounters, bridgesThenSuggestions_inListOrder) {
    TempDir dir;
    // The = before CASA cuts the step from CASE, so three steps are left to bridge: CASA to COSE,
    // COSE to CAXA and CAXA to XYZ. CAXA and XYZ are the two unknown words.
    const std::string file = dir.write("parole.txt", "CASE\n=CASA\nCOSE\nCAXA\nXYZ\n");
    std::vector<std::string> args = {"--simple", FixtureOption, "--nessun-resoconto", file};
    args.insert(args.begin(), GetParam().options.begin(), GetParam().options.end());
    const Result result = runCli(args);
    // "Sconosciute=2\n" is 14 characters long. It ends the counters in the gnu format as well, so
    // one search serves all the cases, and any line out of place or too many fails the comparison.
    EXPECT_EQ(result.out.substr(result.out.find("Sconosciute=2\n") + 14), GetParam().lines);
}

// --ponti gives the window's lines under the error list, the suggestions with them.
constexpr const char* WindowLines = "CASA -> COSE: Ponte: COSA #/#\n"
                                    "COSE -> CAXA: Nessun ponte nel dizionario\n"
                                    "CAXA -> XYZ: Nessun ponte nel dizionario\n"
                                    "CAXA (non è nel dizionario): forse CASA, CARA\n"
                                    "XYZ (non è nel dizionario): nessun suggerimento\n";

// Alone, --suggerimenti leaves out the reason in brackets; with --ponti the reason is there, and
// adding --suggerimenti changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliLinesAfterCounters,
    testing::Values(
        AfterCountersCase{"suggerimenti",
                          {"--suggerimenti"},
                          "CAXA: forse CASA, CARA\nXYZ: nessun suggerimento\n"},
        AfterCountersCase{"ponti", {"--ponti"}, WindowLines},
        AfterCountersCase{"pontiAndSuggerimenti", {"--ponti", "--suggerimenti"}, WindowLines},
        AfterCountersCase{"pontiAfterTheGnuLines", {"--ponti", "--formato=gnu"}, WindowLines}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliWordCheck, jsonWithPonti_bridgesWithTheirCodes_withoutWordsTheChainHas) {
    TempDir dir;
    // CASE and COSA bridge CASA -> COSE, but CASE is already in the chain.
    const std::string file = dir.write("parole.txt", "CASE\n=CASA\nCOSE\nCAXA\n");
    const Result result = runCli(
        {"--simple", FixtureOption, "--ponti", "--formato=json", "--nessun-resoconto", file});
    // The text runs from the opening bracket of "ponti" to its closing one, so it matches only if
    // COSA is the one bridge listed and CASE has been left out.
    EXPECT_NE(
        result.out.find(
            R"("precedente":"CASA","parola":"COSE","ponti":[{"parola":"COSA","passi":["#","#"],"usata":false}]})"),
        std::string::npos)
        << result.out;
    EXPECT_NE(result.out.find(R"("motivo":"non è nel dizionario","suggerimenti":["CASA","CARA"]})"),
              std::string::npos)
        << result.out;
    EXPECT_EQ(result.out.find(" -> "), std::string::npos) << "no text lines after the document";
}

// CXSE is no word, but it differs from CASE in one letter and so is a valid step: without a
// dictionary the run is clean. The whole output is compared, so a sixth counter would fail the
// test.
TEST(CliWordCheck, withoutTheOption_fiveCountersAndTheStatusOfTheRules) {
    TempDir dir;
    const std::string file = dir.write("parole.txt", "CASA\nCASE\nCXSE\n");
    const Result result = runCli({"--report-dir", dir.str(), file});
    EXPECT_EQ(result.status, cli::ExitClean);
    EXPECT_EQ(result.out, "RigheT=3\nRigheQui=3\nErrDoppi=0\nRigheQui=3\nErrRegole=0\n");
}

struct TroubleCase {
    const char* name;
    std::vector<std::string> options; // "@" stands for the temporary folder
    const char* mentioned;
    friend void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }
};

class CliDictionaryTrouble : public testing::TestWithParam<TroubleCase> {};

TEST_P(CliDictionaryTrouble, exitsTwo_withAnItalianMessage_andWritesNoReport) {
    TempDir dir;
    const std::string file = dir.write("parole.txt", "CASA\n");
    std::vector<std::string> args;
    // Taken by value because the parameter is const and the mark has to be replaced. Only the
    // first @ of an option is replaced, so a case may have one in each at most; the same holds for
    // mentioned below.
    for (std::string option : GetParam().options) {
        if (const std::size_t at = option.find('@'); at != std::string::npos)
            option.replace(at, 1, dir.str());
        args.push_back(option);
    }
    // Naming the report folder makes the last check mean something: a report, if written, would be
    // in dir.
    args.insert(args.end(), {"--report-dir", dir.str(), file});
    const Result result = runCli(args);
    EXPECT_EQ(result.status, cli::ExitTrouble);
    EXPECT_EQ(result.out, "");
    std::string mentioned = GetParam().mentioned;
    if (const std::size_t at = mentioned.find('@'); at != std::string::npos)
        mentioned.replace(at, 1, dir.str());
    EXPECT_NE(result.err.find(mentioned), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "CatErrori.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliDictionaryTrouble,
    testing::Values(
        TroubleCase{"emptyPath", {"--dizionario="}, "manca il percorso del dizionario"},
        TroubleCase{"missingDictionary", {"--dizionario=@/manca"}, "\"@/manca.dic\""},
        TroubleCase{"missingForBridges", {"--ponti", "--dizionario=@/manca"}, "\"@/manca.dic\""},
        TroubleCase{
            "playerWordsAFolder", {FixtureOption, "--parole-mie", "@"}, "proprie parole \"@\""},
        TroubleCase{"playerWordsWithoutFile", {FixtureOption, "--parole-mie="}, "--parole-mie"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CliWordCheck, helpTellsTheDictionaryOptions) {
    const Result help = runCli({"--help"});
    EXPECT_EQ(help.status, cli::ExitClean);
    for (const char* part : {"--dizionario", "--dizionario=PERCORSO", "--ponti", "--parole-mie",
                             "Sconosciute=", "Nessun ponte nel dizionario"})
        EXPECT_NE(help.out.find(part), std::string::npos) << part;
}

} // namespace
} // namespace catena::test
