// Test oracle for the step rule: a plain, step-by-step version of ClassifyStep that runs the tests
// of the rule one by one on working copies with marks and 1-based positions, plus the pair the
// chain pass hands to ClassifyStep for a previous and a current word. It is slow and simple on
// purpose, so that the production ClassifyStep can be cross-checked against it.
#pragma once

#include <string>
#include <string_view>

namespace catena::test {

// The inputs of one ClassifyStep call, as the chain pass sets them.
struct StepPair {
    std::string WordA;
    std::string WordB;
    std::string LenCode;
};

// Sets WordA, WordB and LenCode for the step from previous to current the way the chain pass
// does: "-", then "#" for equal lengths, "=" for equal words, the swap and "+" when the previous
// word is the shorter, "!!!" when the lengths are more than 2 apart.
[[nodiscard]] StepPair PairFor(std::string_view previous, std::string_view current);

// The step code of the pair, worked out literally, step 0 to step 5.
[[nodiscard]] std::string ClassifyStepLiteral(std::string_view WordA, std::string_view WordB,
                                              std::string_view LenCode, bool doubleChain);

} // namespace catena::test
