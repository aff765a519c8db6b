// catena-check's command line: options, standard output, messages and exit status.
#include "cli_run.h"
#include "test_files.h"

#include <cctype>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace catena::test {
namespace {

// Runs catena-check on small word files in a temporary folder and compares its exit status,
// standard output, standard error and report files with exact expected text. The tests reach the
// program through runCli, so they pin what a user or a script sees. One table drives the failing
// command lines. The gnu and JSON findings are also traced back to the input, by helpers that
// split the file and look up the word at each reported line. The last tests read the help text and
// the man page, so documentation and behaviour have to change together.
class Cli : public testing::Test {
protected:
    TempDir dir;
};

// The clean file has four lines, but " casa" starts with a blank and is not taken as a word:
// RigheT counts 4 lines and RigheQui 3 words. CASA to CASSA adds one letter and CASSA to CASSE
// changes one, so neither check finds an error.
TEST_F(Cli, cleanChain_printsTheFiveCounters_andExitsZero) {
    const std::string file = dir.write("parole.txt", "CASA\nCASSA\nCASA\n");
    // CASA twice is a duplicate: a clean chain needs different words.
    const std::string clean = dir.write("pulita.txt", "CASA\nCASSA\nCASSE\n casa\n");
    const CliResult result = runCli({"--report-dir", dir.str(), clean});
    EXPECT_EQ(result.status, cli::ExitClean);
    EXPECT_EQ(result.out, "RigheT=4\nRigheQui=3\nErrDoppi=0\nRigheQui=3\nErrRegole=0\n");
    EXPECT_EQ(result.err, "");
    // The repeated CASA is an error although both steps are allowed, so a duplicate alone is
    // enough to change the exit status.
    EXPECT_EQ(runCli({"--report-dir", dir.str(), file}).status, cli::ExitErrorsFound);
}

// MARE to MURO changes two letters, A to U and E to O. That passes with no option and with
// --double, and fails with --simple, which shows that double is the default. The runs also cover
// both spellings of --report-dir, with the folder as the next argument and after an equals sign.
TEST_F(Cli, modeOption_decidesTheDoubleSteps) {
    const std::string file = dir.write("parole.txt", "MARE\nMURO\n");
    EXPECT_EQ(runCli({"--report-dir", dir.str(), file}).status, cli::ExitClean);
    EXPECT_EQ(runCli({"--double", "--report-dir", dir.str(), file}).status, cli::ExitClean);
    const CliResult simple = runCli({"--simple", "--report-dir=" + dir.str(), file});
    EXPECT_EQ(simple.status, cli::ExitErrorsFound);
    // Cutting from the last "ErrRegole=" to the end checks the value and also that nothing is
    // printed after this counter.
    EXPECT_EQ(simple.out.substr(simple.out.rfind("ErrRegole=")), "ErrRegole=1\n");
    // Each report row is 17 characters wide and ends in CR LF, whatever the platform. The code
    // "!!!" fills columns 14 to 16 and column 17 stays blank. This is the report of the --simple
    // run, which has replaced those of the two runs before it.
    EXPECT_EQ(readFile(dir.path() / "CatRegole.txt"), "MARE             \r\nMURO         !!! \r\n");
}

TEST_F(Cli, defaultReportFolder_isTheCurrentFolder) {
    const std::string file = dir.write("parole.txt", "CASA\n");
    // The current folder belongs to the whole process, so it is put back before the checks;
    // otherwise later tests would start in this test's temporary folder.
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    const CliResult result = runCli({"parole.txt"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(result.status, cli::ExitClean);
    EXPECT_EQ(readFile(dir.path() / "CatRegole.txt"), "CASA             \r\n");
}

struct TroubleCase {
    const char* name;
    std::vector<std::string> args; // "@" stands for the temporary folder
    const char* mentioned;         // a part the Italian message must hold, "@" as above
    // GoogleTest finds this friend by argument-dependent lookup and prints the case's name in a
    // failure, in place of a dump of the struct's bytes.
    friend void PrintTo(const TroubleCase& c, std::ostream* os) { *os << c.name; }
};

class CliTrouble : public testing::TestWithParam<TroubleCase> {};

TEST_P(CliTrouble, exitsTwo_withAnItalianMessage_andWritesNoReport) {
    TempDir dir;
    const std::string good = dir.write("parole.txt", "CASA\n");
    // An ordinary file, needed by the case that passes a file where the report folder should be.
    dir.write("un-file", "x");
    // Turns the table's placeholders into real paths, since the folder is not known when the table
    // is built. "@/manca.txt" becomes the temporary folder followed by "/manca.txt", while an
    // argument that is exactly "GOOD" becomes the path of the valid word file. The expected
    // message goes through the same function, so a case can demand the full path.
    auto inFolder = [&](std::string text) {
        for (std::size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, dir.str());
        return text == "GOOD" ? good : text;
    };
    std::vector<std::string> args;
    for (const std::string& arg : GetParam().args)
        args.push_back(inFolder(arg));
    const CliResult result = runCli(args);
    EXPECT_EQ(result.status, cli::ExitTrouble);
    // Standard output has to stay empty on trouble, so that a script reading the counters or the
    // JSON does not take an error message for a result.
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(inFolder(GetParam().mentioned)), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "CatErrori.txt"));
}

// Each case differs from a valid command line by one mistake, so the expected fragment shows which
// check stopped it. The lambda at the end uses the case's name as the test's suffix; GoogleTest
// wants these names unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliTrouble,
    testing::Values(
        TroubleCase{"noFile", {}, "manca il FILE"},
        TroubleCase{"twoFilesOfOneName", {"--report-dir", "@", "GOOD", "GOOD"}, "stesso nome"},
        TroubleCase{"unknownOption", {"--veloce", "GOOD"}, "opzione sconosciuta: --veloce"},
        TroubleCase{"bothModes", {"--simple", "--double", "GOOD"}, "si escludono"},
        TroubleCase{"reportDirWithoutValue", {"GOOD", "--report-dir"}, "manca la cartella"},
        TroubleCase{"emptyReportDir", {"--report-dir=", "GOOD"}, "--report-dir= è vuota"},
        TroubleCase{"emptyReportDirApart", {"--report-dir", "", "GOOD"}, "è vuota"},
        TroubleCase{"unknownFormat", {"--formato=xml", "GOOD"}, "formato sconosciuto: \"xml\""},
        TroubleCase{"formatWithoutValue", {"GOOD", "--formato"}, "manca il formato"},
        TroubleCase{"missingFile", {"--report-dir", "@", "@/manca.txt"}, "@/manca.txt"},
        TroubleCase{"fileIsAFolder", {"--report-dir", "@", "@"}, "è una cartella"},
        // Longer than the chooser's buffer: a failure, not an empty run that exits 0.
        TroubleCase{
            "pathTooLong", {"--report-dir", "@", "@/" + std::string(5000, 'a')}, "troppo lungo"},
        TroubleCase{"missingReportDir", {"--report-dir", "@/manca", "GOOD"}, "non esiste"},
        TroubleCase{
            "reportDirIsAFile", {"--report-dir", "@/un-file", "GOOD"}, "non è una cartella"}),
    [](const auto& info) { return std::string(info.param.name); });

