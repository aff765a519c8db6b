// The dictionary on Debian's own files: hunspell-it (/usr/share/hunspell/it_IT) and witalian
// (/usr/share/dict/italian), as installed, never a copy. Its ctest label says it needs them.
#include "dictionary_fixture.h"
#include "run.h"
#include "temporary_cache_home.h"
#include "test_files.h"

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace catena::test {
namespace {

[[maybe_unused]] testing::Environment* const CacheHome =
    testing::AddGlobalTestEnvironment(new TemporaryCacheHome);

const SpellingDictionary* systemDictionary() {
    static const auto dictionary = loadedDictionary(SystemDictionaryFiles());
    return dictionary.get();
}

struct WordCase {
    const char* word;
    bool known;
    friend void PrintTo(const WordCase& c, std::ostream* os) { *os << c.word; }
};

class DebianWords : public testing::TestWithParam<WordCase> {};

TEST_P(DebianWords, knownWhenHunspellOrTheWordListKnowsASpelling) {
    ASSERT_NE(systemDictionary(), nullptr);
    EXPECT_EQ(systemDictionary()->Knows(GetParam().word), GetParam().known);
}

INSTANTIATE_TEST_SUITE_P(
    Dictionary, DebianWords,
    testing::Values(WordCase{"CASA", true}, WordCase{"GATTI", true}, WordCase{"PARLAVANO", true},
                    WordCase{"E", true},
                    // The accent the player wrote as an apostrophe: città, perché, più, così,
                    // caffè, papà (and papa).
                    WordCase{"CITTA", true}, WordCase{"PERCHE", true}, WordCase{"PIU", true},
                    WordCase{"COSI", true}, WordCase{"CAFFE", true}, WordCase{"PAPA", true},
                    // hunspell-it misses these forms of sedere, possedere and solere; witalian
                    // has them.
                    WordCase{"SIEDE", true}, WordCase{"POSSIEDE", true}, WordCase{"SOLEVA", true},
                    // Names and acronyms are written with capitals in the dictionaries.
                    WordCase{"ROMA", false}, WordCase{"MILANO", false}, WordCase{"MARIO", false},
                    WordCase{"ONU", false}, WordCase{"NASA", false},
                    // Made-up words.
                    WordCase{"CAXA", false}, WordCase{"CASAE", false}, WordCase{"PERCHEE", false}),
    [](const auto& info) { return std::string(info.param.word); });

// The plain words of witalian's list in capitals, as players write them.
std::vector<std::string> wordListWords() {
    std::vector<std::string> words;
    std::ifstream in("/usr/share/dict/italian");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != line.npos)
            continue;
        for (char& c : line)
            c = static_cast<char>(c - 'a' + 'A');
        words.push_back(line);
    }
    return words;
}

TEST(DebianQuickTest, keepsEveryWordHunspellKnows_amongRealWordsAndTheirNeighbours) {
    const auto hunspellOnly = loadedDictionary(SystemDictionaryFiles(), false);
    ASSERT_TRUE(systemDictionary() && hunspellOnly);
    const std::vector<std::string> words = wordListWords();
    ASSERT_GT(words.size(), 50000u);
    expectSameAnswers(*systemDictionary(), *hunspellOnly, words);

    // One word in 200 of the list, and every string one letter away from it.
    std::vector<std::string> sample;
    for (std::size_t i = 0; i < words.size(); i += 200)
        sample.push_back(words[i]);
    expectSameAnswers(*systemDictionary(), *hunspellOnly, oneLetterAway(sample));
}

TEST(DebianCli, dizionarioAndPonti_useTheSystemDictionary) {
    TempDir dir;
    const std::string file = dir.write("parole.txt", "CASA\nCOSE\nCITTA'\n=ROMA\n");
    const std::vector<std::string> args = {"--simple",     "--dizionario", "--ponti",
                                           "--report-dir", dir.str(),      file};
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    EXPECT_EQ(cli::run(views, out, err), cli::ExitErrorsFound);
    EXPECT_EQ(out.str(), "RigheT=4\nRigheQui=4\nErrDoppi=0\nRigheQui=4\nErrRegole=2\n"
                         "Sconosciute=1\nCASA -> COSE: CASE, COSA\nCOSE -> CITTA: nessun ponte\n");
    EXPECT_EQ(err.str(), "");
}

} // namespace
} // namespace catena::test
