// The duplicate check (DOPPI ?): every row of the sorted list equal to the one before it.
#pragma once

#include "form_state.h"

namespace catena {

void CheckDoubles(FormState& form);

} // namespace catena
