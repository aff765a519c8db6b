#include "word_shape.h"

#include <algorithm>
#include <array>
#include <string>

namespace catena {
namespace {

// The symbols and abbreviations with a vowel that hunspell-it holds in lower case; those
// without a vowel are caught by that alone.
constexpr std::array<std::string_view, 11> Abbreviations = {
    "ART", "CA", "ECC", "ES", "ETC", "ING", "LIT", "MAX", "ON", "OP", "TOSC",
};

constexpr std::string_view Vowels = "AEIOUY";

// One decimal digit of a numeral: the forms of 1 to 9 written with the letters of one, five and
// ten units of that digit, longest first so that the first that matches is the whole digit.
bool takeDigit(std::string_view& text, char one, char five, char ten) {
    const std::array<std::string, 9> forms = {
        std::string{one, ten},       std::string{one, five}, std::string{five, one, one, one},
        std::string{five, one, one}, std::string{five, one}, std::string{five},
        std::string{one, one, one},  std::string{one, one},  std::string{one},
    };
    for (const std::string& form : forms) {
        if (text.starts_with(form)) {
            text.remove_prefix(form.size());
            return true;
        }
    }
    return false;
}

} // namespace

bool IsRomanNumeral(std::string_view capitals) {
    if (capitals.empty() || capitals.find_first_not_of("IVXLCDM") != std::string_view::npos)
        return false;
    std::string_view rest = capitals;
    std::size_t thousands = 0;
    while (thousands < 4 && rest.starts_with('M')) {
        rest.remove_prefix(1);
        ++thousands;
    }
    takeDigit(rest, 'C', 'D', 'M');
    takeDigit(rest, 'X', 'L', 'C');
    takeDigit(rest, 'I', 'V', 'X');
    return rest.empty();
}

WordShape ShapeOf(std::string_view capitals) {
    if (capitals.size() == 1)
        return Vowels.substr(0, 4).find(capitals[0]) == std::string_view::npos
                   ? WordShape::NotAWord
                   : WordShape::Ordinary;
    if (capitals.find_first_of(Vowels) == std::string_view::npos ||
        std::find(Abbreviations.begin(), Abbreviations.end(), capitals) != Abbreviations.end())
        return WordShape::NotAWord;
    return IsRomanNumeral(capitals) ? WordShape::RomanNumeral : WordShape::Ordinary;
}

} // namespace catena
