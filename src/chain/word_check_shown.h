// The word check turned on or off once CATENA ? has run: the unknown words section and its
// counter are added to the checked chain at once, or taken away, so that the lists and the
// reports follow what the menu item says.
#pragma once

#include "dictionary.h"
#include "form_state.h"
#include "platform.h"

namespace catena {

// After CATENA ?, without an unknown words section: looks the words up under CATENA ?'s wait
// banner and adds the section, with nuSconosciute's caption set back for its count; a wait of
// ShowWordCheckWait ends with it. Does nothing before the chain check or when the section is
// there, and then says false.
bool AddWordCheckToChain(FormState& form, const Dictionary& dictionary, Platform& platform);

// After CATENA ?, without an unknown words section, the check on before its dictionary is read:
// CATENA ?'s wait banner over List3 and List4, which stays until AddWordCheckToChain adds the
// section or RemoveWordCheckFromChain ends the wait. Does nothing before the chain check or when
// the section is there, and then says false.
bool ShowWordCheckWait(FormState& form);

// Takes the unknown words section off List3 and hides nuSconosciute; a selected row of the
// section gives way to no selection. A wait for the dictionary ends: the lists come back.
void RemoveWordCheckFromChain(FormState& form);

} // namespace catena
