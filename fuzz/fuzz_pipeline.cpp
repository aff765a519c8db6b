// Fuzz target for the whole run: the first byte picks the chain mode and when it is chosen, the
// other bytes are the word file. The Program runs CARICA (the fake dialog choosing the file),
// DOPPI ?, CATENA ? and ESCI; the lists must hold what the rows of the file call for (the
// duplicates, one step row per row with its code, a separator before each restart, the failing
// words after the rules header), the counters must count them, and the two reports on disk must
// be the lists' rows, each followed by CR LF. One temporary folder serves the whole process.
#include "classify_step.h"
#include "classify_step_literal.h"
#include "cleaned_row.h"
#include "fake_platform.h"
#include "list_rows.h"
#include "program.h"
#include "text_form.h"
#include "word_file.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

using catena::fuzz::isCleanRow;

namespace fs = std::filesystem;
using catena::DisplayList;
using catena::FormState;
using catena::RowIndex;
using catena::test::rowsOf;

constexpr std::size_t MaxFileBytes = 64 * 1024;
constexpr std::size_t StepRowWidth = 17;
// Steps between words this short are checked against the literal rule as well.
constexpr std::size_t MaxLiteralWord = 40;
const std::string ErrorReport = "CatErrori.txt";
const std::string StepReport = "CatRegole.txt";

void require(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "fuzz_pipeline: invariant broken: %s\n", what);
        std::abort();
    }
}

// The process's folder: the word file in one subfolder, the reports in another.
class Workspace {
public:
    Workspace() {
        m_root = fs::temp_directory_path() / ("catena-fuzz-pipeline-" + std::to_string(getpid()));
        fs::remove_all(m_root);
        fs::create_directories(m_root / "words");
        fs::create_directories(m_root / "reports");
    }
    ~Workspace() {
        std::error_code ec;
        fs::remove_all(m_root, ec);
    }
    Workspace(const Workspace&) = delete;
    Workspace& operator=(const Workspace&) = delete;

    [[nodiscard]] fs::path words() const { return m_root / "words"; }
    [[nodiscard]] fs::path wordFile() const { return m_root / "words" / "parole.txt"; }
    [[nodiscard]] fs::path reports() const { return m_root / "reports"; }

private:
    fs::path m_root;
};

Workspace& workspace() {
    static Workspace folder;
    return folder;
}

void writeFile(const fs::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    require(out.good(), "the word file is written");
}

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    require(in.good(), "a report is there to read");
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void emptyFolder(const fs::path& folder) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        fs::remove_all(entry.path());
}

std::string_view wordOf(std::string_view row) {
    return row.starts_with('=') ? row.substr(1) : row;
}

