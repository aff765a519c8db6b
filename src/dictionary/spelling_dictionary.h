// The dictionary of the window and of catena-check: a hunspell dictionary (Debian's
// hunspell-it, read through libhunspell) and a plain word list that supplements it (Debian's
// witalian); a word is known when either knows one of its spellings (spellings.h). This is the
// only code that links the spelling library.
#pragma once

#include "dictionary.h"
#include "failure.h"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace catena {

struct DictionaryFiles {
    std::string affix;             // hunspell's .aff
    std::string words;             // hunspell's .dic
    std::string package;           // the Debian package that holds both, "" for the user's own
    std::string supplement;        // a word list, one word a line; "" for none
    std::string supplementPackage; // the Debian package that holds it
    // Where the quick test is kept once made, for the next load; "" to make it every time.
    std::string cacheFolder;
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

    // For the benchmark: what the quick test holds and how many hunspell objects exist.
    struct Figures {
        bool quickTest = false;
        bool quickTestFromCache = false;
        std::size_t quickTestForms = 0;
        std::size_t quickTestBytes = 0;
        std::size_t supplementWords = 0;
        std::size_t spellers = 0;
    };
    [[nodiscard]] Figures Describe() const;

    struct Parts;

private:
    explicit SpellingDictionary(std::unique_ptr<Parts> parts);
    static Loaded loadFrom(const DictionaryFiles& files, bool quickTest);

    std::unique_ptr<Parts> m_parts;
};

} // namespace catena
