// Error navigation: from the selected row of List3 to the word it concerns.
#pragma once

#include "form_state.h"

namespace catena {

void ShowErrorSource(FormState& form);

} // namespace catena
