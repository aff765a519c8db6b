// The word check turned on or off once CATENA ? has run: the unknown words section and its
// counter are added to the checked chain at once, or taken away, so that the lists and the
// reports follow what the menu item says.
#pragma once

#include "dictionary.h"
#include "form_state.h"
#include "platform.h"

namespace catena {

// After CATENA ?, without an unknown words section: looks the words up under CATENA ?'s wait
// banner and adds the section, with nuSconosciute's caption set back for its count. Does nothing
// before the chain check or when the section is there, and then says false.
bool AddWordCheckToChain(FormState& form, const Dictionary& dictionary, Platform& platform);

// Takes the unknown words section off List3 and hides nuSconosciute; a selected row of the
// section gives way to no selection.
void RemoveWordCheckFromChain(FormState& form);

} // namespace catena
