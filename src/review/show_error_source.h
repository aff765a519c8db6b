// Error navigation: from the selected row of List3 to the word it concerns.
#pragma once

#include "form_state.h"

#include <optional>
#include <string_view>
#include <vector>

namespace catena {

void ShowErrorSource(FormState& form);

// The step a rule-error row of List3 stands for: the word before it and the failing word.
struct BrokenStep {
    std::string_view previous;
    std::string_view failing;
};
[[nodiscard]] std::optional<BrokenStep> BrokenStepOf(const FormState& form, RowIndex list3Row);
// The steps of all the rule errors, in the order of List3, found in one pass.
[[nodiscard]] std::vector<BrokenStep> BrokenSteps(const FormState& form);

} // namespace catena
