// The chain check (CATENA ?): one step row per word in List4, the failing words in List3.
#pragma once

#include "dictionary.h"
#include "form_state.h"
#include "platform.h"

namespace catena {

// The steps are judged into List4 and the records, the failing words written into List3 under
// the rules header. With the word check on (mDizionario) and a dictionary, the unknown words are
// listed too.
void CheckChain(FormState& form, Platform& platform, const Dictionary* dictionary = nullptr);

} // namespace catena
