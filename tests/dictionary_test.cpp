// The dictionary on a small hunspell dictionary of the tests' own (tests/data/dizionario, in
// ISO 8859-1): the spellings a word stands for, what is a word and what is not (names, acronyms,
// accents), the quick test that must never turn away a word hunspell knows, and the messages
// for files that cannot be read.
#include "dictionary_fixture.h"
#include "parallel.h"
#include "spellings.h"
#include "supplement_words.h"
#include "test_files.h"
#include "word_frequencies.h"
#include "word_shape.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace catena::test {
namespace {

const std::string FixtureBase = std::string(CATENA_TEST_DATA) + "/dizionario/parole";

// The numerals 1 to 4999 written as the textbooks write them, digit by digit.
std::set<std::string> romanNumerals() {
    const std::vector<std::vector<std::string>> digits = {
        {"", "M", "MM", "MMM", "MMMM"},
        {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"},
        {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"},
        {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"},
    };
    std::set<std::string> numerals;
    for (int n = 1; n < 5000; ++n)
        numerals.insert(digits[0][n / 1000] + digits[1][n / 100 % 10] + digits[2][n / 10 % 10] +
                        digits[3][n % 10]);
    return numerals;
}

TEST(WordShape, romanNumeralsAreExactlyTheNumbersOneTo4999) {
    const std::set<std::string> numerals = romanNumerals();
    for (const std::string& numeral : numerals)
        EXPECT_TRUE(IsRomanNumeral(numeral)) << numeral;
    // Every string of up to five of their letters: a numeral exactly when the textbooks write it.
    std::vector<std::string> strings{""};
    for (std::size_t length = 1; length <= 5; ++length) {
        std::vector<std::string> longer;
        for (const std::string& text : strings) {
            for (char letter : std::string_view("IVXLCDM"))
                longer.push_back(text + letter);
        }
        for (const std::string& text : longer)
            EXPECT_EQ(IsRomanNumeral(text), numerals.contains(text)) << text;
        strings = std::move(longer);
    }
}

TEST(SupplementWords, preparedForTheCache_takenBackWhole_refusedWhenDamaged) {
    const SupplementWords words("casa\ncittà\nperché\nl'ape\nRoma\nsiede\ncasa\n");
    const std::string prepared = words.Prepared();
    EXPECT_EQ(prepared, "4\ncasa\ncitta\nperche\nsiede\n");
    const auto back = SupplementWords::FromPrepared(prepared);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->KnowsCapitals("PERCHE") && back->KnowsCapitals("SIEDE"));
    EXPECT_FALSE(back->KnowsCapitals("CAS") || back->KnowsCapitals("APE"));
    for (const std::string& damaged :
         {prepared.substr(0, prepared.size() - 3), prepared.substr(0, prepared.size() - 1),
          std::string("5\ncasa\ncitta\nperche\nsiede\n"), std::string("2\ncitta\ncasa\n"),
          std::string("1\nCASA\n"), std::string("casa\n"), std::string()})
        EXPECT_FALSE(SupplementWords::FromPrepared(damaged)) << damaged;
}

// Words asked along the sorted list answer as the hash table does: in order (with repeats,
// gaps of one and of many words, before the first and after the last), and out of order,
// where each word before the last one is searched for again.
TEST(SupplementWords, walkAlongTheList_answersAsTheTable) {
    std::string text;
    std::mt19937 random(3);
    std::vector<std::string> asked;
    for (int i = 0; i < 3000; ++i) {
        std::string word;
        for (std::size_t length = 1 + random() % 6; word.size() < length;)
            word += static_cast<char>('a' + random() % 4);
        text += word + '\n';
    }
    const SupplementWords words(text);
    for (int i = 0; i < 6000; ++i) {
        std::string word;
        for (std::size_t length = 1 + random() % 7; word.size() < length;)
            word += static_cast<char>('A' + random() % 5);
        asked.push_back(word);
    }
    asked.push_back("A");
    asked.push_back("EEEEEEEE");
    for (const bool sorted : {true, false}) {
        if (sorted)
            std::sort(asked.begin(), asked.end());
        else
            std::shuffle(asked.begin(), asked.end(), random);
        const std::vector<std::string_view> views(asked.begin(), asked.end());
        EXPECT_EQ(SupplementWords::InOrder(views), sorted);
        SupplementWords::Walk walk(words);
        std::size_t known = 0;
        for (std::string_view word : views) {
            ASSERT_EQ(walk.KnowsCapitals(word), words.KnowsCapitals(word)) << word;
            known += words.KnowsCapitals(word) ? 1 : 0;
        }
        EXPECT_GT(known, 500u); // the words asked are not all unknown
    }
}

TEST(WordFrequencies, firstRankHolds_accentsDropped_otherWordsLeftOut) {
    const std::string_view lists[] = {R"(["non","l'","perché","casa"])",
                                      R"(["casa","c\u00e8","città","zzz"])"};
    const WordFrequencies frequencies(lists);
    EXPECT_EQ(frequencies.RankOf("NON"), 1u);
    EXPECT_EQ(frequencies.RankOf("PERCHE"), 3u);
    EXPECT_EQ(frequencies.RankOf("CASA"), 4u); // not 5, its rank in the second list
    EXPECT_EQ(frequencies.RankOf("CITTA"), 7u);
    EXPECT_EQ(frequencies.RankOf("L"), NoFrequencyRank);
    EXPECT_EQ(frequencies.RankOf("CASTELLO"), NoFrequencyRank);
    EXPECT_EQ(frequencies.Size(), 5u);
}

TEST(WordFrequencies, italianLists_commonWordsBeforeRareOnes) {
    const WordFrequencies& italian = WordFrequencies::Italian();
    EXPECT_GT(italian.Size(), 40000u);
    EXPECT_EQ(italian.RankOf("NON"), 1u);
    EXPECT_LT(italian.RankOf("CASA"), italian.RankOf("CAVA"));
    EXPECT_LT(italian.RankOf("CAVA"), NoFrequencyRank);
    EXPECT_EQ(italian.RankOf("CAXA"), NoFrequencyRank);
}

struct ShapeCase {
    const char* word;
    WordShape shape;
    friend void PrintTo(const ShapeCase& c, std::ostream* os) { *os << c.word; }
};

class WordShapes : public testing::TestWithParam<ShapeCase> {};

TEST_P(WordShapes, lettersAloneTellSymbolsAbbreviationsAndNumerals) {
    EXPECT_EQ(ShapeOf(GetParam().word), GetParam().shape);
}

INSTANTIATE_TEST_SUITE_P(
    Dictionary, WordShapes,
    testing::Values(ShapeCase{"A", WordShape::Ordinary}, ShapeCase{"E", WordShape::Ordinary},
                    ShapeCase{"U", WordShape::NotAWord}, ShapeCase{"B", WordShape::NotAWord},
                    ShapeCase{"KM", WordShape::NotAWord}, ShapeCase{"HTTP", WordShape::NotAWord},
                    ShapeCase{"ECC", WordShape::NotAWord}, ShapeCase{"ING", WordShape::NotAWord},
                    ShapeCase{"YOGA", WordShape::Ordinary}, ShapeCase{"GYM", WordShape::Ordinary},
                    ShapeCase{"MI", WordShape::RomanNumeral},
                    ShapeCase{"MMXXIV", WordShape::RomanNumeral},
                    ShapeCase{"CIVICI", WordShape::Ordinary},
                    ShapeCase{"CASA", WordShape::Ordinary}),
    [](const auto& info) { return std::string(info.param.word); });

struct SpellingCase {
    const char* capitals;
    TextEncoding encoding;
    std::vector<std::string> spellings;
    friend void PrintTo(const SpellingCase& c, std::ostream* os) { *os << c.capitals; }
};

class Spellings : public testing::TestWithParam<SpellingCase> {};

TEST_P(Spellings, lowerCaseThenLastVowelAccented_andEachFoldsBack) {
    const SpellingCase& c = GetParam();
    const std::vector<std::string> spellings = SpellingsOf(c.capitals, c.encoding);
    EXPECT_EQ(spellings, c.spellings);
    for (const std::string& spelling : spellings)
        EXPECT_EQ(FoldAccents(spelling, c.encoding), spellings.front()) << spelling;
}

INSTANTIATE_TEST_SUITE_P(
    Dictionary, Spellings,
    testing::Values(SpellingCase{"CITTA", TextEncoding::Utf8, {"citta", "citt\xC3\xA0"}},
                    SpellingCase{
                        "PERCHE", TextEncoding::Utf8, {"perche", "perch\xC3\xA8", "perch\xC3\xA9"}},
                    SpellingCase{"PIU", TextEncoding::Latin1, {"piu", "pi\xF9"}},
                    SpellingCase{"COSI", TextEncoding::Latin1, {"cosi", "cos\xEC"}},
                    SpellingCase{"FARO", TextEncoding::Utf8, {"faro", "far\xC3\xB2"}},
                    // The last vowel, also when consonants follow it.
                    SpellingCase{"CIAK", TextEncoding::Utf8, {"ciak", "ci\xC3\xA0k"}},
                    SpellingCase{"BRR", TextEncoding::Utf8, {"brr"}},
                    SpellingCase{"CASA", TextEncoding::Other, {"casa"}}));

TEST(DictionaryEncoding, namedAsHunspellNamesThem) {
    EXPECT_EQ(EncodingNamed("UTF-8"), TextEncoding::Utf8);
    EXPECT_EQ(EncodingNamed("utf8"), TextEncoding::Utf8);
    for (const char* latin : {"ISO8859-1", "ISO8859-15", "microsoft-cp1252"})
        EXPECT_EQ(EncodingNamed(latin), TextEncoding::Latin1) << latin;
    EXPECT_EQ(EncodingNamed("KOI8-R"), TextEncoding::Other);
}

struct WordCase {
    const char* word;
    bool known;
    friend void PrintTo(const WordCase& c, std::ostream* os) { *os << c.word; }
};

// The table runs with the quick test and without it.
class FixtureWords : public testing::TestWithParam<std::tuple<WordCase, bool>> {};

TEST_P(FixtureWords, knownWhenAnySpellingIsAWord_neverAsAName) {
    const auto& [c, quickTest] = GetParam();
    static const auto withQuickTest = loadedDictionary(DictionaryFilesAt(FixtureBase), true);
    static const auto withoutQuickTest = loadedDictionary(DictionaryFilesAt(FixtureBase), false);
    const auto& dictionary = quickTest ? withQuickTest : withoutQuickTest;
    ASSERT_NE(dictionary, nullptr);
    EXPECT_EQ(dictionary->Knows(c.word), c.known);
}

INSTANTIATE_TEST_SUITE_P(
    Dictionary, FixtureWords,
    testing::Combine(testing::Values(WordCase{"CASA", true}, WordCase{"CASE", true},
                                     WordCase{"GATTI", true}, WordCase{"PARLA", true},
                                     WordCase{"RIPARLO", true}, WordCase{"RICONTARE", true},
                                     // Accents in ISO 8859-1: città, perché, più, parlò, parlerà.
                                     WordCase{"CITTA", true}, WordCase{"PERCHE", true},
                                     WordCase{"PIU", true}, WordCase{"PARLO", true},
                                     WordCase{"PARLERA", true},
                                     // Names and acronyms are not words; nor are misspellings.
                                     WordCase{"ROMA", false}, WordCase{"MARIO", false},
                                     WordCase{"ONU", false}, WordCase{"CITTE", false},
                                     WordCase{"RICASA", false}, WordCase{"CAXA", false},
                                     WordCase{"PARLERE", false}, WordCase{"", false}),
                     testing::Bool()),
    [](const auto& info) {
        const std::string word = std::get<0>(info.param).word;
        return (word.empty() ? std::string("empty") : word) +
               (std::get<1>(info.param) ? "_quick" : "_hunspellOnly");
    });

// Strings one letter away from a word are where a quick test that misjudges a rule would turn
// away a word that hunspell knows.
TEST(DictionaryQuickTest, keepsEveryWordHunspellKnows_fromSeveralThreadsAtOnce) {
    const auto quick = loadedDictionary(DictionaryFilesAt(FixtureBase), true);
    const auto hunspellOnly = loadedDictionary(DictionaryFilesAt(FixtureBase), false);
    ASSERT_TRUE(quick && hunspellOnly);
    const std::vector<std::string> words =
        oneLetterAway({"CASA", "CASSE", "COSTI", "CARO", "GATTO", "MARI", "AMORE", "SOLE", "PALA",
                       "CANTO", "RICONTARE", "PARLERA", "CITTA", "PIU"});
    const std::vector<std::uint8_t> expected = lookUp(*hunspellOnly, words);
    EXPECT_GT(std::count(expected.begin(), expected.end(), 1), 20);

    std::vector<std::vector<std::uint8_t>> found(4);
    if (ThreadsAvailable()) {
        JoinedThreads threads(found.size());
        for (auto& result : found)
            threads.Start([&] { result = lookUp(*quick, words); });
    } else { // the page's WebAssembly: one after another
        for (auto& result : found)
            result = lookUp(*quick, words);
    }
    for (const auto& result : found) {
        for (std::size_t i = 0; i < words.size(); ++i)
            EXPECT_EQ(result[i], expected[i]) << words[i];
    }
}

// A hunspell object made aside (where the machine has a core to spare) is the one the lookups
// wait for when they come before it is ready, from several threads at once; a dictionary let go
// while it is being made waits for it.
TEST(DictionaryQuickTest, spellerMadeAside_takenByTheLookupsThatWaitForIt) {
    const auto hunspellOnly = loadedDictionary(DictionaryFilesAt(FixtureBase), false);
    ASSERT_TRUE(hunspellOnly);
    const std::vector<std::string> words = oneLetterAway({"CASA", "PARLERA", "CITTA", "RICONTARE"});
    const std::vector<std::uint8_t> expected = lookUp(*hunspellOnly, words);
    EXPECT_GT(std::count(expected.begin(), expected.end(), 1), 5);
    for (int round = 0; round < 3; ++round) {
        const auto aside = loadedDictionary(DictionaryFilesAt(FixtureBase), round != 2);
        ASSERT_TRUE(aside);
        aside->MakeSpellerAside();
        aside->MakeSpellerAside(); // once is enough
        if (round == 0)
            continue; // let go at once
        std::vector<std::vector<std::uint8_t>> found(3);
        if (ThreadsAvailable()) {
            JoinedThreads threads(found.size());
            for (auto& result : found)
                threads.Start([&] { result = lookUp(*aside, words); });
        } else {
            for (auto& result : found)
                result = lookUp(*aside, words);
        }
        for (const auto& result : found)
            EXPECT_EQ(result, expected);
        EXPECT_EQ(aside->ReasonUnknown("ROMA"), UnknownReason::ProperName);
        EXPECT_GE(aside->Describe().spellers, 1u);
    }
}

// The quick test kept in the cache folder is taken by the next load, and only while it is whole
// and made from the same files; a folder that cannot be written leaves the dictionary as good.
TEST(DictionaryQuickTest, keptInTheCache_takenBackOnlyForTheSameFiles) {
    TempDir dir;
    for (const char* ending : {".aff", ".dic"})
        std::filesystem::copy_file(FixtureBase + ending, dir.path() / (std::string("it") + ending));
    dir.write("parole", "siede\nperch\xC3\xA9\nRoma\n"); // a word list, in UTF-8
    DictionaryFiles files = DictionaryFilesAt(dir.str() + "/it");
    files.supplement = dir.str() + "/parole";
    files.cacheFolder = dir.str() + "/cache/catena";
    std::vector<std::string> words = oneLetterAway({"CASA", "PARLERA", "CITTA", "RIPARLO"});
    words.insert(words.end(), {"SIEDE", "SIEDI", "PERCHE", "ROMA"});
    const auto hunspellOnly = loadedDictionary(files, false);
    ASSERT_TRUE(hunspellOnly);
    auto loadAndCompare = [&](bool fromCache) {
        const auto dictionary = loadedDictionary(files);
        ASSERT_TRUE(dictionary);
        EXPECT_EQ(dictionary->Describe().quickTestFromCache, fromCache);
        EXPECT_EQ(dictionary->Describe().supplementWords, 2u); // siede, perché
        expectSameAnswers(*dictionary, *hunspellOnly, words);
        EXPECT_TRUE(dictionary->Knows("SIEDE"));
        EXPECT_FALSE(dictionary->Knows("ROMA"));
    };
    loadAndCompare(false);
    loadAndCompare(true);

    std::filesystem::path cached;
    for (const auto& entry : std::filesystem::directory_iterator(files.cacheFolder)) {
        if (entry.path().filename().string().starts_with("test-rapido-"))
            cached = entry.path();
    }
    std::string bytes = readFile(cached);
    bytes[bytes.size() - 5] ^= 0x10; // a bit of the filter
    std::ofstream(cached, std::ios::binary) << bytes;
    loadAndCompare(false);
    loadAndCompare(true);

    std::ofstream(dir.path() / "it.dic", std::ios::app) << "ciao\n"; // the files change
    const auto changed = loadedDictionary(files);
    ASSERT_TRUE(changed);
    EXPECT_FALSE(changed->Describe().quickTestFromCache);
    EXPECT_TRUE(changed->Knows("CIAO"));

    files.cacheFolder = dir.str() + "/it.aff/catena"; // under a file: nothing can be kept
    const auto uncached = loadedDictionary(files);
    ASSERT_TRUE(uncached);
    EXPECT_TRUE(uncached->Knows("CASA"));
    EXPECT_FALSE(uncached->Describe().quickTestFromCache);
}

struct MissingCase {
    const char* name;
    DictionaryFiles files;
    const char* named;  // the file the message names ("@" the temporary folder)
    const char* advice; // what it tells the user to do
    friend void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.name; }
};

class DictionaryMissing : public testing::TestWithParam<MissingCase> {};

TEST_P(DictionaryMissing, failsWithAnItalianMessageNamingTheFileAndWhatToInstall) {
    TempDir dir;
    dir.write("senza-numero.dic", "casa\ncosa\n");
    dir.write("senza-numero.aff", "SET UTF-8\n");
    std::filesystem::create_directory(dir.path() / "cartella.dic");
    auto inFolder = [&](std::string text) {
        for (std::size_t at; (at = text.find('@')) != std::string::npos;)
            text.replace(at, 1, dir.str());
        return text;
    };
    DictionaryFiles files = GetParam().files;
    for (std::string* path : {&files.affix, &files.words, &files.supplement})
        *path = inFolder(*path);

    auto result = SpellingDictionary::Load(files);
    ASSERT_TRUE(std::holds_alternative<Failure>(result));
    const std::string message = FailureMessage(std::get<Failure>(result));
    EXPECT_NE(message.find("\u00AB" + inFolder(GetParam().named) + "\u00BB"), std::string::npos)
        << message;
    EXPECT_NE(message.find(GetParam().advice), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Dictionary, DictionaryMissing,
    testing::Values(MissingCase{"ownDictionaryMissing", DictionaryFilesAt("@/manca"), "@/manca.dic",
                                "Controllare il percorso del dizionario"},
                    MissingCase{"ownDictionaryIsAFolder", DictionaryFilesAt("@/cartella"),
                                "@/cartella.dic", "è una cartella"},
                    MissingCase{"notAHunspellWordList", DictionaryFilesAt("@/senza-numero"),
                                "@/senza-numero.dic", "non è un dizionario di hunspell"},
                    MissingCase{"debianDictionaryMissing",
                                {"@/it_IT.aff", "@/it_IT.dic", "hunspell-it", "", ""},
                                "@/it_IT.dic",
                                "sudo apt install hunspell-it"},
                    MissingCase{
                        "wordListMissing",
                        {FixtureBase + ".aff", FixtureBase + ".dic", "", "@/italian", "witalian"},
                        "@/italian",
                        "sudo apt install witalian"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace catena::test
