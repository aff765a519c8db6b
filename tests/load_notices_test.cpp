// What the loader drops that a player may not mean, told in Italian: lower-case lines, words
// cut at a letter outside A to Z (in UTF-8 or in the 8-bit code page), a file without a word.
#include "load_notices.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace catena {
namespace {

// One file's bytes and the exact lines expected for it. A byte that is no plain ASCII is written
// as an escape in `file`, so a case fixes the encoding the loader meets whatever the encoding of
// this source.
struct NoticeCase {
    const char* name;
    std::string file;
    std::vector<std::string> notices;
    // GoogleTest finds this by argument-dependent lookup and prints the name instead of the
    // object's bytes, which matters for the case whose file has 600,002 lines.
    friend void PrintTo(const NoticeCase& c, std::ostream* os) { *os << c.name; }
};

class Notices : public testing::TestWithParam<NoticeCase> {};

// The whole vector is compared, so a notice too many, one missing or a changed order fails as well
// as a wrong text.
TEST_P(Notices, tellWhatTheLoaderDropped) {
    EXPECT_EQ(NoticeLines(FindLoadNotices(GetParam().file)), GetParam().notices);
}

// Each case completes these beginnings. `OneCut` carries its own count and stops before "alla riga
// N"; `ManyCut` starts with a space because the count goes in front, and already ends in "alla ",
// so a case goes on with "riga N".
const std::string OneCut = "1 parola è stata tagliata a una lettera accentata o diversa da A-Z, ";
const std::string ManyCut = " parole sono state tagliate a una lettera accentata o diversa da "
                            "A-Z, la prima alla ";
// It can follow another notice: "=città" is told as a cut word first, and then as a file left
// without words.
const std::string NoWord = "Il file non contiene nessuna parola.";

// Many lines before the first cut word, so that the lines are counted in several parts.
std::string manyLinesThenCut() {
    std::string file;
    for (int i = 0; i < 600'000; ++i)
        file += i % 3 == 0 ? "CASA\r\n" : "MARE\n";
    return file + "CITT\xC3\x80\n" + "PERCH\xC3\x89\n";
}

INSTANTIATE_TEST_SUITE_P(
    WordFile, Notices,
    testing::Values(
        NoticeCase{"nothingToTell", "CASA 12\nCASA'\n casa\n\tcasa\n=CASA\nCASA,mare\n", {}},
        NoticeCase{"lowerCaseLines",
                   "casa\nCASA\nmare\r\n",
                   {"2 righe cominciano con una lettera minuscola e sono state ignorate."}},
        NoticeCase{"oneAccentedLowerCaseLine",
                   "\xC3\xA0ncora\r\nCASA",
                   {"1 riga comincia con una lettera minuscola ed è stata ignorata."}},
        NoticeCase{"cutInUtf8",
                   "CASA\nCITT\xC3\x80\n",
                   {OneCut + "alla riga 2: CITTÀ → CITT: scrivere CITTA'."}},
        NoticeCase{"cutInTheCodePage",
                   "PERCH\xC9\r\nCITT\xC0",
                   {"2" + ManyCut + "riga 1: PERCHÉ → PERCH: scrivere PERCHE'."}},
        NoticeCase{
            "cutAtALowerCaseLetter", "Casa\n", {OneCut + "alla riga 1: Casa → C: scrivere CASA."}},
        NoticeCase{"accentedCapitalFirst",
                   "CASA\n\xC8"
                   "CCO\n",
                   {OneCut + "alla riga 2: ÈCCO → (niente): scrivere ECCO."}},
        NoticeCase{"restartThenLowerCase",
                   "=citt\xC3\xA0\n",
                   {OneCut + "alla riga 1: città → (niente): scrivere CITTA'.", NoWord}},
        NoticeCase{"otherLettersOfTheCodePage",
                   "NI\xD1O\nSTRA\xDF"
                   "E\n",
                   {"2" + ManyCut + "riga 1: NIÑO → NI: scrivere NINO."}},
        NoticeCase{"lineNumberUnderMixedLineEnds",
                   "\xEF\xBB\xBF"
                   "CASA\n\rMARE\r\nCITT\xC3\x80",
                   {OneCut + "alla riga 4: CITTÀ → CITT: scrivere CITTA'."}},
        NoticeCase{"lowerCaseAfterAByteOrderMark",
                   "\xEF\xBB\xBF"
                   "casa\nCASA",
                   {"1 riga comincia con una lettera minuscola ed è stata ignorata."}},
        NoticeCase{"lineNumberAfterManyLines",
                   manyLinesThenCut(),
                   {"2" + ManyCut + "riga 600001: CITTÀ → CITT: scrivere CITTA'."}},
        NoticeCase{"emptyFile", "", {NoWord}},
        NoticeCase{"onlyRestartsAndComments", "=\n= CASA\n CASA\n", {NoWord}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace catena
