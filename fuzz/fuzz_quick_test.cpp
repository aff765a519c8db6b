// Fuzz target for the quick test's cache file (AffixFilter::Restored): whatever the bytes, the
// restore gives nothing or a test that answers any word without reading past its own memory,
// the same test read in place answers alike, and a restored test saved again restores to the
// same test.
#include "affix_filter.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<catena::AffixFilter> filter = catena::AffixFilter::Restored(bytes);
    if (!filter)
        return 0;

    // Words as the loader makes them: capitals A to Z, from the bytes, and a few of every length.
    std::vector<std::string> words = {"", "A", "CASA", "RICASA", "PRECIPITEVOLISSIMEVOLMENTE"};
    std::string fromBytes;
    for (char c : bytes.substr(0, 64))
        fromBytes += static_cast<char>('A' + static_cast<unsigned char>(c) % 26);
    for (std::size_t length = 0; length <= fromBytes.size(); length += 7)
        words.push_back(fromBytes.substr(0, length));
    const std::vector<std::string_view> views(words.begin(), words.end());
    std::vector<std::uint8_t> may(views.size(), 9);
    filter->MayKnow(views, may);
    for (std::uint8_t answer : may) {
        if (answer > 1)
            std::abort();
    }

    // Read in place, as from a mapped cache file, the test answers the same.
    const std::optional<catena::AffixFilter> inPlace =
        catena::AffixFilter::InPlace(bytes, std::make_shared<int>(0));
    std::vector<std::uint8_t> mayInPlace(views.size(), 9);
    if (!inPlace)
        std::abort();
    inPlace->MayKnow(views, mayInPlace);
    if (mayInPlace != may)
        std::abort();

    const std::string saved = filter->Saved();
    const std::optional<catena::AffixFilter> again = catena::AffixFilter::Restored(saved);
    if (!again || again->Saved() != saved)
        std::abort();
    std::vector<std::uint8_t> mayAgain(views.size(), 9);
    again->MayKnow(views, mayAgain);
    if (mayAgain != may)
        std::abort();
    return 0;
}
