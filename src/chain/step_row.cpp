#include "step_row.h"

#include "classify_step.h"

#include <algorithm>

namespace catena {

StepRow::StepRow(std::string_view word, std::string_view code) {
    m_text.fill(' ');
    std::copy_n(word.begin(), std::min(word.size(), StepRowWidth), m_text.begin());
    // Codes have at most three characters; the last one stands in column 16.
    const std::size_t length = std::min<std::size_t>(code.size(), 3);
    std::copy_n(code.begin(), length, m_text.begin() + (StepRowWidth - 1 - length));
}

bool IsFailingStepRow(std::string_view row) {
    return row.size() == StepRowWidth && row.substr(13, 3) == RuleErrorCode;
}

} // namespace catena
