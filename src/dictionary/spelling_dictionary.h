// The dictionary of the window and of catena-check: a hunspell dictionary (Debian's
// hunspell-it, read through libhunspell) and a plain word list that supplements it (Debian's
// witalian); a word is known when either knows one of its spellings (spellings.h). This is the
// only code that links the spelling library.
#pragma once

#include "dictionary.h"
#include "failure.h"
#include "player_words.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace catena {

struct DictionaryFiles {
    std::string affix;             // hunspell's .aff
    std::string words;             // hunspell's .dic
    std::string package;           // the Debian package that holds both, "" for the user's own
    std::string supplement;        // a word list, one word a line; "" for none
    std::string supplementPackage; // the Debian package that holds it
    // Where the quick test is kept once made, for the next load; "" to make it every time.
    std::string cacheFolder;
    // The player's own words (player_words.h); "" for none. A file that is not there holds none.
    std::string playerWords;
    // The files come with the program (catena-check.exe, the page), not from a package.
    bool shipped = false;
};

// /usr/share/hunspell/it_IT.dic and .aff (hunspell-it), with /usr/share/dict/italian (witalian);
// for catena-check.exe the copies beside it (it_IT.dic, it_IT.aff, italian.txt).
[[nodiscard]] DictionaryFiles SystemDictionaryFiles();
// Another hunspell dictionary, named by its path without ".dic"; it is used alone.
[[nodiscard]] DictionaryFiles DictionaryFilesAt(std::string_view pathWithoutDic);
// $XDG_CACHE_HOME/catena, or ~/.cache/catena (on Windows %LOCALAPPDATA%\catena); "" when none
// is known.
[[nodiscard]] std::string DefaultCacheFolder();
// $XDG_CONFIG_HOME/catena/parole.txt, or ~/.config/catena/parole.txt (on Windows
// %APPDATA%\catena\parole.txt); "" when none is known.
[[nodiscard]] std::string DefaultPlayerWordsPath();

// The player's words of the file at `path`: none when there is no such file, a failure naming
// it when it cannot be read.
using LoadedPlayerWords = std::variant<std::shared_ptr<const PlayerWords>, Failure>;
[[nodiscard]] LoadedPlayerWords ReadPlayerWords(const std::string& path);

class SpellingDictionary final : public Dictionary {
public:
    // The dictionary, or what could not be read: the failure names the file and the package.
    // Without the quick test every word goes to hunspell (for comparisons).
    using Loaded = std::variant<std::unique_ptr<SpellingDictionary>, Failure>;
    [[nodiscard]] static Loaded Load(const DictionaryFiles& files, bool quickTest = true);

    ~SpellingDictionary() override;
    SpellingDictionary(const SpellingDictionary&) = delete;
    SpellingDictionary& operator=(const SpellingDictionary&) = delete;

    void LookUp(std::span<const std::string_view> words,
                std::span<std::uint8_t> known) const override;
    [[nodiscard]] UnknownReason ReasonUnknown(std::string_view word) const override;
    // From the Italian lists of word frequencies (word_frequencies.h), whatever the dictionary.
    [[nodiscard]] FrequencyRank RankOf(std::string_view word) const override;

    // The same dictionary with other player's words, sharing everything else with this one.
    [[nodiscard]] std::unique_ptr<SpellingDictionary>
    WithPlayerWords(std::shared_ptr<const PlayerWords> words) const;
    [[nodiscard]] const std::string& PlayerWordsPath() const { return m_playerWordsPath; }
    [[nodiscard]] const PlayerWords& Players() const { return *m_playerWords; }

    // The words of the word list that supplements hunspell (witalian's).
    [[nodiscard]] std::vector<std::string_view> ListWords() const override;

    // Starts making the first hunspell object on a thread of its own, where the machine has a
    // core that the passes over the rows leave free (more than MaxParts): a check that then
    // needs hunspell does not wait for its loading, which takes about 45 ms on one core and
    // cannot be split. It costs that core's time and 11 MB even when no word needs hunspell.
    void MakeSpellerAside() const;

    // For the benchmark: what the quick test holds and how many hunspell objects exist.
    struct Figures {
        bool quickTest = false;
        bool quickTestFromCache = false;
        std::size_t quickTestForms = 0;
        std::size_t quickTestBytes = 0;
        std::size_t supplementWords = 0;
        std::size_t playerWords = 0;
        std::size_t spellers = 0;
    };
    [[nodiscard]] Figures Describe() const;

    struct Parts;

private:
    SpellingDictionary(std::shared_ptr<const Parts> parts,
                       std::shared_ptr<const PlayerWords> playerWords, std::string playerWordsPath);
    static Loaded loadFrom(const DictionaryFiles& files, bool quickTest);

    std::shared_ptr<const Parts> m_parts;
    std::shared_ptr<const PlayerWords> m_playerWords; // never null
    std::string m_playerWordsPath;
};

} // namespace catena