// Lines end at CR LF, CR or LF; a last line without a line end counts too.
std::optional<std::int64_t> countLines(std::string_view file) {
    const std::string_view bytes = catena::fuzz::withoutByteOrderMark(file);
    std::int64_t lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n' ||
            (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    }
    if (!bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n')
        ++lines;
    return lines == 0 ? std::nullopt : std::optional<std::int64_t>(lines);
}

// ---------------------------------------------------------------------------------------------
// What the lists should hold

std::string stepCode(std::string_view previous, std::string_view current, bool doubleChain) {
    const catena::test::StepPair p = catena::test::PairFor(previous, current);
    const std::string code = catena::ClassifyStep(p.WordA, p.WordB, p.LenCode, doubleChain);
    if (p.WordA.size() <= MaxLiteralWord) {
        require(code == catena::test::ClassifyStepLiteral(p.WordA, p.WordB, p.LenCode, doubleChain),
                "each step has the code of the literal rule");
    }
    return code;
}

// 17 columns: the word from column 1, cut at 17; the code ends at column 16.
std::string stepRowText(std::string_view word, std::string_view code) {
    std::string row(StepRowWidth, ' ');
    row.replace(0, std::min(word.size(), StepRowWidth), word.substr(0, StepRowWidth));
    row.replace(StepRowWidth - 1 - code.size(), code.size(), code);
    return row;
}

struct ChainResult {
    std::vector<std::string> stepRows; // List4
    std::vector<std::string> failing;  // the words whose step breaks the rule, in chain order
};

// The first row and each restart row begin a chain (a restart row after a separator); every
// other row is a step from the row before it.
ChainResult expectedChain(const DisplayList& rows, bool doubleChain) {
    ChainResult result;
    for (RowIndex i = 0; i < rows.RowCount(); ++i) {
        const std::string_view row = rows.Row(i);
        const std::string_view word = wordOf(row);
        std::string code;
        if (i > 0 && row.starts_with('=')) {
            result.stepRows.emplace_back(catena::SeparatorRow);
        } else if (i > 0) {
            code = stepCode(wordOf(rows.Row(i - 1)), word, doubleChain);
            if (code == "!!!")
                result.failing.emplace_back(word);
        }
        result.stepRows.push_back(stepRowText(word, code));
    }
    return result;
}

// Rows of the sorted list equal to the row before them, restart rows aside.
std::vector<std::string> expectedDuplicates(const DisplayList& sorted) {
    std::vector<std::string> duplicates;
    for (RowIndex i = 1; i < sorted.RowCount(); ++i) {
        if (!sorted.Row(i).starts_with('=') && sorted.Row(i) == sorted.Row(i - 1))
            duplicates.emplace_back(sorted.Row(i));
    }
    return duplicates;
}

std::string reportOf(const DisplayList& list) {
    std::string text;
    for (RowIndex i = 0; i < list.RowCount(); ++i) {
        text.append(list.Row(i));
        text.append("\r\n");
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// The checks after each command

void checkLoaded(const FormState& form, std::string_view file) {
    // A UTF-16 file with its mark is cleaned as the same text in UTF-8.
    std::string decoded;
    const std::string_view bytes = catena::LoaderTextOf(file, decoded);
    const catena::CleanedFile cleaned = catena::CleanWordFile(bytes);
    require(rowsOf(form.List1) == rowsOf(cleaned.rows), "List1 holds the cleaned rows of the file");
    require(form.LinesRead == cleaned.linesRead, "LinesRead is the cleaner's count");
    require(form.LinesRead == countLines(bytes), "LinesRead counts the lines of the file");
    for (RowIndex i = 0; i < form.List1.RowCount(); ++i)
        require(isCleanRow(form.List1.Row(i)), "every List1 row is a cleaned row");

    std::vector<std::string> sorted = rowsOf(form.List1);
    std::sort(sorted.begin(), sorted.end());
    require(rowsOf(form.List2) == sorted, "List2 is List1 in byte order");

    const std::string lines = form.LinesRead ? std::to_string(*form.LinesRead) : "";
    require(form.nuinput.Caption == "RigheT=" + lines, "the line counter");
    require(form.nuoutput.Caption == "RigheQui=" + std::to_string(form.List1.RowCount()),
            "the row counter");
}

void checkDuplicates(const FormState& form) {
    const std::vector<std::string> duplicates = expectedDuplicates(form.List2);
    require(form.DupCount == static_cast<std::int64_t>(duplicates.size()),
            "DupCount counts the repeated rows of List2");
    require(form.List3.RowCount() == form.DupCount + 1, "List3 holds the header and the doubles");
    require(form.List3.Row(0) == catena::DuplicatesHeader, "List3 begins with its header");
    for (std::size_t d = 0; d < duplicates.size(); ++d) {
        require(form.List3.Row(static_cast<RowIndex>(d) + 1) == duplicates[d],
                "the doubles follow in sorted order");
    }
    require(form.nuDoppi.Caption == "ErrDoppi=" + std::to_string(form.DupCount),
            "the duplicate counter");
}

void checkStepRows(const FormState& form, std::int64_t failingCount) {
    RowIndex steps = 0;
    RowIndex separators = 0;
    RowIndex failingRows = 0;
    for (RowIndex i = 0; i < form.List4.RowCount(); ++i) {
        const std::string_view row = form.List4.Row(i);
        const bool separator = row == catena::SeparatorRow;
        require(separator || row.size() == StepRowWidth,
                "each List4 row is a separator or a step row of 17 characters");
        separators += separator ? 1 : 0;
        steps += separator ? 0 : 1;
        failingRows += !separator && row.substr(13, 3) == "!!!" ? 1 : 0;
    }
    RowIndex restarts = 0;
    for (RowIndex i = 1; i < form.List1.RowCount(); ++i)
        restarts += form.List1.Row(i).starts_with('=') ? 1 : 0;
    require(steps == form.List1.RowCount(), "one step row for each List1 row");
    require(separators == restarts, "one separator for each restart after the first row");
    require(failingRows == failingCount, "one \"!!!\" step row for each rule error");
}

void checkChain(const FormState& form) {
    const ChainResult expected = expectedChain(form.List1, form.DoubleChain());
    require(rowsOf(form.List4) == expected.stepRows, "List4 holds the step and separator rows");

    const RowIndex rulesAt = form.DupCount + 1;
    const std::int64_t failingCount = form.List3.RowCount() - form.DupCount - 2;
    require(form.List3.Row(0) == catena::DuplicatesHeader, "List3 keeps its first header");
    require(form.List3.Row(rulesAt) == catena::RulesHeader, "the rules header follows the doubles");
    for (RowIndex i = 0; i < form.List3.RowCount(); ++i) {
        require((i == 0 || i == rulesAt) == form.List3.Row(i).starts_with("----"),
                "only the two headers of List3 begin with \"----\"");
    }
    require(failingCount == static_cast<std::int64_t>(expected.failing.size()),
            "List3 holds one row for each rule error");
    for (std::size_t f = 0; f < expected.failing.size(); ++f) {
        require(form.List3.Row(rulesAt + 1 + static_cast<RowIndex>(f)) == expected.failing[f],
                "the failing words follow the rules header in chain order");
    }
    checkStepRows(form, failingCount);

    require(form.nuLett.Caption == "RigheQui=" + std::to_string(form.List1.RowCount()),
            "the checked-row counter");
    require(form.nuErrori.Caption == "ErrRegole=" + std::to_string(failingCount),
            "the rule error counter");
}

void checkReports(const FormState& form) {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(workspace().reports()))
        names.insert(entry.path().filename().string());
    require(names == std::set<std::string>{ErrorReport, StepReport},
            "the report folder holds the two reports and nothing else");
    require(readFile(workspace().reports() / ErrorReport) == reportOf(form.List3),
            "CatErrori.txt is List3, each row followed by CR LF");
    require(readFile(workspace().reports() / StepReport) == reportOf(form.List4),
            "CatRegole.txt is List4, each row followed by CR LF");
}

// ---------------------------------------------------------------------------------------------
// The run

struct Mode {
    bool simple = false;    // the simple chain rather than the double one
    bool afterDups = false; // chosen between DOPPI ? and CATENA ? rather than before CARICA
};

void choose(catena::Program& program, Mode mode) {
    if (mode.simple)
        program.SelectSimpleChain();
    else
        program.SelectDoubleChain();
}

void runProgram(Mode mode, std::string_view bytes) {
    Workspace& folder = workspace();
    writeFile(folder.wordFile(), bytes);
    emptyFolder(folder.reports());

    catena::test::FakePlatform platform;
    platform.currentFolder = folder.words().string();
    platform.nextChoice = folder.wordFile().string();
    catena::Program program(platform,
                            catena::Settings{folder.reports().string(), "https://esempio.it/"});
    const FormState& form = program.State();

    if (!mode.afterDups)
        choose(program, mode);
    program.LoadWordFile();
    require(platform.failures.empty(), "CARICA loads the file without a failure");
    require(form.ChosenFile == folder.wordFile().string(), "the chosen file is recorded");
    checkLoaded(form, bytes);

    program.CheckDoubles();
    require(platform.failures.empty(), "DOPPI ? runs without a failure");
    checkDuplicates(form);

    if (mode.afterDups)
        choose(program, mode);
    require(form.DoubleChain() == !mode.simple, "the chain mode is the one chosen");
    program.CheckChain();
    require(platform.failures.empty(), "CATENA ? runs without a failure");
    checkChain(form);

    program.WriteReportsAndQuit();
    require(platform.failures.empty(), "ESCI writes the reports without a failure");
    require(program.Ended() && platform.ended, "ESCI ends the program");
    checkReports(form);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0 || size - 1 > MaxFileBytes)
        return 0;
    const Mode mode{(data[0] & 1) != 0, (data[0] & 2) != 0};
    runProgram(mode, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    return 0;
}