// The lines of a file split at CR LF, CR and LF: line n is lines[n - 1].
std::vector<std::string> fileLines(std::string_view file) {
    std::vector<std::string> lines;
    while (!file.empty()) {
        // With no line break left, find_first_of gives npos, and the minimum turns it into the
        // length of the text: the rest is then the last line.
        const std::size_t end = std::min(file.find_first_of("\r\n"), file.size());
        lines.emplace_back(file.substr(0, end));
        // CR LF is removed as one break, so it does not yield an empty line in between. For
        // "A\r\nB" the first pass stores "A" and drops 3 characters, and the second stores "B".
        // There end + 1 would be 2 with one character left, hence the outer minimum: remove_prefix
        // must not go past the end. A break at the very end adds no extra empty line.
        file.remove_prefix(
            std::min(file.size(), file.substr(end).starts_with("\r\n") ? end + 2 : end + 1));
    }
    return lines;
}

// The word the loader takes from line `line` of the file is `word`.
void expectWordAtLine(std::string_view file, std::int64_t line, const std::string& word) {
    const std::vector<std::string> lines = fileLines(file);
    // The two assertions guard the index below. ASSERT macros return from this helper only, so the
    // calling test goes on with its next finding.
    ASSERT_GE(line, 1);
    ASSERT_LE(line, static_cast<std::int64_t>(lines.size()));
    std::string text = lines[static_cast<std::size_t>(line - 1)];
    // The restart mark is not part of the word, so "=MARE" has to match "MARE".
    if (text.starts_with('='))
        text.erase(0, 1);
    EXPECT_EQ(text.substr(0, word.size()), word) << "line " << line;
    // The word must also end here: "CASA" is not accepted on a line holding "CASATA". For CITTÀ,
    // reported as CITT, the next byte belongs to the accented letter, which isupper rejects in the
    // default C locale. The cast is needed because isupper is undefined for negative char values.
    EXPECT_TRUE(text.size() == word.size() ||
                !std::isupper(static_cast<unsigned char>(text[word.size()])))
        << "line " << line;
}

