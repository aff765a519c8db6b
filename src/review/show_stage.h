// What each stage shows: the visible flags and captions that the commands leave behind, one
// function a stage, so that the checks only check.
#pragma once

#include "form_state.h"

namespace catena {

// After a load that read its file and sorted it: the next stage's lists, labels and DOPPI ?, and
// the two line counts.
void ShowLoaded(FormState& form);
// After DOPPI ?: its counter and CATENA ?, and its header selected.
void ShowDoublesChecked(FormState& form);
// What CATENA ? shows while it works: its wait banner over the lists it hides.
void ShowChainCheckBanner(FormState& form);
// With the word check, once its section is in List3: the unknown words' counter.
void ShowUnknownWordCount(FormState& form);
// After CATENA ?: List4 with its counter and legend, the rule errors' counter, the rules header
// selected; with the word check, the unknown words' counter.
void ShowChainChecked(FormState& form);

} // namespace catena
