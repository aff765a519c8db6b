// The dictionary where the spelling library is not at hand (catena-check.exe and the page, which
// are cross-built without it): every load says so, and nothing else of the program changes.
#include "spelling_dictionary.h"

namespace catena {

struct SpellingDictionary::Parts {};

DictionaryFiles SystemDictionaryFiles() {
    return {"", "it_IT.dic", "", "", "", ""};
}

DictionaryFiles DictionaryFilesAt(std::string_view pathWithoutDic) {
    const std::string base(pathWithoutDic);
    return {base + ".aff", base + ".dic", "", "", "", ""};
}

std::string DefaultCacheFolder() {
    return {};
}

std::string DefaultPlayerWordsPath() {
    return {};
}

LoadedPlayerWords ReadPlayerWords(const std::string&) {
    return std::make_shared<const PlayerWords>();
}

SpellingDictionary::SpellingDictionary(std::shared_ptr<const Parts> parts,
                                       std::shared_ptr<const PlayerWords> playerWords,
                                       std::string playerWordsPath)
    : m_parts(std::move(parts)), m_playerWords(std::move(playerWords)),
      m_playerWordsPath(std::move(playerWordsPath)) {}

SpellingDictionary::~SpellingDictionary() = default;

SpellingDictionary::Loaded SpellingDictionary::Load(const DictionaryFiles& files, bool) {
    return Failure{.kind = FailureKind::DictionaryNotBuilt, .path = files.words};
}

void SpellingDictionary::LookUp(std::span<const std::string_view>, std::span<std::uint8_t>) const {}

UnknownReason SpellingDictionary::ReasonUnknown(std::string_view) const {
    return UnknownReason::NotInDictionary;
}

std::unique_ptr<SpellingDictionary>
SpellingDictionary::WithPlayerWords(std::shared_ptr<const PlayerWords> words) const {
    return std::unique_ptr<SpellingDictionary>(
        new SpellingDictionary(m_parts, std::move(words), m_playerWordsPath));
}

SpellingDictionary::Figures SpellingDictionary::Describe() const {
    return {};
}

} // namespace catena