TEST_F(Cli, gnuFormat_namesEachFindingAtItsLine_thenTheCounters) {
    const std::string file = dir.write("catena.txt", SmallChain);
    const CliResult result = runCli({"--formato=gnu", "--report-dir", dir.str(), file});
    EXPECT_EQ(result.status, cli::ExitErrorsFound);
    const std::string at = file + ":";
    EXPECT_EQ(result.out, at + "5: errore: parola ripetuta «CASA», già alla riga 1\n" + at +
                              "7: errore: passo non permesso da «CASA» a «CASTELLO»\n" + at +
                              "9: errore: passo non permesso da «MARE» a «CITT»\n" + at +
                              "10: errore: passo non permesso da «CITT» a «MARE»\n" + at +
                              "11: errore: parola ripetuta «CASA», già alla riga 1\n" + at +
                              "11: errore: passo non permesso da «MARE» a «CASA»\n" +
                              "RigheT=11 RigheQui=8 ErrDoppi=2 RigheQui=8 ErrRegole=4\n");
    // Each finding's line holds the word it names last; a repeated word's first use holds it too.
    std::istringstream lines(result.out);
    // The counters' line does not start with the path, so it ends the loop. stoll stops at the
    // colon after the line number.
    for (std::string line; std::getline(lines, line) && line.starts_with(at);) {
        const std::int64_t number = std::stoll(line.substr(at.size()));
        const std::size_t open = line.rfind("«");
        // The quotation marks take two bytes each in UTF-8, hence the two 2s. The search starts
        // from the last opening mark, because a step names two words and the second is the one on
        // the reported line.
        const std::string word = line.substr(open + 2, line.find("»", open) - open - 2);
        expectWordAtLine(SmallChain, number, word);
        // The searched text has 14 letters and blanks, but "à" takes two bytes, so the number
        // starts 15 bytes on.
        if (const std::size_t first = line.find("già alla riga "); first != std::string::npos)
            expectWordAtLine(SmallChain, std::stoll(line.substr(first + 15)), word);
    }
}

TEST_F(Cli, jsonFormat_holdsTheCountersAndEveryFindingWithItsLines) {
    using Json = nlohmann::ordered_json;
    const std::string file = dir.write("catena.txt", SmallChain);
    const CliResult result =
        runCli({"--formato", "json", "--simple", "--report-dir", dir.str(), file});
    EXPECT_EQ(result.status, cli::ExitErrorsFound);
    // Building the path with dump() quotes and escapes it, which matters for backslashes in
    // Windows paths. CASA has three lines in "righe" but adds 2 to "doppi", because its first use
    // is listed and not counted as an error.
    const Json expected = Json::parse(R"({"file": )" + Json(file).dump() + R"(, "modo": "semplice",
        "righe_lette": 11, "parole": 8, "doppi": 2, "errori_regole": 4,
        "parole_ripetute": [{"parola": "CASA", "righe": [1, 5, 11]}],
        "passi_errati": [{"riga": 7, "precedente": "CASA", "parola": "CASTELLO"},
                         {"riga": 9, "precedente": "MARE", "parola": "CITT"},
                         {"riga": 10, "precedente": "CITT", "parola": "MARE"},
                         {"riga": 11, "precedente": "MARE", "parola": "CASA"}]})");
    // Compared as text, so that the keys keep their order.
    EXPECT_EQ(result.out, expected.dump() + "\n");
    const Json document = Json::parse(result.out);
    for (const Json& repeated : document["parole_ripetute"]) {
        for (const Json& line : repeated["righe"])
            expectWordAtLine(SmallChain, line.get<std::int64_t>(), repeated["parola"]);
    }
    for (const Json& step : document["passi_errati"])
        expectWordAtLine(SmallChain, step["riga"].get<std::int64_t>(), step["parola"]);
}

