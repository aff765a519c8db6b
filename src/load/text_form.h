// What kind of text a word file holds, told from its bytes: 8-bit or UTF-8 text (the loader's
// own), UTF-16 with its byte-order mark (as Notepad saves "Unicode"), which is read as the same
// text in UTF-8, or bytes that are not text at all (NUL bytes without such a mark), which are
// loaded as they are, with a notice.
#pragma once

#include "findings.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace catena {

// The form of a file from its mark alone: `start` holds at least its first two bytes when the
// file has them.
[[nodiscard]] TextForm MarkedFormOf(std::string_view start);
// The form of a whole file: its mark, else NotText when it holds a NUL byte.
[[nodiscard]] TextForm TextFormOf(std::string_view file);

// Turns UTF-16 into UTF-8 piece by piece, as a file is read in chunks: the mark is skipped, a
// code unit or a surrogate pair split between chunks is kept for the next one, and a lone
// surrogate or a last odd byte becomes U+FFFD.
class Utf16Decoder {
public:
    explicit Utf16Decoder(bool bigEndian) : m_bigEndian(bigEndian) {}

    // The UTF-8 of `bytes`, which follow those given before; valid until the next call.
    std::string_view Decode(std::string_view bytes);
    // The UTF-8 of what is left at the end of the file.
    std::string_view Finish();

private:
    void put(char32_t code);
    void takeUnit(unsigned unit);

    bool m_bigEndian;
    std::size_t m_unitsSeen = 0;
    int m_oddByte = -1;      // the first byte of a unit split between chunks
    unsigned m_highHalf = 0; // a high surrogate waiting for its low half
    std::string m_out;
};

// The decoder for a file whose first chunk is `start`; none when it is not UTF-16 with its mark.
[[nodiscard]] std::optional<Utf16Decoder> Utf16DecoderFor(std::string_view start);

// The text of a whole file in the loader's form: UTF-16 with its mark as UTF-8 (kept in
// `hold`), anything else as it is.
[[nodiscard]] std::string_view LoaderTextOf(std::string_view file, std::string& hold);

} // namespace catena
