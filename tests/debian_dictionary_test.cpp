// The dictionary on Debian's own files: hunspell-it (/usr/share/hunspell/it_IT) and witalian
// (/usr/share/dict/italian), as installed, never a copy. Its ctest label says it needs them.
#include "dictionary_fixture.h"
#include "run.h"
#include "temporary_cache_home.h"
#include "test_files.h"

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace catena::test {
namespace {

// gtest takes ownership of the environment, so nothing here deletes it. The variable exists only
// so that the registration runs during static initialization, before any test starts.
[[maybe_unused]] testing::Environment* const CacheHome =
    testing::AddGlobalTestEnvironment(new TemporaryCacheHome);

const SpellingDictionary* systemDictionary() {
    // Loaded on the first call and shared by the tests that follow, which is why it is read inside
    // tests and not at namespace scope, where it would load before the environment above is set
    // up. A failed load is reported in the test that called first; the null pointer then stays, so
    // each test checks for it before use. The static keeps ownership: callers only borrow the
    // pointer.
    static const auto dictionary = loadedDictionary(SystemDictionaryFiles());
    return dictionary.get();
}

struct WordCase {
    const char* word;
    bool known;
    // gtest finds this by argument-dependent lookup and prints the word in place of the struct's
    // raw bytes.
    friend void PrintTo(const WordCase& c, std::ostream* os) { *os << c.word; }
};

class DebianWords : public testing::TestWithParam<WordCase> {};

TEST_P(DebianWords, knownWhenHunspellOrTheWordListKnowsASpelling) {
    ASSERT_NE(systemDictionary(), nullptr);
    EXPECT_EQ(systemDictionary()->Knows(GetParam().word), GetParam().known);
}

// The last argument makes each word its test's name, so the words must differ from one another and
// hold only characters gtest accepts in a name.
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
    // If the file cannot be opened the loop ends at once and the list is empty; the size check in
    // the test below catches that.
    std::ifstream in("/usr/share/dict/italian");
    for (std::string line; std::getline(in, line);) {
        // Keeps lines made only of a to z, so accented words, names with a capital and forms with
        // an apostrophe drop out. An empty line needs its own test, because find_first_not_of
        // returns npos for it too.
        if (line.empty() || line.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != line.npos)
            continue;
        // Plain arithmetic is enough because only a to z are left: 'g' is 103 - 97 + 65 = 71, 'G'.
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
    // Without this, a missing or cut list would let the comparison pass with nothing compared.
    ASSERT_GT(words.size(), 50000u);
    expectSameAnswers(*systemDictionary(), *hunspellOnly, words);

    // One word in 200 of the list, and every string one letter away from it.
    std::vector<std::string> sample;
    // Sampled because the neighbours multiply: a word of 5 letters gives 5 removals, 6 x 26 = 156
    // insertions and 5 x 26 = 130 changes, 291 strings before duplicates are dropped.
    for (std::size_t i = 0; i < words.size(); i += 200)
        sample.push_back(words[i]);
    expectSameAnswers(*systemDictionary(), *hunspellOnly, oneLetterAway(sample));
}

TEST(DebianCli, dizionarioAndPonti_useTheSystemDictionary) {
    TempDir dir;
    const std::string file = dir.write("parole.txt", "CASA\nCOSE\nCITTA'\n=ROMA\n");
    const std::vector<std::string> args = {"--simple",     "--dizionario", "--ponti",
                                           "--report-dir", dir.str(),      file};
    // The views point into the strings of args, which must stay alive and unchanged until run
    // returns.
    const std::vector<std::string_view> views(args.begin(), args.end());
    std::ostringstream out, err;
    EXPECT_EQ(cli::run(views, out, err), cli::ExitErrorsFound);
    // Compared whole, so the suggested words and their order depend on the installed dictionaries
    // as well as on the program.
    EXPECT_EQ(out.str(),
              "RigheT=4\nRigheQui=4\nErrDoppi=0\nRigheQui=4\nErrRegole=2\n"
              "Sconosciute=1\nCASA -> COSE: Ponti: COSA #/#, CASE #/#\nCOSE -> CITTA: Ponte di 3 "
              "parole: COSE → COSA → COSTA → COTTA → CITTA\n"
              "ROMA (nome proprio): forse ROBA, ROSA, COMA, RIMA, ROM\n");
    EXPECT_EQ(err.str(), "");
}

// ---- The word check's examples of the help pages ----------------------------------------

struct Tagged {
    // Attributes that follow class in the start tag, by name; class itself is matched apart and is
    // not stored.
    std::map<std::string, std::string> attrs;
    std::string inner; // a pre's text, without the line end right after its start tag
};

// The elements <tag class="cls" ...>...</tag> of both help pages.
std::vector<Tagged> helpExamples(const std::string& tag, const std::string& cls) {
    std::vector<Tagged> found;
    // Class must be the first attribute, with exactly this value. Both arguments go into the
    // pattern unescaped, so they must hold no regex characters. [\s\S] is used because a dot stops
    // at line ends, and the lazy repeat ends at the first closing tag of the same name, so an
    // element cannot contain another of its kind.
    const std::regex element("<" + tag + R"re( class=")re" + cls + R"re("([^>]*)>([\s\S]*?)</)re" +
                             tag + ">");
    const std::regex attribute(R"re(([a-z-]+)="([^"]*)")re");
    for (const char* page : {"CATENAH.HTM", "CATENA.htm"}) {
        // The comment at the top tells the markup in the markup's own words: it is left out.
        static const std::regex comment(R"(<!--[\s\S]*?-->)");
        // Held in a named variable because the regex iterators keep pointing into the string; a
        // temporary would be gone before the loop. The same goes for attrs below.
        const std::string html = std::regex_replace(
            readFile(std::string(CATENA_SOURCE_DIR) + "/help/contiene/" + page), comment, "");
        for (auto it = std::sregex_iterator(html.begin(), html.end(), element);
             it != std::sregex_iterator(); ++it) {
            Tagged tagged;
            const std::string attrs = (*it)[1].str();
            for (auto a = std::sregex_iterator(attrs.begin(), attrs.end(), attribute);
                 a != std::sregex_iterator(); ++a)
                tagged.attrs[(*a)[1].str()] = (*a)[2].str();
            tagged.inner = (*it)[2].str();
            // HTML ignores a single line end right after a pre's start tag, so only one is removed
            // and a deliberate blank line stays.
            if (tagged.inner.starts_with('\n'))
                tagged.inner.erase(0, 1);
            found.push_back(std::move(tagged));
        }
    }
    return found;
}

TEST(DebianHelpPages, wordTableSaysWhatTheDictionaryKnows) {
    ASSERT_NE(systemDictionary(), nullptr);
    const std::vector<Tagged> rows = helpExamples("tr", "parola");
    ASSERT_FALSE(rows.empty());
    for (const Tagged& row : rows) {
        const std::string word = row.attrs.at("data-parola");
        // Any value other than "sì" counts as unknown, and the row must then give a reason too. A
        // missing attribute makes at() throw, which gtest reports as a failure.
        const bool known = row.attrs.at("data-nota") == "sì";
        EXPECT_EQ(systemDictionary()->Knows(word), known) << word;
        if (!known) {
            EXPECT_EQ(UnknownReasonText(systemDictionary()->ReasonUnknown(word)),
                      row.attrs.at("data-motivo"))
                << word;
        }
    }
}

TEST(DebianHelpPages, checkedChainsGiveTheErrorListAndTheOutputThePagesShow) {
    const std::vector<Tagged> chains = helpExamples("pre", "catena-dizionario");
    ASSERT_FALSE(chains.empty());
    std::map<std::string, std::pair<std::string, std::string>> ran; // id: output, CatErrori.txt
    for (const Tagged& chain : chains) {
        // A new folder for each chain, so that the CatErrori.txt read below can only come from
        // this run.
        TempDir dir;
        const std::string file = dir.write("catena.txt", chain.inner + "\n");
        std::vector<std::string> args = {"--dizionario", "--ponti", "--report-dir", dir.str(),
                                         file};
        // Done before the views are built: inserting at the front moves the strings and would
        // leave earlier views dangling.
        if (chain.attrs.at("data-modo") == "semplice")
            args.insert(args.begin(), "--simple");
        const std::vector<std::string_view> views(args.begin(), args.end());
        std::ostringstream out, err;
        cli::run(views, out, err);
        EXPECT_EQ(err.str(), "");
        std::string errors = readFile(dir.path() / "CatErrori.txt");
        // The report's CRLF line ends become LF, as the comparison with the page's text needs.
        for (std::size_t at; (at = errors.find("\r\n")) != std::string::npos;)
            errors.replace(at, 2, "\n");
        // Keyed by the pre's id; if both pages use the same id, the chain of the page read last
        // replaces the other.
        ran[chain.attrs.at("id")] = {out.str(), errors};
    }
    // The number picks the half of the stored pair: 0 the program's output, 1 the error list.
    for (auto [cls, ofRun] :
         {std::pair{"uscita-dizionario", 0}, std::pair{"errori-dizionario", 1}}) {
        const std::vector<Tagged> shown = helpExamples("pre", cls);
        ASSERT_FALSE(shown.empty()) << cls;
        for (const Tagged& list : shown) {
            const std::string id = list.attrs.at("data-catena");
            // Checked first because operator[] would add an empty entry for an unknown id and hide
            // the wrong reference behind a text mismatch.
            ASSERT_TRUE(ran.contains(id)) << cls << ": no chain " << id;
            // The page's text stops right before the closing tag, so the final line end is added
            // back, as was done for the chain's input.
            EXPECT_EQ(list.inner + "\n", ofRun == 0 ? ran[id].first : ran[id].second)
                << cls << " of " << id;
        }
    }
}

} // namespace
} // namespace catena::test
