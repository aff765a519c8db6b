// catena-dictionary-verdicts: what the dictionary answers for a fixed set of strings, one line
// each, so that the builds (Linux, WebAssembly under node, catena-check.exe's under wine) can be
// compared byte for byte (tests/dictionary_agreement.sh). The strings, in the capitals of a chain:
// every word of witalian's list, every root of hunspell-it, and every string one letter changed,
// added or removed from one word in SampleStep of both. Each line is two verdicts and the string:
// the dictionary as catena-check uses it (quick test, word list, hunspell), then hunspell alone
// on every string ("10 CASA" would be a word of the list that hunspell does not know).
//   catena-dictionary-verdicts [--campione=N]
#include "dictionary_fixture.h"
#include "spelling_dictionary.h"
#include "system.h"

#include <cstdio>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::size_t SampleStep = 100;

std::string fileText(const std::string& path) {
    std::string text;
    if (std::FILE* file = catena::os::OpenRegularFileForReading(path)) {
        char buffer[1 << 16];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;)
            text.append(buffer, n);
        std::fclose(file);
    }
    return text;
}

// A word as a player writes it in a chain: capitals, an accented vowel as the plain one (the
// loader keeps CITTA of CITTA'); "" for a word with other letters (apostrophes, hyphens).
std::string chainForm(std::string_view word) {
    static const std::pair<std::string_view, char> accented[] = {
        {"\xC3\xA0", 'A'}, {"\xC3\xA8", 'E'}, {"\xC3\xA9", 'E'}, {"\xC3\xAC", 'I'},
        {"\xC3\xB2", 'O'}, {"\xC3\xB9", 'U'}, {"\xC3\x80", 'A'}, {"\xC3\x88", 'E'},
        {"\xC3\x89", 'E'}, {"\xC3\x8C", 'I'}, {"\xC3\x92", 'O'}, {"\xC3\x99", 'U'}};
    std::string form;
    for (std::size_t at = 0; at < word.size();) {
        const char c = word[at];
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            form += static_cast<char>(c & ~0x20);
            ++at;
            continue;
        }
        bool found = false;
        for (const auto& [letters, plain] : accented) {
            if (word.substr(at).starts_with(letters)) {
                form += plain;
                at += letters.size();
                found = true;
                break;
            }
        }
        if (!found)
            return {};
    }
    return form;
}

// The lines of `text`; for hunspell's word list, each root without its flags and the count.
std::vector<std::string> wordsOf(const std::string& text, bool hunspellList) {
    std::vector<std::string> words;
    std::size_t at = 0;
    if (hunspellList)
        at = text.find('\n') + 1;
    while (at < text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        std::string_view line(text.data() + at, end - at);
        if (hunspellList)
            line = line.substr(0, line.find_first_of("/\t \r"));
        else if (line.ends_with('\r'))
            line.remove_suffix(1);
        if (std::string form = chainForm(line); !form.empty())
            words.push_back(std::move(form));
        at = end + 1;
    }
    return words;
}

} // namespace

int main(int argc, char** argv) {
    catena::os::UseUtf8Output();
    std::size_t step = SampleStep;
    for (const std::string& arg : catena::os::ProgramArguments(argc, argv)) {
        if (arg.starts_with("--campione="))
            step = std::max<std::size_t>(1, std::stoul(arg.substr(11)));
    }
    const catena::DictionaryFiles files = catena::SystemDictionaryFiles();
    std::set<std::string> strings;
    std::vector<std::string> sample;
    for (const auto& [path, hunspellList] :
         {std::pair{files.supplement, false}, std::pair{files.words, true}}) {
        const std::vector<std::string> words = wordsOf(fileText(path), hunspellList);
        if (words.empty()) {
            std::cerr << "catena-dictionary-verdicts: nessuna parola in \"" << path << "\"\n";
            return 2;
        }
        strings.insert(words.begin(), words.end());
        for (std::size_t i = 0; i < words.size(); i += step)
            sample.push_back(words[i]);
    }
    for (std::string& near : catena::test::oneLetterAway(sample))
        strings.insert(std::move(near));

    const std::string base = files.words.substr(0, files.words.size() - 4); // without ".dic"
    auto used = catena::SpellingDictionary::Load(files);
    auto hunspellAlone = catena::SpellingDictionary::Load(catena::DictionaryFilesAt(base), false);
    for (auto* loaded : {&used, &hunspellAlone}) {
        if (const auto* failure = std::get_if<catena::Failure>(loaded)) {
            std::cerr << "catena-dictionary-verdicts: " << catena::FailureMessage(*failure) << '\n';
            return 2;
        }
    }
    const std::vector<std::string> list(strings.begin(), strings.end());
    const std::vector<std::uint8_t> usedKnows =
        catena::test::lookUp(*std::get<std::unique_ptr<catena::SpellingDictionary>>(used), list);
    const std::vector<std::uint8_t> hunspellKnows = catena::test::lookUp(
        *std::get<std::unique_ptr<catena::SpellingDictionary>>(hunspellAlone), list);
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        out += static_cast<char>('0' + usedKnows[i]);
        out += static_cast<char>('0' + hunspellKnows[i]);
        out += ' ';
        out += list[i];
        out += '\n';
    }
    std::cout << out << std::flush;
    std::cerr << "catena-dictionary-verdicts: " << list.size() << " stringhe\n";
    return 0;
}
