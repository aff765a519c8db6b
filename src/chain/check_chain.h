// The chain check (CATENA ?): one step row per word in List4, the failing words in List3.
#pragma once

#include "dictionary.h"
#include "form_state.h"
#include "platform.h"

namespace catena {

// With the word check on (mDizionario) and a dictionary, the unknown words are listed too,
// while the banner is still shown.
// What CATENA ? shows while it works: its wait banner over the lists it hides.
void HideForChainCheck(FormState& form);
void CheckChain(FormState& form, Platform& platform, const Dictionary* dictionary = nullptr);

} // namespace catena
