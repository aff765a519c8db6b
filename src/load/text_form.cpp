/*
 * Tells the form of a word file from its bytes and turns marked UTF-16 into UTF-8. The mark alone
 * decides whether a decoder is made; it is then fed the bytes in file order through Decode and
 * closed with Finish. Bytes are paired into code units, units into code points, and these are
 * appended as UTF-8 to one buffer, which both calls clear first and return a view of. An odd byte
 * or a high surrogate is carried between calls, so the text does not depend on where the chunks
 * are cut.
 */
#include "text_form.h"

namespace catena {
namespace {

constexpr char32_t Replacement = 0xFFFD;

bool isHighSurrogate(unsigned unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool isLowSurrogate(unsigned unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

TextForm MarkedFormOf(std::string_view start) {
    if (start.size() >= 2 && start[0] == '\xFF' && start[1] == '\xFE')
        return TextForm::Utf16LittleEndian;
    if (start.size() >= 2 && start[0] == '\xFE' && start[1] == '\xFF')
        return TextForm::Utf16BigEndian;
    return TextForm::EightBit;
}

TextForm TextFormOf(std::string_view file) {
    const TextForm marked = MarkedFormOf(file);
    if (marked != TextForm::EightBit)
        return marked;
    return file.find('\0') != std::string_view::npos ? TextForm::NotText : TextForm::EightBit;
}

void Utf16Decoder::put(char32_t code) {
    if (code < 0x80) {
        m_out += static_cast<char>(code);
    } else if (code < 0x800) {
        m_out += static_cast<char>(0xC0 | (code >> 6));
        m_out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        m_out += static_cast<char>(0xE0 | (code >> 12));
        m_out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        m_out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        m_out += static_cast<char>(0xF0 | (code >> 18));
        m_out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        m_out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        m_out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

void Utf16Decoder::takeUnit(unsigned unit) {
    // Only the first unit can be the mark; a later U+FEFF is kept as a character.
    if (m_unitsSeen++ == 0 && unit == 0xFEFF)
        return;
    if (m_highHalf != 0) {
        const unsigned high = m_highHalf;
        m_highHalf = 0;
        if (isLowSurrogate(unit)) {
            // For example D83D then DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600.
            put(0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00));
            return;
        }
        // The waiting half had no partner; the present unit is still handled below, and may itself
        // be a high half.
        put(Replacement);
    }
    if (isHighSurrogate(unit))
        m_highHalf = unit;
    else
        put(isLowSurrogate(unit) ? Replacement : char32_t(unit));
}

std::string_view Utf16Decoder::Decode(std::string_view bytes) {
    m_out.clear();
    // Two bytes of input give at most three of output, as for U+20AC, which becomes E2 82 AC.
    m_out.reserve(bytes.size() * 3 / 2 + 4);
    std::size_t at = 0;
    auto byteAt = [&bytes](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    auto unitOf = [this](unsigned first, unsigned second) {
        return m_bigEndian ? (first << 8) | second : (second << 8) | first;
    };
    if (m_oddByte >= 0 && !bytes.empty()) {
        takeUnit(unitOf(unsigned(m_oddByte), byteAt(0)));
        m_oddByte = -1;
        at = 1;
    }
    for (; at + 1 < bytes.size(); at += 2)
        takeUnit(unitOf(byteAt(at), byteAt(at + 1)));
    if (at < bytes.size())
        m_oddByte = byteAt(at);
    return m_out;
}

std::string_view Utf16Decoder::Finish() {
    m_out.clear();
    // A waiting high half and an odd byte left together give a single U+FFFD.
    if (m_highHalf != 0 || m_oddByte >= 0)
        put(Replacement);
    m_highHalf = 0;
    m_oddByte = -1;
    return m_out;
}

std::optional<Utf16Decoder> Utf16DecoderFor(std::string_view start) {
    const TextForm form = MarkedFormOf(start);
    if (form != TextForm::Utf16LittleEndian && form != TextForm::Utf16BigEndian)
        return std::nullopt;
    return Utf16Decoder(form == TextForm::Utf16BigEndian);
}

std::string_view LoaderTextOf(std::string_view file, std::string& hold) {
    std::optional<Utf16Decoder> decoder = Utf16DecoderFor(file);
    if (!decoder)
        return file;
    // Copied before Finish, which clears the buffer this view points into.
    hold = std::string(decoder->Decode(file));
    hold += decoder->Finish();
    return hold;
}

} // namespace catena
