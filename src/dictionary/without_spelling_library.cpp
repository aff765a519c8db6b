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

SpellingDictionary::SpellingDictionary(std::unique_ptr<Parts> parts) : m_parts(std::move(parts)) {}

SpellingDictionary::~SpellingDictionary() = default;

SpellingDictionary::Loaded SpellingDictionary::Load(const DictionaryFiles& files, bool) {
    return Failure{.kind = FailureKind::DictionaryNotBuilt, .path = files.words};
}

void SpellingDictionary::LookUp(std::span<const std::string_view>, std::span<std::uint8_t>) const {}

std::vector<std::string_view> SpellingDictionary::SupplementWordList() const {
    return {};
}

SpellingDictionary::Figures SpellingDictionary::Describe() const {
    return {};
}

} // namespace catena