TEST_F(Cli, jsonOfAnEmptyFile_hasNoLinesReadAndEmptyLists) {
    const std::string file = dir.write("vuoto.txt", "");
    const CliResult result = runCli({"--formato=json", "--report-dir", dir.str(), file});
    EXPECT_EQ(result.status, cli::ExitClean);
    // For an empty file the number of lines read is null, not 0, while the other counters are 0.
    // Both lists are present though empty, so a reader need not test for missing keys.
    EXPECT_EQ(result.out, R"({"file":)" + nlohmann::json(file).dump() +
                              R"(,"modo":"doppia","righe_lette":null,)" +
                              R"("parole":0,"doppi":0,"errori_regole":0,)" +
                              R"("parole_ripetute":[],"passi_errati":[]})" + "\n");
}

TEST_F(Cli, textFormat_isTheDefault_andNoticesGoToStandardError) {
    const std::string file = dir.write("catena.txt", SmallChain);
    const CliResult byDefault = runCli({"--report-dir", dir.str(), file});
    const CliResult text = runCli({"--formato=testo", "--report-dir", dir.str(), file});
    EXPECT_EQ(byDefault.out, "RigheT=11\nRigheQui=8\nErrDoppi=2\nRigheQui=8\nErrRegole=4\n");
    EXPECT_EQ(text.out, byDefault.out);
    EXPECT_EQ(text.status, byDefault.status);
    // The notices are no errors: they leave the counters and the exit status alone. The exact text
    // also fixes the Italian singular forms for a count of one.
    EXPECT_EQ(byDefault.err,
              "catena-check: 1 riga comincia con una lettera minuscola ed è stata ignorata.\n"
              "catena-check: 1 parola è stata tagliata a una lettera accentata o diversa da A-Z, "
              "alla riga 9: CITTÀ → CITT: scrivere CITTA'.\n");
}

TEST_F(Cli, noReportOption_writesNoReport_andNeedsNoReportFolder) {
    const std::string file = dir.write("parole.txt", "CASA\nCASA\n");
    // The report folder does not exist, which is trouble in a normal run. Here the check still
    // runs to its end, and the status comes from the repeated CASA.
    const CliResult result =
        runCli({"--nessun-resoconto", "--report-dir", dir.str() + "/manca", file});
    EXPECT_EQ(result.status, cli::ExitErrorsFound);
    EXPECT_EQ(result.out, "RigheT=2\nRigheQui=2\nErrDoppi=1\nRigheQui=2\nErrRegole=0\n");
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "CatErrori.txt"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "CatRegole.txt"));
}

TEST_F(Cli, doubleDash_makesAnArgumentThatLooksLikeAnOptionTheFile) {
    dir.write("--simple", "MARE\nMURO\n");
    const auto previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path());
    // The file has to be named by the bare argument "--simple", so the test moves into its folder.
    // MARE to MURO is allowed in the double mode alone, so a clean result proves that the name did
    // not also act as an option. Without --nessun-resoconto the reports would go into the current
    // folder.
    const CliResult result = runCli({"--nessun-resoconto", "--", "--simple"});
    std::filesystem::current_path(previous);
    EXPECT_EQ(result.status, cli::ExitClean) << result.err; // read in the double mode
    EXPECT_EQ(result.out, "RigheT=2\nRigheQui=2\nErrDoppi=0\nRigheQui=2\nErrRegole=0\n");
}

TEST(CliInfo, helpAndVersion_printAndExitZero) {
    const CliResult help = runCli({"--help"});
    EXPECT_EQ(help.status, cli::ExitClean);
    EXPECT_NE(help.out.find(
                  "Uso: catena-check [--semplice | --doppia] [--cartella-resoconti CARTELLA] FILE"),
              std::string::npos);
    const CliResult version = runCli({"--version"});
    EXPECT_EQ(version.status, cli::ExitClean);
    // rfind with position 0 looks at the start only, so this is a "starts with" test that leaves
    // the version number free.
    EXPECT_EQ(version.out.rfind("catena-check ", 0), 0u);
    EXPECT_EQ(runCli({"-h"}).out, help.out);
    EXPECT_EQ(runCli({"-V"}).out, version.out);
}

