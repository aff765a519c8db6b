// UTF-16 files as the loader reads them: the mark tells the byte order, the text comes out in
// UTF-8 however the file is split into chunks, and broken code units become U+FFFD.
#include "test_files.h"
#include "text_form.h"

#include <gtest/gtest.h>

namespace catena::test {
namespace {

std::string decodedInPieces(std::string_view file, std::size_t piece) {
    std::optional<Utf16Decoder> decoder = Utf16DecoderFor(file.substr(0, 2));
    EXPECT_TRUE(decoder.has_value());
    if (!decoder)
        return {};
    std::string text;
    for (std::size_t at = 0; at < file.size(); at += piece)
        text += decoder->Decode(file.substr(at, piece));
    text += decoder->Finish();
    return text;
}

TEST(TextForm, markAndNulBytes_tellTheForm) {
    EXPECT_EQ(TextFormOf(std::string("\xFF\xFE"
                                     "C\0",
                                     4)),
              TextForm::Utf16LittleEndian);
    EXPECT_EQ(TextFormOf(std::string("\xFE\xFF\0C", 4)), TextForm::Utf16BigEndian);
    EXPECT_EQ(TextFormOf(std::string("CASA\0", 5)), TextForm::NotText);
    EXPECT_EQ(TextFormOf("CITT\xC3\x80\r\n"), TextForm::EightBit);
    EXPECT_EQ(TextFormOf("\xFF"), TextForm::EightBit);
}

TEST(TextForm, anySplitOfTheBytes_givesTheSameUtf8) {
    // À, a sign of three bytes in UTF-8 and one outside the basic plane (a surrogate pair).
    const std::string text = "CITT\xC3\x80\r\nEURO \xE2\x82\xAC\nNOTA \xF0\x9D\x84\x9E\n";
    for (const bool bigEndian : {false, true}) {
        const std::string file = Utf16Of(text, bigEndian);
        for (std::size_t piece = 1; piece <= file.size(); ++piece)
            ASSERT_EQ(decodedInPieces(file, piece), text) << bigEndian << " " << piece;
        std::string hold;
        EXPECT_EQ(LoaderTextOf(file, hold), text);
    }
}

TEST(TextForm, brokenUnits_becomeReplacementSigns) {
    const std::string replacement = "\xEF\xBF\xBD";
    // A low surrogate alone, a high one followed by a letter, an odd last byte.
    const std::string file = std::string("\xFF\xFE\x00\xDC"
                                         "A\0"
                                         "\x00\xD8"
                                         "B\0"
                                         "C",
                                         11);
    std::string hold;
    EXPECT_EQ(LoaderTextOf(file, hold), replacement + "A" + replacement + "B" + replacement);
    EXPECT_EQ(LoaderTextOf("CASA", hold), "CASA"); // 8-bit text stays as it is
}

} // namespace
} // namespace catena::test
