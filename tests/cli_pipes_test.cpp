// catena-check run as a program: standard input and pipes as FILE, and the programs that read
// its formats, Vim's quickfix list (with its default error format) and jq.
#include "test_files.h"

#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace catena::test {
namespace {

// Runs the built catena-check through a shell, because pipes, redirections and other programs
// cannot be tried by calling cli::run. The fixture writes the small chain to a file; shell fills
// in the marks of a command, runs it and returns its status and both outputs as a Ran. The Vim and
// jq tests first save the program's output to a file, then let the other program read it and check
// what it understood. Those two are skipped where the tool is not installed.
struct Ran {
    int status = -1;
    std::string out;
    std::string err;
};

constexpr const char* SmallChainCounters =
    "RigheT=11\nRigheQui=8\nErrDoppi=2\nRigheQui=8\nErrRegole=4\n";

class Pipes : public testing::Test {
protected:
    Pipes() : file(dir.write("catena.txt", SmallChain)) {}

    // Runs the command under bash, "@CHECK" standing for catena-check and "@FILE" for the
    // small chain's file.
    Ran shell(std::string command) {
        for (const auto& [mark, value] : {std::pair{std::string("@CHECK"), quoted(CATENA_CHECK)},
                                          std::pair{std::string("@FILE"), quoted(file)}}) {
            // The search starts again from the beginning after each replacement, so a value that
            // contained its own mark would never let the loop end.
            for (std::size_t at; (at = command.find(mark)) != std::string::npos;)
                command.replace(at, mark.size(), value);
        }
        const std::string out = (dir.path() / "out.txt").string();
        const std::string err = (dir.path() / "err.txt").string();
        // std::system uses the plain shell, which need not know <( ), so bash is called by name.
        // The outer redirections catch what the command does not redirect itself. Each call
        // overwrites out.txt and err.txt.
        const std::string line =
            "bash -c " + quoted(command) + " >" + quoted(out) + " 2>" + quoted(err);
        const int raw = std::system(line.c_str());
        // std::system returns a wait status, not an exit code; a shell that did not exit normally
        // gives -1.
        return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, readFile(out), readFile(err)};
    }
    static std::string quoted(const std::string& text) {
        std::string quoted = "'";
        // Nothing is special between single quotes except the quote itself, which closes the
        // string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
        for (char c : text)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

    // Declared before file, whose initialiser already writes into this folder.
    TempDir dir;
    std::string file;
};

struct InputCase {
    const char* name;
    const char* command;
    int status;
    const char* out;
    const char* err; // a part of standard error
    friend void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }
};

class Input : public Pipes, public testing::WithParamInterface<InputCase> {};

// The status of a pipeline is that of its last command, here catena-check.
TEST_P(Input, isReadWholeBeforeTheCheck) {
    const Ran run = shell(GetParam().command);
    EXPECT_EQ(run.status, GetParam().status) << run.err;
    EXPECT_EQ(run.out, GetParam().out);
    EXPECT_NE(run.err.find(GetParam().err), std::string::npos) << run.err;
}

