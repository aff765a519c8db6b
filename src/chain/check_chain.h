// The chain check (CATENA ?): one step row per word in List4, the failing words in List3.
#pragma once

#include "form_state.h"
#include "platform.h"

namespace catena {

void CheckChain(FormState& form, Platform& platform);

} // namespace catena
