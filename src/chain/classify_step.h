// The rule of the game: the step code that names how one word of a chain follows from the one
// before it.
#pragma once

#include <string>
#include <string_view>

namespace catena {

inline constexpr std::string_view RuleErrorCode = "!!!";

// WordA is the longer word of the pair (the previous word when the lengths are equal), WordB the
// other; LenCode is the pre-code the chain pass works out from the two lengths: "=" equal words,
// "#" equal lengths, "-" the previous word longer by 1 or 2, "+" the current word longer by 1 or
// 2, "!!!" lengths 3 or more apart. Returns one of "=", "#", "+", "-", "@", "##", "++", "--",
// "+#", "#+", "-#", "#-", "-+", "+-" (the double codes only in double mode) or "!!!".
[[nodiscard]] std::string ClassifyStep(std::string_view WordA, std::string_view WordB,
                                       std::string_view LenCode, bool doubleChain);
// The same code as a view of a constant, for the chain pass.
[[nodiscard]] std::string_view ClassifyStepCode(std::string_view WordA, std::string_view WordB,
                                                std::string_view LenCode, bool doubleChain);

// The pair and length pre-code for the step from the previous word to the current one, as the
// chain pass hands them to ClassifyStep: WordA is the longer word (the previous one when the
// lengths are equal), and lengths three or more apart are an error in any mode.
struct StepWords {
    std::string_view WordA;
    std::string_view WordB;
    std::string_view LenCode;
};
[[nodiscard]] StepWords StepWordsFor(std::string_view previous, std::string_view current);

// The code of the step from the previous word to the current one.
[[nodiscard]] std::string_view StepCodeBetween(std::string_view previous, std::string_view current,
                                               bool doubleChain);

} // namespace catena