// A pipe cannot be rewound or asked for its size, unlike the redirected file. The last two cases
// give a folder as standard input and close it altogether; both end with status 2.
INSTANTIATE_TEST_SUITE_P(
    Cli, Input,
    testing::Values(InputCase{"pipeIntoDash", "cat @FILE | @CHECK --nessun-resoconto -", 1,
                              SmallChainCounters, "alla riga 9: CITTÀ"},
                    InputCase{"fileIntoDash", "@CHECK --nessun-resoconto - < @FILE", 1,
                              SmallChainCounters, ""},
                    InputCase{"processSubstitution", "@CHECK --nessun-resoconto <(cat @FILE)", 1,
                              SmallChainCounters, ""},
                    InputCase{"pipeAsDevStdin", "cat @FILE | @CHECK --nessun-resoconto /dev/stdin",
                              1, SmallChainCounters, ""},
                    InputCase{"emptyPipe", "true | @CHECK --nessun-resoconto -", 0,
                              "RigheT=\nRigheQui=0\nErrDoppi=0\nRigheQui=0\nErrRegole=0\n",
                              "Il file non contiene nessuna parola."},
                    InputCase{"folderAsStandardInput", "@CHECK --nessun-resoconto - < /", 2, "",
                              "Impossibile leggere l'ingresso standard: è una cartella"},
                    InputCase{"closedStandardInput", "@CHECK --nessun-resoconto - <&-", 2, "",
                              "Impossibile leggere l'ingresso standard: è chiuso."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pipes, standardInput_givesTheReportsOfTheFile_inTheReportFolder) {
    const TempDir fromFile;
    const TempDir fromPipe;
    shell("@CHECK --report-dir " + quoted(fromFile.str()) + " @FILE");
    const Ran run = shell("cat @FILE | @CHECK --report-dir " + quoted(fromPipe.str()) + " -");
    EXPECT_EQ(run.status, 1);
    for (const char* report : {"CatErrori.txt", "CatRegole.txt"}) {
        // Two empty reports would be equal, so the reference must first have some text.
        EXPECT_FALSE(readFile(fromFile.path() / report).empty());
        EXPECT_EQ(readFile(fromPipe.path() / report), readFile(fromFile.path() / report));
    }
}

// Vim reads every finding as an entry of its quickfix list, at the file and line it names; the
// counters' line is text only.
TEST_F(Pipes, vimQuickfix_readsEveryGnuLineAtItsFileAndLine) {
    if (std::string(VIM_PROGRAM).empty())
        GTEST_SKIP() << "vim is not installed";
    const std::string gnu = (dir.path() / "catena.err").string();
    const std::string entries = (dir.path() / "quickfix.txt").string();
    shell("@CHECK --formato=gnu --nessun-resoconto @FILE > " + quoted(gnu));
    // No vimrc or viminfo is read, so the default error format applies. The commands are quoted
    // here and once more by shell, as two shells read them.
    const Ran vim = shell(quoted(VIM_PROGRAM) + " -u NONE -i NONE -N -es -c " +
                          quoted("cfile " + gnu) + " -c " +
                          quoted("call writefile(map(getqflist(), {_, e -> e.valid . ' ' . "
                                 "bufname(e.bufnr) . ' ' . e.lnum}), '" +
                                 entries + "')") +
                          " -c 'qa!'");
    ASSERT_EQ(vim.status, 0) << vim.err;
    const std::string at = "1 " + file + " ";
    EXPECT_EQ(readFile(entries), at + "5\n" + at + "7\n" + at + "9\n" + at + "10\n" + at + "11\n" +
                                     at + "11\n" + "0  0\n");
}

TEST_F(Pipes, jq_acceptsTheJsonAndFindsItsKeys) {
    if (std::string(JQ_PROGRAM).empty())
        GTEST_SKIP() << "jq is not installed";
    const std::string json = (dir.path() / "catena.json").string();
    shell("@CHECK --formato=json --nessun-resoconto @FILE > " + quoted(json));
    // keys_unsorted keeps the order of the document, so the order of the keys is checked too.
    const Ran keys =
        shell(quoted(JQ_PROGRAM) + " -r 'keys_unsorted | join(\",\")' " + quoted(json));
    EXPECT_EQ(keys.status, 0) << keys.err;
    EXPECT_EQ(keys.out,
              "file,modo,righe_lette,parole,doppi,errori_regole,parole_ripetute,passi_errati\n");
    const Ran values =
        shell(quoted(JQ_PROGRAM) +
              " -e '.modo == \"doppia\" and .righe_lette == 11 and .parole_ripetute[0].righe == "
              "[1, 5, 11] and ([.passi_errati[].riga] == [7, 9, 10, 11])' " +
              quoted(json));
    EXPECT_EQ(values.status, 0) << values.out << values.err;
}

} // namespace
} // namespace catena::test