// Every option the help describes as going "con --percorso" or "con --par" stands in that
// command's usage lines at the top.
TEST(CliInfo, help_usageOfEachSetterCommandListsTheOptionsItTakes) {
    const std::string help = runCli({"--help"}).out;
    std::istringstream in(help);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Joins a command's usage line with its continuation lines, which start with 18 blanks and a
    // bracket. The blank after the command's name keeps a longer name from matching. A command
    // without a usage line gives an empty string, and the check below then fails.
    auto usageOf = [&](const std::string& command) {
        std::string usage;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].rfind("     catena-check " + command + " ", 0) != 0)
                continue;
            usage = lines[i];
            for (std::size_t j = i + 1;
                 j < lines.size() && lines[j].rfind("                  [", 0) == 0; ++j)
                usage += lines[j];
        }
        return usage;
    };
    int checked = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("  --", 0) != 0)
            continue;
        // Takes the option's name without its value: "  --limite=N" would give "--limite". The
        // first two characters are the indent.
        const std::string option = lines[i].substr(2, lines[i].find_first_of(" =[", 2) - 2);
        std::string description = lines[i];
        // Continuation lines are indented by at least three blanks and option lines by two, so the
        // description ends at the next option. The indent also keeps words apart when the lines
        // are joined.
        for (std::size_t j = i + 1; j < lines.size() && lines[j].rfind("   ", 0) == 0; ++j)
            description += lines[j];
        // "con --percorso o --par," and the like: the command's name as a whole word.
        auto names = [&](const std::string& command) {
            for (const std::string before : {"con ", "o "}) {
                for (std::size_t at = description.find(before + command); at != std::string::npos;
                     at = description.find(before + command, at + 1)) {
                    // The character after the name decides: "--par," counts, but a longer option
                    // that merely begins with "--par" does not. The search then goes on, because
                    // the whole word may still come later in the description.
                    const std::size_t end = at + before.size() + command.size();
                    if (end == description.size() ||
                        !(std::isalpha(static_cast<unsigned char>(description[end])) ||
                          description[end] == '-'))
                        return true;
                }
            }
            return false;
        };
        for (const std::string command : {"--percorso", "--par"}) {
            if (option == command || !names(command))
                continue;
            EXPECT_NE(usageOf(command).find("[" + option), std::string::npos)
                << option << " in the usage of " << command;
            ++checked;
        }
    }
    // Without this minimum the test would pass with nothing checked if the help's wording or
    // indentation changed.
    EXPECT_GE(checked, 3); // --tutti, --evita, --comuni, --limite
}

// The lines of the man page's examples (between .EX and .EE), with the groff escapes they use
// made plain.
std::vector<std::string> manPageExampleLines() {
    // The build has to define CATENA_SOURCE_DIR as a string literal, which joins the path at
    // compile time. If the page cannot be opened the result is empty, and the test using it fails
    // because it sees no finding and no notice.
    std::ifstream page(CATENA_SOURCE_DIR "/doc/catena-check.1.in");
    std::vector<std::string> lines;
    bool inExample = false;
    for (std::string line; std::getline(page, line);) {
        if (line == ".EX" || line == ".EE") {
            inExample = line == ".EX";
            continue;
        }
        if (!inExample)
            continue;
        // The escape for a backslash comes last: "\e-" must become "\-" and stay so, while in the
        // other order the new backslash would be read as the start of another escape.
        for (auto [escape, plain] : {std::pair{"\\[`A]", "À"}, std::pair{"\\(->", "→"},
                                     std::pair{"\\-", "-"}, std::pair{"\\e", "\\"}}) {
            for (std::size_t at; (at = line.find(escape)) != std::string::npos;)
                line.replace(at, std::string_view(escape).size(), plain);
        }
        lines.push_back(line);
    }
    return lines;
}

// The man page's gnu lines ("FILE" standing for the path) and notices are those of the small
// chain.
TEST_F(Cli, manPageExamples_areWhatItPrintsForTheSmallChain) {
    const std::string file = dir.write("catena.txt", SmallChain);
    const CliResult result = runCli({"--formato=gnu", "--nessun-resoconto", file});
    bool findingShown = false;
    bool noticeShown = false;
    for (const std::string& line : manPageExampleLines()) {
        if (line.starts_with("FILE:")) {
            findingShown = true;
            // The line breaks around both texts make this a whole-line match, also for the first
            // line of the output. substr(4) drops "FILE" and keeps the colon, so "FILE:7: ..." is
            // looked up as the real path followed by ":7: ...".
            EXPECT_NE(("\n" + result.out).find("\n" + file + line.substr(4) + "\n"),
                      std::string::npos)
                << line;
        } else if (line.starts_with("catena-check: ")) {
            noticeShown = true;
            EXPECT_NE(("\n" + result.err).find("\n" + line + "\n"), std::string::npos) << line;
        }
    }
    // Both kinds must occur, or a page whose examples were removed or reformatted would pass
    // unchecked.
    EXPECT_TRUE(findingShown && noticeShown);
}

} // namespace
} // namespace catena::test
